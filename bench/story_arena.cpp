// Octavia's arena and the collection app's Characters tab: one frame of the arena while its glitter drifts
// (some sixty specks alive) and the lockpick sparkles, drawn by the null renderer; and building the app's
// Characters page with its six cards and profiles. Aims: an arena frame at most 1 ms of this thread's CPU, the
// Characters tab at most 30 ms.
#include <benchmark/benchmark.h>

#include "GameBenchSupport.h"
#include "core/CSVManager.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "story/Ch5InvestigationLayer.h"
#include "story/SceneZArena.h"

namespace story_arena_bench {

struct ArenaSetUp : bench_support::BenchGameFolder {
    ArenaSetUp() {
        engine::testing::Harness::reset();
        PlayerProfile* profile = bench_support::startGameInEnglish();
        CSVManager* tables = CSVManager::getInstance();
        if (tables->getCh5InvestigationKeys().empty()) tables->loadChapter5Tables();
        profile->setCh5EvidenceStep(-1, "lockpick");
        profile->setCh5EvidenceHighlight("lockpick", true);
        for (const Ch5CharacterInfo& info : tables->getCh5CharacterInfoList()) {
            profile->setCh5CallCharacterStep(info.name, "request");
            for (const Ch5CharacterDescription& fact : tables->getCh5CharacterDescriptionsOf(info.name))
                profile->setCh5CharacterDescUnlocked(fact.name, true);
        }
        engine::testing::Harness::runScene(engine::Scene::create());
    }
    ~ArenaSetUp() { engine::testing::Harness::reset(); }
};

void BM_ArenaFrameWithGlitter(benchmark::State& state) {
    ArenaSetUp setUp;
    engine::Scene* scene = SceneZArena::createScene("Ch5_act2_octavia_visit1", true);
    auto* arena = scene->getChildren().empty() ? nullptr : dynamic_cast<SceneZArena*>(scene->getChildren().front());
    if (!arena || !arena->getGlitter()) {
        state.SkipWithError("the arena or its glitter was not built");
        return;
    }
    engine::testing::Harness::runScene(scene);
    // Ten seconds in, the glitter is at its fullest.
    engine::testing::Harness::step(10.0f);
    auto* director = engine::Director::getInstance();
    double cpu = 0;
    for (auto _ : state) {
        const double before = bench_support::threadCpuSeconds();
        director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
        cpu += bench_support::threadCpuSeconds() - before;
    }
    state.counters["cpu_us"] = benchmark::Counter(cpu * 1e6, benchmark::Counter::kAvgIterations);
    state.counters["specks"] = double(arena->getGlitter()->getChildrenCount());
}
BENCHMARK(BM_ArenaFrameWithGlitter)->Unit(benchmark::kMicrosecond);

void BM_BuildCharactersTab(benchmark::State& state) {
    ArenaSetUp setUp;
    // Once, so every sheet's pictures are in memory.
    { engine::RefPtr<Ch5InvestigationLayer> warm(Ch5InvestigationLayer::create("12:00")); }
    engine::testing::Harness::step(0.1f);
    double cpu = 0;
    for (auto _ : state) {
        const double before = bench_support::threadCpuSeconds();
        Ch5InvestigationLayer* app = Ch5InvestigationLayer::create("12:00");
        cpu += bench_support::threadCpuSeconds() - before;
        if (!app) {
            state.SkipWithError("the app was not built");
            return;
        }
        state.PauseTiming();
        engine::testing::Harness::step(0.0f);
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BuildCharactersTab)->Unit(benchmark::kMillisecond);

}  // namespace story_arena_bench
