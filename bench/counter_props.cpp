// The day's counter with its props (the counter_props profile: the tablet switched on and alerting for a new
// review, the vase in bloom, a delivery waiting, a note on the counter): building the whole counter with its
// pictures already in memory, and one frame while the tablet shakes and its notes fly, drawn by the null
// renderer. Aims: the build at most 120 ms of CPU time, a frame at most 1.5 ms.
#include <benchmark/benchmark.h>

#include "GameBenchSupport.h"
#include "app/CounterPropsProfile.h"
#include "counter/CounterLayer.h"
#include "decor/CounterQuestTablet.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"

namespace counter_props_bench {

CounterLayer* counterOf(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* counter = dynamic_cast<CounterLayer*>(child)) return counter;
    return nullptr;
}

void BM_BuildCounterWithProps(benchmark::State& state) {
    bench_support::CounterDayGame game(6);
    // Once, so every sheet's pictures are in memory.
    { engine::RefPtr<engine::Scene> warm(createCounterPropsScene()); }
    engine::testing::Harness::step(0.1f);
    for (auto _ : state) {
        engine::RefPtr<engine::Scene> scene(createCounterPropsScene());
        if (!counterOf(scene.get())) {
            state.SkipWithError("the scene holds no counter");
            return;
        }
    }
}
BENCHMARK(BM_BuildCounterWithProps)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_CounterFrameWithTabletAlert(benchmark::State& state) {
    bench_support::CounterDayGame game(6);
    engine::Scene* scene = createCounterPropsScene();
    engine::testing::Harness::runScene(scene);
    engine::testing::Harness::step(0.5f);
    CounterLayer* counter = counterOf(scene);
    CounterQuestTablet* tablet = counter ? counter->getShopInterior()->getMypadDevice() : nullptr;
    if (!tablet || !tablet->isAlerting()) {
        state.SkipWithError("the counter's tablet is not alerting");
        return;
    }
    auto* director = engine::Director::getInstance();
    for (auto _ : state) director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
}
BENCHMARK(BM_CounterFrameWithTabletAlert)->Unit(benchmark::kMicrosecond);

}  // namespace counter_props_bench
