// The bed close-up on its start scene's profile (five plants, two weeds, seed bags, the Green Thumb meter).
// BM_GardenBedBuild makes the close-up with its sheets already loaded (aim: at most 50 ms of CPU);
// BM_GardenBedRefresh steps one second of it, which runs the growth update and redraws what changed, drawn by
// the null renderer (aim: at most 0.3 ms of CPU).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>

#include "GameBenchSupport.h"
#include "app/GardenBedProfile.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "garden/GardenBedLayer.h"

namespace garden_bed_bench {

struct SeededBed : bench_support::BenchGameFolder {
    SeededBed() {
        engine::testing::Harness::reset();
        bench_support::startGameInEnglish();
        DecorManager::getInstance()->loadData();
        seedGardenBedProfile();
        engine::testing::Harness::runScene(engine::Scene::create());
        for (const char* sheet : {"Ch4 Garden Sprites", "Plant Sprites", "Garden Inventory"})
            SheetHolds::getInstance()->load(sheet);
    }
    ~SeededBed() { engine::testing::Harness::reset(); }
};

void BM_GardenBedBuild(benchmark::State& state) {
    SeededBed bed;
    double worst = 0;
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        engine::Scene* scene = GardenBedLayer::createScene(2, 1.0f);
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
BENCHMARK(BM_GardenBedBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_GardenBedRefresh(benchmark::State& state) {
    SeededBed bed;
    engine::Scene* scene = GardenBedLayer::createScene(2, 1.0f);
    engine::Director::getInstance()->pushScene(scene);
    // Past the entry refresh and the first plants' breathing starts.
    engine::testing::Harness::step(2.0f);
    auto* director = engine::Director::getInstance();
    for (auto _ : state) director->stepFrame(1.0f);
}
BENCHMARK(BM_GardenBedRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace garden_bed_bench
