// The Easter egg hunt and the Halloween night map, each opened from a day-8 counter that holds the day's
// sheets: building the hunt (garden, petals, meters, timer, the five hidden eggs), one frame of it running
// after its countdown, and building the night map with its nights in every state. Aims: the hunt within 50 ms
// of the main thread's CPU, a frame within 1 ms, the map within 40 ms. Like the game, the builds keep no
// decoded pictures between openings.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "GameBenchSupport.h"
#include "app/OneEventOn.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/render/KeptArt.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "events/EggHuntLayer.h"
#include "events/HalloweenPopup.h"
#include "game/GameManager.h"
#include "game/events/SeasonNights.h"

namespace seasonal_events_bench {

const engine::Vec2 kGemMeter(900, 740), kEggCounter(700, 740);

void switchOn(const std::string& prefix) {
    RemoteConfig* config = RemoteConfig::getInstance();
    config->clearValues();
    config->setTransport(std::make_unique<OneEventOn>(prefix));
    config->request([](bool) {});
}

// Easter on with the hunt's lesson seen, the day's sheets in and the counter running.
bool huntDay() {
    switchOn("EASTER_23");
    PlayerProfile::getInstance()->setBool(EggHuntLayer::kTutorialSeenKey, true, false);
    PlayerProfile::getInstance()->setEaster23EggHuntAvailable(true);
    bench_support::holdDaySheets();
    return bench_support::runDayCounter() != nullptr;
}

// Halloween on with its nights claimed, won, open, missed and locked, over the day's counter.
bool nightMapDay() {
    switchOn("HALLOWEEN_23");
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setEventStarted("HALLOWEEN_23_EVENT", true);
    SeasonNights(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).updateHalloweenNights();
    profile->setHalloween23NightDone({3, 3, 2, 2, 1, 1, 4, 4, 0, 0, 0, 0, 0, 0}, WriteMode::Active);
    bench_support::holdDaySheets();
    return bench_support::runDayCounter() != nullptr;
}

// Times `build` once an iteration; the scene it makes goes with the next frame.
template <class Build>
void timeBuilds(benchmark::State& state, Build build) {
    engine::KeptArt::setKeeping(false);
    engine::KeptArt::clear();
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        engine::Scene* scene = build();
        state.SetIterationTime(bench_support::threadCpuSeconds() - start);
        state.PauseTiming();
        if (!scene || scene->getChildren().empty()) {
            state.SkipWithError("nothing was built");
            break;
        }
        engine::Director::getInstance()->stepFrame(0.0f);
        state.ResumeTiming();
    }
}

void BM_BuildHunt(benchmark::State& state) {
    bench_support::CounterDayGame game(8);
    if (!huntDay()) {
        state.SkipWithError("no counter");
        return;
    }
    timeBuilds(state, [] { return EggHuntLayer::createScene(kGemMeter, kEggCounter); });
}
BENCHMARK(BM_BuildHunt)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HuntFrame(benchmark::State& state) {
    bench_support::CounterDayGame game(8);
    if (!huntDay()) {
        state.SkipWithError("no counter");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    director->pushScene(EggHuntLayer::createScene(kGemMeter, kEggCounter));
    engine::testing::Harness::step(5.0f);  // past the countdown: the clock runs, the petals drift
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
        state.SetIterationTime(bench_support::threadCpuSeconds() - start);
    }
}
BENCHMARK(BM_HuntFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_BuildNightMap(benchmark::State& state) {
    bench_support::CounterDayGame game(8);
    if (!nightMapDay()) {
        state.SkipWithError("no counter");
        return;
    }
    timeBuilds(state, [] { return HalloweenPopup::createScene(false, kGemMeter, kEggCounter); });
}
BENCHMARK(BM_BuildNightMap)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace seasonal_events_bench
