// The garden at its busiest: every bed open and planted (24 plants), twelve decorations out and rain falling.
// BM_GardenBuild makes the whole scene, decoding its pictures (aim: at most 60 ms of CPU on average; the first
// build also reads the art library once per run) and again with the sheets still loaded; BM_GardenFrame steps one frame of it
// with the rain and a car passing, drawn by the null renderer (aim: at most 1 ms of CPU).
#include <benchmark/benchmark.h>
#include <time.h>

#include "GameBenchSupport.h"
#include "app/GardenSceneProfile.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "garden/CounterGardenLayer.h"
#include "garden/GardenDecorController.h"

namespace garden_scene_bench {

// Thirteen garden decorations, no two in one slot (the garden counts its pieces as it places them).
constexpr int32_t kDecorations[] = {1, 2, 3, 4, 5, 149, 85, 96, 97, 115, 119, 123, 147};

struct FullGarden : bench_support::BenchGameFolder {
    FullGarden() {
        engine::testing::Harness::reset();
        bench_support::startGameInEnglish();
        DecorManager::getInstance()->loadData();
        seedGardenSceneProfile();
        PlayerProfile* profile = PlayerProfile::getInstance();
        GardenBeds beds = profile->loadCounterGarden();
        for (int bed = 0; bed < GardenBeds::kBeds; ++bed) profile->unlockCounterGardenBed(bed);
        for (size_t slot = 0; slot < beds.slots.size(); ++slot) {
            GardenPlant plant = CSVManager::getInstance()->getGardenPlant(int(slot) % GardenBeds::kSeedTypes);
            plant.seedType = int(slot) % GardenBeds::kSeedTypes;
            plant.plantState = 1;
            plant.maxGrowth = plant.growthCap;
            plant.growthTimer = plant.growthCap * int(slot % 12) / 12;
            beds.slots[slot] = plant;
        }
        beds.lastUpdateTime = int32_t(getServerTime());
        profile->saveCounterGarden(beds);
        for (int32_t id : kDecorations) DecorManager::getInstance()->equipGardenItem(id);
        engine::testing::Harness::runScene(engine::Scene::create());
    }
    ~FullGarden() { engine::testing::Harness::reset(); }
};

void BM_GardenBuild(benchmark::State& state) {
    FullGarden garden;
    // Argument 1 keeps the garden's sheets loaded, as on a second visit: the build without decoding pictures.
    if (state.range(0))
        for (const char* sheet : {"Ch4 Garden Sprites", "Plant Sprites", "Street Car Sprites", "Garden Decor Sprites"})
            SheetHolds::getInstance()->load(sheet);
    double worst = 0;
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        engine::Scene* scene = CounterGardenLayer::createScene(false, 1.0f, false);
        auto* layer = dynamic_cast<CounterGardenLayer*>(scene->getChildren().front());
        if (layer && layer->getPicture()) layer->getPicture()->startRain();
        worst = std::max(worst, bench_support::threadCpuSeconds() - start);
        state.PauseTiming();
        engine::Director::getInstance()->pushScene(scene);
        engine::testing::Harness::stepFrames(1);
        engine::Director::getInstance()->popScene();
        engine::testing::Harness::stepFrames(2);
        state.ResumeTiming();
    }
    state.counters["worst_cpu_ms"] = worst * 1000;
}
BENCHMARK(BM_GardenBuild)->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(0)->Arg(1);

void BM_GardenFrame(benchmark::State& state) {
    FullGarden garden;
    engine::Scene* scene = CounterGardenLayer::createScene(false, 1.0f, false);
    auto* layer = dynamic_cast<CounterGardenLayer*>(scene->getChildren().front());
    if (!layer || !layer->getPicture()) {
        state.SkipWithError("the garden was not built");
        return;
    }
    layer->getPicture()->startRain();
    engine::Director::getInstance()->pushScene(scene);
    // Long enough for the first car to be on its way and the rain to fill the sky.
    engine::testing::Harness::step(11.5f);
    auto* director = engine::Director::getInstance();
    for (auto _ : state) director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
    state.counters["plants"] = 24;
    state.counters["decorations"] = double(layer->getPicture()->getDecorNodes().size());
}
BENCHMARK(BM_GardenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace garden_scene_bench
