// Planning one counter day from the shipped visit table: the five slots the counter asks for (before opening,
// first, first among the timed visits, the day, after closing) on day 12 in the middle of chapter 4, every
// topping owned, so the chance, guaranteed and drawn visits all run their tests and expand their orders.
// Aim: well under a millisecond for the five calls.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "GameBenchSupport.h"
#include "app/ScreenWiring.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "game/GameManager.h"
#include "game/visits/QuestSystem.h"
#include "game/loading/GameDataLoad.h"

namespace visits_day_bench {

struct DaySetUp : bench_support::BenchGameFolder {
    DaySetUp() {
        wireScreenLinks();
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->load();
        profile->setCurrentLanguage("en");
        profile->resetProgress(true);
        GameManager* manager = GameManager::getInstance();
        GameDataLoad::getInstance()->load();
        for (const ToppingInfo& topping : manager->getToppingList())
            profile->setHasTopping(topping.keyName, true, WriteMode::Active);
        profile->setDay(12);
        profile->setChapter4StartedDay(2);
        profile->setChapter4Progress(12);
    }
    ~DaySetUp() {
        QuestSystem::destroyInstance();
        GameManager::destroyInstance();
        CSVManager::destroyInstance();
        PlayerProfile::destroyInstance();
    }
};

void BM_PlanADayOfVisits(benchmark::State& state) {
    DaySetUp setUp;
    QuestSystem* scheduler = QuestSystem::getInstance();
    size_t visits = 0;
    for (auto _ : state) {
        visits = 0;
        for (int slot : {kVisitBeforeOpening, kVisitFirst, kVisitFirstAmongDay, kVisitDuringDay, kVisitAfterClosing})
            visits += scheduler->getVisitsForDay(12, slot).size();
        benchmark::DoNotOptimize(visits);
    }
    state.counters["visits"] = double(visits);
}
BENCHMARK(BM_PlanADayOfVisits)->Unit(benchmark::kMicrosecond);

}  // namespace visits_day_bench
