// The recipe book: building it with six found pizzas on its first spread (aim: at most 80 ms), one frame of a
// page turn (aim: at most 1 ms) and one choice in the House Special editor with its preview (aim: 5 ms).
#include <benchmark/benchmark.h>

#include "GameBenchSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/services/Director.h"
#include "game/orders/RecipeCatalogue.h"
#include "game/story/StoryProgress.h"
#include "kitchen/RecipeBook.h"
#include "ui/AdvButton.h"

namespace recipe_book_bench {

using engine::testing::Harness;

// Each benchmark owns a BookGame for its whole run: the constructor resets the harness, starts the
// game and marks the recipes as found, and only then may a book be made. BM_BuildBook creates
// books without a scene, while the other two call run() to get a live book and drive it through
// press().
struct BookGame : bench_support::BenchGameFolder {
    BookGame() {
        Harness::reset();
        bench_support::startGameInEnglish();
        GameManager* manager = GameManager::getInstance();
        StoryProgress(*PlayerProfile::getInstance()).grantBasicToppings(*manager);
        const std::vector<Recipe> recipes = RecipeCatalogue::of(*manager).all();
        // A catalogue with fewer than six recipes has all of them opened.
        for (size_t i = 0; i < 6 && i < recipes.size(); ++i)
            PlayerProfile::getInstance()->setRecipeOpened(recipes[i].id, 2);
        PlayerProfile::getInstance()->setBool(RecipeBook::HOUSE_SPECIAL_SEEN, true, true);
    }
    // The base class is destroyed after this body, so the reset still runs while the
    // BenchGameFolder part exists.
    ~BookGame() { Harness::reset(); }

    // The book running in a scene of its own.
    RecipeBook* run() {
        // The result is null both when no scene could be made and when the running scene has no
        // RecipeBook under that name, so callers check it once.
        engine::Scene* scene = RecipeBook::createScene(nullptr);
        if (!scene) return nullptr;
        Harness::runScene(scene);
        return dynamic_cast<RecipeBook*>(Harness::findByName("recipeBook"));
    }
};

// A missing name, or a node that is not an AdvButton, is passed over silently, so a caller that
// depends on the press has to check its effect.
void press(RecipeBook* book, const char* name) {
    if (auto* button = dynamic_cast<AdvButton*>(Harness::findByName(book, name))) button->performClick();
}

void BM_BuildBook(benchmark::State& state) {
    BookGame game;
    for (auto _ : state) {
        RecipeBook* book = RecipeBook::create();
        if (!book) {
            state.SkipWithError("the book cannot be built");
            break;
        }
        state.PauseTiming();
        // The book never joins a scene, so draining the pool releases it here, outside the timing;
        // otherwise the books would pile up over the iterations.
        engine::AutoreleasePool::current().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildBook)->Unit(benchmark::kMillisecond);

void BM_TurnFrame(benchmark::State& state) {
    BookGame game;
    RecipeBook* book = game.run();
    if (!book) {
        state.SkipWithError("the book cannot be built");
        return;
    }
    auto* director = engine::Director::getInstance();
    for (auto _ : state) {
        // A turn lasts over several frames. The arrow is pressed again only once the last turn has
        // ended, with the clock stopped, so the press itself is not counted as part of a frame.
        if (!book->isTurning()) {
            state.PauseTiming();
            press(book, "rightArrow");
            state.ResumeTiming();
        }
        director->stepFrame(Harness::FRAME_SECONDS);
    }
}
BENCHMARK(BM_TurnFrame)->Unit(benchmark::kMicrosecond);

void BM_EditorChoice(benchmark::State& state) {
    BookGame game;
    RecipeBook* book = game.run();
    if (!book) {
        state.SkipWithError("the book cannot be built");
        return;
    }
    press(book, RecipeBook::HOUSE_SPECIAL_TAB);
    // The second of game time lets the tab's page settle before its "create" button is looked up;
    // the wait below does the same for the editor.
    Harness::advance(1.0f);
    press(book, "create");
    Harness::advance(1.0f);
    // press() reports nothing, so finding a choice button is the proof that both presses worked.
    if (!Harness::findByName(book, "cheese_1")) {
        state.SkipWithError("the editor did not open");
        return;
    }
    bool half = false;
    for (auto _ : state) {
        // Alternates from "cheese_full" to "cheese_1" and back, so each press changes the choice
        // instead of repeating the last one. No frame is stepped, so only the click's own work is
        // timed.
        press(book, half ? "cheese_1" : "cheese_full");
        half = !half;
    }
}
BENCHMARK(BM_EditorChoice)->Unit(benchmark::kMillisecond);

}  // namespace recipe_book_bench
