// A friend's shop built from their layout text for a visit: the floor, the wall, the box and forty placed
// shop items read against the catalogue and drawn, with their pictures already in memory (the visitor's first
// visit draws them once). Aim: the build at most 60 ms of CPU time.
#include <benchmark/benchmark.h>

#include <string>

#include "GameBenchSupport.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "game/decor/DecorManager.h"

namespace friend_shop_bench {

constexpr size_t kItems = 40;

struct VisitSetUp : bench_support::BenchGameFolder {
    VisitSetUp() {
        engine::testing::Harness::reset();
        bench_support::startGameInEnglish();
        DecorManager::getInstance()->loadData();
        engine::testing::Harness::runScene(engine::Scene::create());
    }
    ~VisitSetUp() { engine::testing::Harness::reset(); }
};

// A layout of a well-furnished shop: the first forty decorations of the catalogue that stand in the shop.
std::string busyLayout() {
    std::string layout = "f3;w4;b2;";
    size_t placed = 0;
    for (const DecorItemInfo& item : DecorManager::getInstance()->getItemsByCategory("0_SHOP_ITEM")) {
        if (item.isKitchenEquipment() || placed == kItems) continue;
        layout += "d" + std::to_string(item.id) + ";";
        ++placed;
    }
    return layout;
}

void BM_BuildFriendShop(benchmark::State& state) {
    VisitSetUp setUp;
    const std::string layout = busyLayout();
    { engine::RefPtr<ShopInteriorController> warm(ShopInteriorController::createFromLayout(layout)); }
    engine::testing::Harness::step(0.1f);
    size_t children = 0;
    for (auto _ : state) {
        ShopInteriorController* shop = ShopInteriorController::createFromLayout(layout);
        if (!shop) {
            state.SkipWithError("the shop was not built");
            return;
        }
        children = shop->getChildren().size();
        state.PauseTiming();
        engine::testing::Harness::step(0.0f);  // the pool lets the shop go
        state.ResumeTiming();
    }
    state.counters["nodes"] = double(children);
}
BENCHMARK(BM_BuildFriendShop)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace friend_shop_bench
