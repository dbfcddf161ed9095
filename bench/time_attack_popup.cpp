// The time attack's event window over a day-9 counter: building it with its boards (four sessions and the total,
// a hundred rows each) and filling every board from a full answer. Aim: the build within 80 ms of the main
// thread's CPU, a fill within 10 ms. Both are measured in thread CPU time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "GameBenchSupport.h"
#include "app/OneEventOn.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "events/RecurringEventPopup.h"
#include "game/GameManager.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/events/TimeAttackLeaderboard.h"
#include "game/events/TimedEventStarts.h"

namespace time_attack_popup_bench {

bool startEvent() {
    RemoteConfig* config = RemoteConfig::getInstance();
    config->clearValues();
    config->setTransport(std::make_unique<OneEventOn>(std::vector<std::string>{"STEAM_1_RECURRING_EVENT"}, 2, true));
    config->request([](bool) {});
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setBool(RecurringEventPopup::kPopupTutorialSeen, true, false);
    TimedEventStarts(*CSVManager::getInstance(), *GameManager::getInstance(), *RemoteConfig::getInstance(),
                     *PlayerProfile::getInstance())
        .initRecurringEvent(true);
    std::vector<float> records(CSVManager::getInstance()->getRecurringEventTimeAttacks().size(), 12345.0f);
    profile->setRecurringEventRecords(records);
    return SeasonCalendar(*RemoteConfig::getInstance()).isRecurringEventActive();
}

// Every board full: a hundred listed players, the player among them.
LeaderboardData fullAnswer() {
    LeaderboardData answer;
    answer.boards.resize(CSVManager::getInstance()->getRecurringEventTimeAttacks().size() + 1);
    for (LeaderboardEntryInfo& board : answer.boards) {
        board.ownPlace = 42;
        for (uint32_t place = 1; place <= 100; ++place)
            board.scores.push_back({place, 0, 100000 - place * 7, "1234567Player" + std::to_string(place)});
    }
    return answer;
}

void BM_BuildTimeAttackPopup(benchmark::State& state) {
    bench_support::CounterDayGame game(9);
    if (!startEvent() || !bench_support::runDayCounter()) {
        state.SkipWithError("no time attack on a counter");
        return;
    }
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        engine::Scene* scene = RecurringEventPopup::createScene(nullptr, false, engine::Vec2(), engine::Vec2());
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
BENCHMARK(BM_BuildTimeAttackPopup)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FillTimeAttackBoards(benchmark::State& state) {
    bench_support::CounterDayGame game(9);
    if (!startEvent() || !bench_support::runDayCounter()) {
        state.SkipWithError("no time attack on a counter");
        return;
    }
    TimeAttackLeaderboard::getInstance().set(fullAnswer());
    engine::RefPtr<RecurringEventPopup> popup(
        RecurringEventPopup::create(false, false, engine::Vec2(), engine::Vec2()));
    if (!popup) {
        state.SkipWithError("no popup was built");
        return;
    }
    for (auto _ : state) {
        const double start = bench_support::threadCpuSeconds();
        popup->fillLeaderboards();
        state.SetIterationTime(bench_support::threadCpuSeconds() - start);
    }
}
BENCHMARK(BM_FillTimeAttackBoards)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace time_attack_popup_bench
