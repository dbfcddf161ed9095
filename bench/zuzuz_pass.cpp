// The pizza pass's screen on day 8 of the truffle season: building it (the season's twenty levels on both
// tracks, their plates, the bars, the divider) and one frame of it running with its patterns drifting. Aim:
// the build within 50 ms of the main thread's CPU, a frame within 1 ms. Both are measured in thread CPU time.
// The pass opens over the day's counter, which holds the day's sheets as the news loaded them; like the game,
// the run keeps no decoded pictures between openings, so each build reads what the pass alone needs.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "GameBenchSupport.h"
#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/RemoteConfigTransport.h"
#include "engine/render/KeptArt.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "events/ZuzuzPassLayer.h"
#include "game/seasons/ZuzuzPassManager.h"

namespace zuzuz_pass_bench {

// The truffle season switched on around today.
class TruffleOn : public RemoteConfigTransport {
public:
    void requestConfig(int, AnswerCallback onAnswer) override {
        const int64_t now = getServerTime();
        Answer answer;
        answer.kind = Answer::Kind::Config;
        answer.values["ZUZUZ_PASS_1_ID"] = engine::Value(std::string(ZuzuzPassManager::kTruffleSeasonId));
        answer.values["ZUZUZ_PASS_1_ENABLED"] = engine::Value(true);
        answer.values["ZUZUZ_PASS_1_START_DATE"] = engine::Value(formatMonthDay(now - 3 * 86400));
        answer.values["ZUZUZ_PASS_1_END_DATE"] = engine::Value(formatMonthDay(now + 10 * 86400));
        answer.serverTime = uint32_t(now);
        onAnswer(answer);
    }
};

// The season on, 230 tokens with the bonus, the explanation seen; false when no season with twenty levels runs.
bool startSeason() {
    RemoteConfig* config = RemoteConfig::getInstance();
    config->clearValues();
    config->setTransport(std::make_unique<TruffleOn>());
    config->request([](bool) {});
    ZuzuzPassManager::getInstance()->loadSeasons();
    PlayerProfile::getInstance()->setZuzuzPassTokens(130);
    PlayerProfile::getInstance()->setZuzuzPassInfoSeen();
    return ZuzuzPassManager::getInstance()->getCurrentSeason().levelCount == 20;
}

void BM_BuildPass(benchmark::State& state) {
    bench_support::CounterDayGame game(8);
    if (!startSeason()) {
        state.SkipWithError("no truffle season");
        return;
    }
    bench_support::holdDaySheets();
    if (!bench_support::runDayCounter()) {
        state.SkipWithError("no counter");
        return;
    }
    engine::KeptArt::setKeeping(false);
    engine::KeptArt::clear();
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        engine::Scene* scene = ZuzuzPassLayer::createScene(engine::Vec2(600, 740), engine::Vec2(400, 740));
        state.SetIterationTime(bench_support::threadCpuSeconds() - start);
        state.PauseTiming();
        if (!scene || scene->getChildren().empty()) {
            state.SkipWithError("no pass was built");
            break;
        }
        engine::Director::getInstance()->stepFrame(0.0f);  // the autoreleased scene goes
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildPass)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PassFrame(benchmark::State& state) {
    bench_support::CounterDayGame game(8);
    if (!startSeason() || !bench_support::runDayCounter()) {
        state.SkipWithError("no truffle season on a counter");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    director->pushScene(ZuzuzPassLayer::createScene(engine::Vec2(600, 740), engine::Vec2(400, 740)));
    engine::testing::Harness::step(1.0f);
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        director->stepFrame(engine::testing::Harness::FRAME_SECONDS);
        state.SetIterationTime(bench_support::threadCpuSeconds() - start);
    }
}
BENCHMARK(BM_PassFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace zuzuz_pass_bench
