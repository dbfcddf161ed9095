// The garden's two costs that run often: the growth update of a full garden (24 planted slots, rolled for
// weeds and stored in the profile), which the garden screens run once a second, and the night menu's four
// garden panels (Seed Sale, Seeds, Upgrades, garden decorations) for a garden-ready profile, each built as a
// single-panel night. Aims: at most 50 µs for the update and 30 ms of CPU for the four panels.
#include <benchmark/benchmark.h>

#include "GameBenchSupport.h"
#include "app/GardenReadyProfile.h"
#include "core/CSVManager.h"
#include "core/DayReceipt.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "game/garden/GardenGrowth.h"
#include "night/NightLayer.h"

namespace garden_rules_bench {

void BM_GardenGrowthUpdateOfAFullGarden(benchmark::State& state) {
    bench_support::BenchGameFolder folder;
    bench_support::startGameInEnglish();
    setRandomSeed(5);
    const GardenGrowth growth(*CSVManager::getInstance(), *PlayerProfile::getInstance());
    GardenBeds beds = PlayerProfile::getInstance()->loadCounterGarden();
    for (size_t i = 0; i < beds.slots.size(); ++i) {
        GardenPlant plant = CSVManager::getInstance()->getGardenPlant(static_cast<int>(i % 6));
        plant.plantState = 1;
        plant.growthTimer = 1000000;
        plant.weedTimer = 1;  // a weed roll at every update
        beds.slots[i] = plant;
    }
    for (auto _ : state) {
        growth.updatePlants(beds, 1);
        benchmark::DoNotOptimize(beds.slots.front().growthTimer);
    }
}
BENCHMARK(BM_GardenGrowthUpdateOfAFullGarden)->Unit(benchmark::kMicrosecond);

void BM_NightGardenPanels(benchmark::State& state) {
    bench_support::BenchGameFolder folder;
    engine::testing::Harness::reset();
    bench_support::startGameInEnglish();
    DecorManager::getInstance()->loadData();
    seedGardenReadyProfile();
    SheetHolds::getInstance()->load("Night Sprites");
    const char* const panels[] = {"GARDEN_SEEDS", "GARDEN_SEEDS_REGULAR", "GARDEN_UPGRADES", "GARDEN_DECOR"};
    const int32_t flags = NightLayer::FLAG_SHOP_ONLY | NightLayer::FLAG_FROM_CALLER | NightLayer::FLAG_SINGLE_PANEL;
    // Once before timing, so the fonts and pictures are drawn.
    engine::testing::Harness::runScene(NightLayer::createScene(DayReceipt(), flags, panels[0]));
    engine::testing::Harness::stepFrames(1);
    for (auto _ : state) {
        for (const char* panel : panels) {
            state.PauseTiming();
            engine::testing::Harness::runScene(engine::Scene::create());
            engine::testing::Harness::stepFrames(1);
            state.ResumeTiming();
            engine::testing::Harness::runScene(NightLayer::createScene(DayReceipt(), flags, panel));
            engine::testing::Harness::stepFrames(1);
        }
    }
    SheetHolds::getInstance()->unload("Night Sprites");
    engine::testing::Harness::reset();
}
BENCHMARK(BM_NightGardenPanels)->Unit(benchmark::kMillisecond);

}  // namespace garden_rules_bench
