// The night menu opened on a decoration tab, as the title's shop does a month into the game: every list panel
// of the column (the decoration tabs, the emblems and topping looks among them) is built with the scene, its
// rows sorted, set up and laid out. Aim: at most 80 ms of CPU for the whole menu.
#include <benchmark/benchmark.h>

#include "GameBenchSupport.h"
#include "app/ShopDecorProfile.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"

namespace night_decor_panels_bench {

void BM_NightDecorationPanels(benchmark::State& state) {
    bench_support::BenchGameFolder folder;
    engine::testing::Harness::reset();
    bench_support::startGameInEnglish();
    DecorManager::getInstance()->loadData();
    SheetHolds::getInstance()->load("Night Sprites");
    // Once before timing, so the fonts and pictures are drawn.
    engine::testing::Harness::runScene(createShopDecorScene());
    engine::testing::Harness::stepFrames(1);
    for (auto _ : state) {
        state.PauseTiming();
        engine::testing::Harness::runScene(engine::Scene::create());
        engine::testing::Harness::stepFrames(1);
        state.ResumeTiming();
        engine::testing::Harness::runScene(createShopDecorScene());
        engine::testing::Harness::stepFrames(1);
    }
    SheetHolds::getInstance()->unload("Night Sprites");
    engine::testing::Harness::reset();
}
BENCHMARK(BM_NightDecorationPanels)->Unit(benchmark::kMillisecond);

}  // namespace night_decor_panels_bench
