// The event counters: one food-truck frame with the kitchen open in its drawer while the session's customer waits
// at the counter, and the build of the truck's and the castle's scenes. Aims: at most 1.5 ms per frame and 60 ms
// per build, measured as this thread's CPU time.
#include <benchmark/benchmark.h>

#include "GameBenchSupport.h"
#include "core/PlayerProfile.h"
#include "counter/DraculaCastleLayer.h"
#include "counter/DrawerLayer.h"
#include "counter/FoodTruckLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"

namespace event_counters_bench {

void BM_FoodTruckFrame(benchmark::State& state) {
    bench_support::CounterDayGame game(9);
    engine::Scene* scene = FoodTruckLayer::createScene({}, 0);
    if (!scene) {
        state.SkipWithError("no food truck scene");
        return;
    }
    engine::testing::Harness::runScene(scene);
    auto* truck = dynamic_cast<FoodTruckLayer*>(scene->getChildren().front());
    engine::testing::Harness::advance(4.0f);  // the first customer walks in and orders
    if (!truck || !truck->getShopInterior()->getCurrentCustomer()) {
        state.SkipWithError("no customer at the counter");
        return;
    }
    truck->startOrder();
    engine::testing::Harness::step(2.0f);
    if (!truck->getDrawer()->isOpen()) {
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
BENCHMARK(BM_FoodTruckFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

template <class Make>
void buildScenes(benchmark::State& state, Make make) {
    bench_support::CounterDayGame game(9);
    // Once, so every sheet's pictures are in memory.
    { engine::RefPtr<engine::Scene> warm(make()); }
    engine::testing::Harness::step(0.1f);
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        engine::RefPtr<engine::Scene> scene(make());
        state.SetIterationTime(bench_support::threadCpuSeconds() - start);
        if (!scene) {
            state.SkipWithError("no scene");
            return;
        }
    }
}

void BM_BuildFoodTruck(benchmark::State& state) {
    buildScenes(state, [] { return FoodTruckLayer::createScene({}, 0); });
}
BENCHMARK(BM_BuildFoodTruck)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_BuildCastleNight(benchmark::State& state) {
    buildScenes(state, [] { return DraculaCastleLayer::createScene({}, 4); });
}
BENCHMARK(BM_BuildCastleNight)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace event_counters_bench
