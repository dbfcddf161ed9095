// The tablet's chapter-5 collection app on a profile that has found everything: every item collected, every
// piece of evidence found (a third used up), all seven stone pieces, 30 logged days of three entries each, and
// new entries waiting; building the app with its pictures already in memory. And one frame of the stone-slab
// puzzle while a piece is dragged (the board moves the piece and the sprites follow), drawn by the null
// renderer. Aims: the build at most 60 ms, a drag frame at most 1 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "GameBenchSupport.h"
#include "core/CSVManager.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputSimulator.h"
#include "story/Ch5InvestigationLayer.h"
#include "story/PuzzleStoneLayer.h"

namespace investigation_app_bench {

constexpr int kLoggedDays = 30;

struct AppSetUp : bench_support::BenchGameFolder {
    AppSetUp() {
        engine::testing::Harness::reset();
        PlayerProfile* profile = bench_support::startGameInEnglish();
        CSVManager* tables = CSVManager::getInstance();
        if (tables->getCh5InvestigationKeys().empty()) tables->loadChapter5Tables();
        profile->setStoryProgress("Ch5", "act3_sealing_process");
        int i = 0;
        std::string buffer;
        for (const std::string& key : tables->getCh5InvestigationKeys()) {
            profile->setCh5EvidenceStep(++i % 3 == 0 ? -2 : 0, key);
            buffer += (buffer.empty() ? "" : ",") + std::string("evidence:") + key;
        }
        for (const Ch5CollectableItem& item : tables->getCh5CollectableItems("")) {
            profile->setChapter5ItemCollected(item.number, true);
            buffer += ",item:" + std::to_string(item.number);
        }
        for (int piece = 1; piece <= 7; ++piece) profile->setChapter5StonePieceCollected(piece, true);
        std::string days;
        for (int day = 1; day <= kLoggedDays; ++day) {
            days += (days.empty() ? "" : ",") + std::to_string(day);
            profile->setCh5InvestigationLog(day, "keh:security_photo,N:article,N_hint:lockpick");
        }
        profile->setCh5InvestigatedDays(days);
        profile->setCollectionAppNotifBuffer(buffer);
        engine::testing::Harness::runScene(engine::Scene::create());
    }
    ~AppSetUp() { engine::testing::Harness::reset(); }
};

void BM_BuildInvestigationApp(benchmark::State& state) {
    AppSetUp setUp;
    // Once, so every sheet's pictures are in memory.
    { engine::RefPtr<Ch5InvestigationLayer> warm(Ch5InvestigationLayer::create("10:30")); }
    engine::testing::Harness::step(0.1f);
    for (auto _ : state) {
        Ch5InvestigationLayer* app = Ch5InvestigationLayer::create("10:30");
        if (!app) {
            state.SkipWithError("the app was not built");
            return;
        }
        state.PauseTiming();
        engine::testing::Harness::step(0.0f);  // the pool lets the app go (and it writes its buffer)
        state.ResumeTiming();
    }
    state.counters["days"] = kLoggedDays;
}
BENCHMARK(BM_BuildInvestigationApp)->Unit(benchmark::kMillisecond);

void BM_StoneSlabDragFrame(benchmark::State& state) {
    AppSetUp setUp;
    PuzzleStoneLayer* puzzle = PuzzleStoneLayer::create(false, nullptr);
    if (!puzzle || !puzzle->getBoard()) {
        state.SkipWithError("the puzzle was not built");
        return;
    }
    engine::Director::getInstance()->getRunningScene()->addChild(puzzle);
    engine::testing::Harness::step(0.5f);
    // Piece 3's own part, where the puzzle scatters it.
    const StoneSlabBoard::Piece& piece = puzzle->getBoard()->piece(3);
    const engine::Vec2 start = puzzle->getHolder()->convertToWorldSpace(
        piece.position + engine::Vec2((0.35f - 0.5f) * piece.size.width, (0.1f - 0.5f) * piece.size.height));
    engine::InputSimulator& input = engine::testing::Harness::input();
    input.touchDown(start);
    auto* director = engine::Director::getInstance();
    float dx = 0, speed = 3.0f;
    for (auto _ : state) {
        dx += speed;
        if (dx > 120 || dx < 0) speed = -speed;
        input.touchMove(start + engine::Vec2(dx, 0));
        director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
    }
    state.counters["dragged"] = puzzle->getBoard()->dragged();
    input.touchUp(start);
}
BENCHMARK(BM_StoneSlabDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace investigation_app_bench
