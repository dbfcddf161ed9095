#include <string>

#include "app/RecipeBookStartScenes.h"
#include "core/PlayerProfile.h"
#include "core/ToppingInfo.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/Scheduler.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "kitchen/RecipeBook.h"
#include "kitchen/RecipeBookOpening.h"
#include "night/NightLayer.h"
#include "night/SkinsMenuPopup.h"
#include "ui/AdvButton.h"
#include "game/orders/RecipeCatalogue.h"
#include "game/story/StoryProgress.h"
#include "game/toppings/PlayerToppings.h"

namespace recipe_book_start_detail {

constexpr int kFoundRecipes = 12;
constexpr int kNewRecipes = 2;
constexpr int kFromTitle = 11;
constexpr int32_t kPepperoni = 3;
// The night settles before the book comes over it, and every page turn (and the frames of a slow machine)
// runs out before the next press: a press while a page turns is not taken.
constexpr float kOpenDelay = 1.0f;
constexpr float kPressGap = 1.2f;

// The first node called `name` under `root`, depth first.
engine::Node* find(engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (engine::Node* child : root->getChildren())
        if (engine::Node* found = find(child, name)) return found;
    return nullptr;
}

void press(engine::Node* root, const std::string& name) {
    if (auto* button = dynamic_cast<AdvButton*>(find(root, name))) button->performClick();
}

// Presses the button called `name` in whatever scene runs `delay` seconds from now: the night pauses its own
// timers while the book lies over it, so the presses run on the Director's clock.
void pressLater(const std::string& name, float delay) {
    static int owner = 0;
    engine::Director::getInstance()->getScheduler()->schedule(
        [name](float) { press(engine::Director::getInstance()->getRunningScene(), name); }, &owner, 0, 0, delay, false,
        "start_scene_press_" + name);
}

}  // namespace recipe_book_start_detail

void seedRecipeBookProfile() {
    namespace d = recipe_book_start_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* manager = GameManager::getInstance();
    StoryProgress(*PlayerProfile::getInstance()).grantBasicToppings(*manager);
    PlayerToppings(*manager, *profile).unlock(d::kPepperoni);
    PlayerToppings(*manager, *profile).unlock(ToppingInfo::kPestoSauce);
    PlayerToppings(*manager, *profile).unlock(ToppingInfo::kWheatDough);
    const std::vector<Recipe> recipes = RecipeCatalogue::of(*manager).all();
    for (int i = 0; i < d::kFoundRecipes && i < int(recipes.size()); ++i)
        profile->setRecipeOpened(recipes[size_t(i)].id, i < d::kNewRecipes ? 1 : 2);
    profile->setHasNewRecipe(true);
    profile->setBool(RecipeBook::HOUSE_SPECIAL_SEEN, true, true);
}

engine::Scene* createRecipeBookStartScene(const std::string& name) {
    namespace d = recipe_book_start_detail;
    if (name != "recipe_book" && name != "house_special" && name != "topping_skins") return nullptr;
    seedRecipeBookProfile();
    engine::Scene* scene = NightLayer::createScene(DayReceipt(), d::kFromTitle, "TOPPINGS");
    auto* night = dynamic_cast<NightLayer*>(d::find(scene, "night"));
    if (!night) return scene;
    if (name == "topping_skins") {
        night->scheduleOnce(
            [scene](float) {
                DecorManager* decor = DecorManager::getInstance();
                std::vector<DecorItemInfo> looks;
                for (const DecorItemInfo& item : decor->getItemsBySubtype("TOPPING_SKIN"))
                    if (item.slot == GameManager::getInstance()->getToppingById(d::kPepperoni).code)
                        looks.push_back(item);
                if (SkinsMenuPopup* chooser = SkinsMenuPopup::create(d::kPepperoni, looks)) {
                    chooser->setName("skinsMenu");
                    scene->addChild(chooser, 100);
                }
            },
            d::kOpenDelay, "open_topping_skins");
        return scene;
    }
    // The night's own button opens the book when the menu has one; the title's shop has none, so the book is
    // pushed as that button would push it. The opening counts from the night's showing (its own timer); the
    // presses after it run on the Director's clock, from the opening on.
    const bool houseSpecial = name == "house_special";
    night->scheduleOnce(
        [houseSpecial](float) {
            engine::Director* director = engine::Director::getInstance();
            if (auto* button = dynamic_cast<AdvButton*>(d::find(director->getRunningScene(), "recipeBook"))) {
                button->performClick();
            } else {
                // Over a copy of the night's screen, as the button's book lies.
                if (engine::Scene* book = recipe_book_opening::createSceneOver(director->getRunningScene()))
                    director->pushScene(book);
            }
            if (!houseSpecial) return;
            const char* presses[] = {RecipeBook::HOUSE_SPECIAL_TAB, "create", "next"};
            for (int i = 0; i < 3; ++i) d::pressLater(presses[i], d::kPressGap * float(i + 1));
            // The second "next" needs a key of its own.
            static int second = 0;
            director->getScheduler()->schedule(
                [](float) { d::press(engine::Director::getInstance()->getRunningScene(), "next"); }, &second, 0, 0,
                d::kPressGap * 4, false, "start_scene_press_next_again");
        },
        d::kOpenDelay, "start_scene_open_recipe_book");
    return scene;
}
