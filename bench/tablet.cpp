// The tablet on a day-8 counter with every page: opening it over the counter (the picture of the shop, the
// home screen, eight quest rows, three reviewed pizzas drawn into their windows, the delivery cards) and one
// frame of it open. Aims: opening at most 80 ms, a frame at most 1 ms.
#include <benchmark/benchmark.h>

#include "GameBenchSupport.h"
#include "core/PlayerProfile.h"
#include "core/ProfileWriteMode.h"
#include "counter/CounterLayer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/quests/QuestManager.h"
#include "game/reviews/ZuzuzRecipe.h"
#include "quests/MypadLayer.h"

namespace tablet_bench {

// Chapter 2 with the warmer and the delivery app, three reviewed pizzas and every slot's quest.
void seedTablet() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setChapter2Progress(1);
    profile->setDuvireUnlocked();
    profile->activateUpgrade(WriteMode::Active, "ZuzuzWarmer");
    ZuzuzReviewHistory::getInstance()->records.clear();
    for (int stars : {5, 4, 3}) {
        ZuzuzRecipe record;
        record.stars = stars;
        record.windowStyle = uint8_t(stars + 2);
        record.reviewerName = "Keh";
        record.toppingPositions[0] = {{10, 10}, {-20, 5}};
        record.toppingPositions[2] = {{0, 0}};
        ZuzuzReviewHistory::getInstance()->records.push_back(record);
    }
    QuestManager* quests = QuestManager::getInstance();
    quests->rebuildQuestIndex();
    for (int slot = 0; slot < QuestManager::kAllSlots; ++slot) quests->generateQuest(slot);
}

MypadLayer* runningTablet() {
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* tablet = dynamic_cast<MypadLayer*>(child)) return tablet;
    return nullptr;
}

void BM_OpenTablet(benchmark::State& state) {
    bench_support::CounterDayGame game(8);
    seedTablet();
    CounterLayer* counter = bench_support::runDayCounter();
    if (!counter) {
        state.SkipWithError("the scene holds no counter");
        return;
    }
    auto* director = engine::Director::getInstance();
    for (auto _ : state) {
        counter->openTablet("");
        director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
        state.PauseTiming();
        MypadLayer* tablet = runningTablet();
        if (!tablet) {
            state.SkipWithError("no tablet runs");
            break;
        }
        tablet->close();
        director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenTablet)->Unit(benchmark::kMillisecond);

void BM_TabletFrame(benchmark::State& state) {
    bench_support::CounterDayGame game(8);
    seedTablet();
    CounterLayer* counter = bench_support::runDayCounter();
    if (!counter || !counter->openTablet("Quests")) {
        state.SkipWithError("no tablet over the counter");
        return;
    }
    auto* director = engine::Director::getInstance();
    director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
    for (auto _ : state) director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
}
BENCHMARK(BM_TabletFrame)->Unit(benchmark::kMicrosecond);

}  // namespace tablet_bench
