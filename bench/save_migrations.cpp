// The repairs the title makes to a save at every start: both passes (the migrations and the check of the
// equipped items) over a chapter-5 profile that has every repair's keys in it, measured after the first run
// (which makes the one-time changes and may save). Aim: at most 2 ms of CPU time for both passes.
#include <benchmark/benchmark.h>

#include "GameBenchSupport.h"
#include "game/quests/QuestManager.h"
#include "game/title/SaveMigrations.h"

namespace save_migrations_bench {

struct Chapter5Save : bench_support::BenchGameFolder {
    Chapter5Save() {
        engine::testing::Harness::reset();
        PlayerProfile* profile = bench_support::startGameInEnglish();
        DecorManager::getInstance()->loadData();
        DecorManager::getInstance()->resetShopSkinsToDefault();
        profile->setDay(170);
        profile->setChapter1Progress(22);
        profile->setChapter2StartedDay(31);
        profile->setChapter2Progress(30);
        profile->setChapter3Progress(33);
        profile->setChapter4Progress(49);
        profile->setStoryProgress("Ch5", "act3_hobo_bear_waiting_for_invitation");
        profile->setCh5EvidenceStep(111111, "stone_slab");
        profile->setCh5CallCharacterStep("keh", "default");
        profile->setCharacterCounter("Vozar", 4);
        profile->setChapter4GaveZarorFundsAmount(500);
        profile->setString("current_mascot_skin", "SharkMascot", false);
        profile->setHasUpgrade("SpeedyOven", true, WriteMode::Active);
        QuestManager* quests = QuestManager::getInstance();
        quests->rebuildQuestIndex();
        for (int32_t slot = 0; slot < quests->getSlotCount(); ++slot) quests->generateQuest(slot);
        SaveMigrations::runSaveMigrations();
        SaveMigrations::checkEquippedItems();
    }
    ~Chapter5Save() { engine::testing::Harness::reset(); }
};

void BM_BothMigrationPasses(benchmark::State& state) {
    Chapter5Save save;
    for (auto _ : state) {
        SaveMigrations::runSaveMigrations();
        SaveMigrations::checkEquippedItems();
    }
}
BENCHMARK(BM_BothMigrationPasses)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace save_migrations_bench
