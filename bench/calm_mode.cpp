// The calm counter: one frame with the kitchen open in its drawer while the customer waits at the counter and the
// endless sun runs, and the build of the calm scene. Aims: at most 1.5 ms per frame and 60 ms per build, measured
// as this thread's CPU time.
#include <benchmark/benchmark.h>

#include "GameBenchSupport.h"
#include "core/PlayerProfile.h"
#include "counter/DrawerLayer.h"
#include "counter/ZenCounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"

namespace calm_mode_bench {

void BM_CalmModeFrame(benchmark::State& state) {
    bench_support::CounterDayGame game(8);
    PlayerProfile::getInstance()->setBool(ZenCounterLayer::kTutorialSeenFlag, true, false);
    engine::Scene* scene = ZenCounterLayer::createScene();
    if (!scene || scene->getChildren().empty()) {
        state.SkipWithError("no calm scene");
        return;
    }
    engine::testing::Harness::runScene(scene);
    auto* calm = dynamic_cast<ZenCounterLayer*>(scene->getChildren().front());
    // The first customer walks in and orders.
    for (int i = 0; i < 60 && calm && !calm->getShopInterior()->getCurrentCustomer(); ++i)
        engine::testing::Harness::advance(0.5f);
    if (!calm || !calm->getShopInterior()->getCurrentCustomer()) {
        state.SkipWithError("no customer at the counter");
        return;
    }
    engine::testing::Harness::advance(2.0f);
    calm->takeOrder(false);
    // A customer still in its greeting has no order yet: the drawer opens as for arranging the kitchen.
    if (!calm->getDrawer()->isOpen()) calm->getDrawer()->open(false, nullptr);
    engine::testing::Harness::step(2.0f);
    if (!calm->getDrawer()->isOpen()) {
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
BENCHMARK(BM_CalmModeFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BuildCalmMode(benchmark::State& state) {
    bench_support::CounterDayGame game(8);
    PlayerProfile::getInstance()->setBool(ZenCounterLayer::kTutorialSeenFlag, true, false);
    // Once, so every sheet's pictures are in memory.
    { engine::RefPtr<engine::Scene> warm(ZenCounterLayer::createScene()); }
    engine::testing::Harness::step(0.1f);
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        engine::RefPtr<engine::Scene> scene(ZenCounterLayer::createScene());
        state.SetIterationTime(bench_support::threadCpuSeconds() - start);
        if (!scene) {
            state.SkipWithError("no calm scene");
            return;
        }
    }
}
BENCHMARK(BM_BuildCalmMode)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace calm_mode_bench
