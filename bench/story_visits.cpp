// Keh's shop, the chapter-5 visit with a kitchen: building the shop with Keh's kitchen and drawer (its pictures
// already in memory), and one frame of the visit while the chain mock-up sparkles and the meter runs, drawn by
// the null renderer. Aims: the build at most 80 ms, a frame at most 1 ms of this thread's CPU.
#include <benchmark/benchmark.h>

#include "GameBenchSupport.h"
#include "core/CSVManager.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "story/SceneKehShop.h"

namespace story_visits_bench {

struct VisitSetUp : bench_support::BenchGameFolder {
    VisitSetUp() {
        engine::testing::Harness::reset();
        PlayerProfile* profile = bench_support::startGameInEnglish();
        CSVManager* tables = CSVManager::getInstance();
        if (tables->getCh5InvestigationKeys().empty()) tables->loadChapter5Tables();
        profile->setCh5EvidenceStep(-1, "zuzuz_chain_mockup");
        profile->setCh5EvidenceHighlight("zuzuz_chain_mockup", true);
        engine::testing::Harness::runScene(engine::Scene::create());
    }
    ~VisitSetUp() { engine::testing::Harness::reset(); }
};

void BM_BuildKehShopWithKitchen(benchmark::State& state) {
    VisitSetUp setUp;
    // Once, so every sheet's pictures are in memory.
    { engine::RefPtr<SceneKehShop> warm(SceneKehShop::create("Ch5_act3_keh_conv6", true)); }
    engine::testing::Harness::step(0.1f);
    double cpu = 0;
    for (auto _ : state) {
        const double before = bench_support::threadCpuSeconds();
        SceneKehShop* shop = SceneKehShop::create("Ch5_act3_keh_conv6", true);
        cpu += bench_support::threadCpuSeconds() - before;
        if (!shop || !shop->getKitchen()) {
            state.SkipWithError("the shop was not built");
            return;
        }
        state.PauseTiming();
        engine::testing::Harness::step(0.0f);  // the pool lets the shop go
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildKehShopWithKitchen)->Unit(benchmark::kMillisecond);

void BM_VisitFrameWithSparkles(benchmark::State& state) {
    VisitSetUp setUp;
    engine::Scene* scene = SceneKehShop::createScene("Ch5_act3_keh_conv6", true);
    auto* shop = scene->getChildren().empty() ? nullptr : dynamic_cast<SceneKehShop*>(scene->getChildren().front());
    if (!shop || !shop->getEvidenceHighlight()) {
        state.SkipWithError("the shop or its sparkle was not built");
        return;
    }
    engine::testing::Harness::runScene(scene);
    engine::testing::Harness::step(1.0f);
    auto* director = engine::Director::getInstance();
    double cpu = 0;
    for (auto _ : state) {
        const double before = bench_support::threadCpuSeconds();
        director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
        cpu += bench_support::threadCpuSeconds() - before;
    }
    state.counters["cpu_us"] = benchmark::Counter(cpu * 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_VisitFrameWithSparkles)->Unit(benchmark::kMicrosecond);

}  // namespace story_visits_bench
