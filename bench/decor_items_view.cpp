// The shop view holding every moving decoration (the decor_items profile, with the fan, the roly-poly and the
// kangaroo's home built in as well): building the view with its pictures already in memory, and one frame with
// every piece moving (the band and the fan playing, the globe spinning, the pot being watered), drawn by the
// null renderer. Aims: the build at most 50 ms, a frame at most 1 ms.
#include <benchmark/benchmark.h>

#include "GameBenchSupport.h"
#include "app/DecorItemsProfile.h"
#include "core/PlayerProfile.h"
#include "decor/CounterFan.h"
#include "decor/CounterPlant.h"
#include "decor/DecorItemsShowcase.h"
#include "decor/GlobeDecor.h"
#include "decor/LuckyLittleEnsamble.h"
#include "decor/ShopInteriorController.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"

namespace decor_items_view_bench {

struct ShopSetUp : bench_support::BenchGameFolder {
    ShopSetUp() {
        engine::testing::Harness::reset();
        bench_support::startGameInEnglish();
        DecorManager::getInstance()->loadData();
        seedDecorItemsProfile();
        engine::testing::Harness::runScene(engine::Scene::create());
    }
    ~ShopSetUp() { engine::testing::Harness::reset(); }
};

ShopInteriorController* buildShop() {
    ShopInteriorConfig config = ShopInteriorController::configFromProfile();
    // The pieces that take turns in the slots stand in the view together here.
    for (int id : {51, 431, 469}) config.items.push_back(DecorManager::getInstance()->getShopItem(id));
    return ShopInteriorController::create(ShopInteriorController::boxColourCodeFromProfile(), 0, config);
}

template <class T>
T* placed(ShopInteriorController* shop) {
    for (const PlacedDecor& item : shop->getPlacedDecor())
        if (auto* piece = dynamic_cast<T*>(item.node)) return piece;
    return nullptr;
}

void BM_BuildDecorItemsView(benchmark::State& state) {
    ShopSetUp setUp;
    // Once, so every sheet's pictures are in memory.
    { engine::RefPtr<ShopInteriorController> warm(buildShop()); }
    engine::testing::Harness::step(0.1f);
    size_t pieces = 0;
    for (auto _ : state) {
        ShopInteriorController* shop = buildShop();
        if (!shop) {
            state.SkipWithError("the shop view was not built");
            return;
        }
        pieces = shop->getPlacedDecor().size();
        state.PauseTiming();
        engine::testing::Harness::step(0.0f);  // the pool lets the view go
        state.ResumeTiming();
    }
    state.counters["pieces"] = double(pieces);
}
BENCHMARK(BM_BuildDecorItemsView)->Unit(benchmark::kMillisecond);

void BM_DecorItemsFrame(benchmark::State& state) {
    ShopSetUp setUp;
    ShopInteriorController* shop = buildShop();
    if (!shop) {
        state.SkipWithError("the shop view was not built");
        return;
    }
    engine::Director::getInstance()->getRunningScene()->addChild(shop);
    if (auto* band = placed<LuckyLittleEnsamble>(shop)) band->toggle();
    if (auto* fan = placed<CounterFan>(shop)) fan->toggle();
    if (auto* globe = placed<GlobeDecor>(shop)) globe->setSpin(0, 80);
    if (auto* pot = dynamic_cast<CounterPlant*>(shop->getDecorFactory().getPlantPot())) pot->onTap();
    engine::testing::Harness::step(1.0f);
    auto* director = engine::Director::getInstance();
    for (auto _ : state) director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
    state.counters["pieces"] = double(shop->getPlacedDecor().size());
}
BENCHMARK(BM_DecorItemsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace decor_items_view_bench
