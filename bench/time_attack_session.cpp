// The timed session's counter: one frame with the kitchen open in its drawer while the session's customer waits
// at the counter (its patience running), and the build of the session's scene. Aims: at most 1.5 ms per frame
// and 60 ms per build, measured as this thread's CPU time.
#include <benchmark/benchmark.h>

#include "GameBenchSupport.h"
#include "core/PlayerProfile.h"
#include "counter/DrawerLayer.h"
#include "counter/RecurringEventCounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"

namespace time_attack_session_bench {

// A day-5 player with plenty of trials who has seen the session's lesson.
void seedPlayer() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setRecurringEventSessionUsed(1000);
    profile->setBool(RecurringEventCounterLayer::kTutorialSeenFlag, true, false);
}

void BM_TimeAttackSessionFrame(benchmark::State& state) {
    bench_support::CounterDayGame game(5);
    seedPlayer();
    engine::Scene* scene = RecurringEventCounterLayer::createScene(0, false);
    if (!scene) {
        state.SkipWithError("no session scene");
        return;
    }
    engine::testing::Harness::runScene(scene);
    auto* session = dynamic_cast<RecurringEventCounterLayer*>(scene->getChildren().front());
    // The opening wipe and the countdown, then the first customer walks in and orders.
    engine::testing::Harness::advance(12.0f);
    if (!session || !session->getShopInterior()->getCurrentCustomer()) {
        state.SkipWithError("no customer at the counter");
        return;
    }
    session->takeOrder(false);
    engine::testing::Harness::step(2.0f);
    if (!session->getDrawer()->isOpen()) {
        state.SkipWithError("the kitchen drawer did not open");
        return;
    }
    auto* director = engine::Director::getInstance();
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
        state.SetIterationTime(bench_support::threadCpuSeconds() - start);
    }
}
BENCHMARK(BM_TimeAttackSessionFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BuildTimeAttackSession(benchmark::State& state) {
    bench_support::CounterDayGame game(5);
    seedPlayer();
    // Once, so every sheet's pictures are in memory.
    { engine::RefPtr<engine::Scene> warm(RecurringEventCounterLayer::createScene(0, false)); }
    engine::testing::Harness::step(0.1f);
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        engine::RefPtr<engine::Scene> scene(RecurringEventCounterLayer::createScene(0, false));
        state.SetIterationTime(bench_support::threadCpuSeconds() - start);
        if (!scene) {
            state.SkipWithError("no session scene");
            return;
        }
    }
}
BENCHMARK(BM_BuildTimeAttackSession)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace time_attack_session_bench
