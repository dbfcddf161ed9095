// Opening the pause menu on a day-4 counter: the picture of the counter without its menu button, the menu
// built over it with its column open, and the frame that shows it. Aim: at most 30 ms.
#include <benchmark/benchmark.h>

#include "GameBenchSupport.h"
#include "counter/CounterLayer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "ui/PauseMenuLayer.h"

namespace pause_menu_bench {

void BM_OpenPauseMenu(benchmark::State& state) {
    bench_support::CounterDayGame game(4);
    CounterLayer* counter = bench_support::runDayCounter();
    if (!counter) {
        state.SkipWithError("the scene holds no counter");
        return;
    }
    auto* director = engine::Director::getInstance();
    for (auto _ : state) {
        counter->onMenuButton();
        director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
        state.PauseTiming();
        PauseMenuLayer* menu = nullptr;
        for (engine::Node* child : director->getRunningScene()->getChildren())
            if ((menu = dynamic_cast<PauseMenuLayer*>(child))) break;
        if (!menu) {
            state.SkipWithError("no pause menu runs");
            break;
        }
        menu->close();
        director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPauseMenu)->Unit(benchmark::kMillisecond);

}  // namespace pause_menu_bench
