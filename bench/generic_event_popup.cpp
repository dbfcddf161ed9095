// The Easter track on a day-5 counter: building the long event popup (three lanes of ten rewards, the locks,
// the boxes, the selected-box frame) and one frame of it running. Aim: the build within 40 ms of the main
// thread's CPU, a frame within 1 ms. Both are measured in thread CPU time.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "GameBenchSupport.h"
#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/RemoteConfigTransport.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "events/GenericEvent2Popup.h"
#include "game/GameManager.h"
#include "game/events/CurrentGenericEvent.h"

namespace generic_event_popup_bench {

// Easter switched on around today.
class EasterOn : public RemoteConfigTransport {
public:
    void requestConfig(int, AnswerCallback onAnswer) override {
        const int64_t now = getServerTime();
        Answer answer;
        answer.kind = Answer::Kind::Config;
        answer.values["EASTER_23_ENABLED"] = engine::Value(true);
        answer.values["EASTER_23_START_DATE"] = engine::Value(formatMonthDay(now - 3 * 86400));
        answer.values["EASTER_23_END_DATE"] = engine::Value(formatMonthDay(now + 10 * 86400));
        answer.serverTime = uint32_t(now);
        onAnswer(answer);
    }
};

bool startEaster() {
    RemoteConfig* config = RemoteConfig::getInstance();
    config->clearValues();
    config->setTransport(std::make_unique<EasterOn>());
    config->request([](bool) {});
    CurrentGenericEvent::getInstance().update(true, *CSVManager::getInstance(), *RemoteConfig::getInstance(),
                                              *PlayerProfile::getInstance());
    return CurrentGenericEvent::getInstance().info().eventId == "easter23";
}

void BM_BuildEasterTrack(benchmark::State& state) {
    bench_support::CounterDayGame game(5);
    if (!startEaster() || !bench_support::runDayCounter()) {
        state.SkipWithError("no Easter event on a counter");
        return;
    }
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        engine::Scene* scene = GenericEvent2Popup::createScene(nullptr, 1200, 740, 1000, 740, 0, 0);
        state.SetIterationTime(bench_support::threadCpuSeconds() - start);
        state.PauseTiming();
        if (!scene || scene->getChildren().empty()) {
            state.SkipWithError("no popup was built");
            break;
        }
        engine::Director::getInstance()->stepFrame(0.0f);  // the autoreleased scene goes
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildEasterTrack)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_EasterTrackFrame(benchmark::State& state) {
    bench_support::CounterDayGame game(5);
    if (!startEaster() || !bench_support::runDayCounter()) {
        state.SkipWithError("no Easter event on a counter");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    director->pushScene(GenericEvent2Popup::createScene(nullptr, 1200, 740, 1000, 740, 0, 0));
    engine::testing::Harness::step(2.0f);  // the track has scrolled to its place
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
        state.SetIterationTime(bench_support::threadCpuSeconds() - start);
    }
}
BENCHMARK(BM_EasterTrackFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace generic_event_popup_bench
