// Loading every table of the shipped data archive through the registry, as the loading screen does at
// start-up and the game does again after a change of language: the archive is read from disk for each
// member, the member decrypted and inflated, cut into rows and turned into records. Chapter 5 is on, so
// its tables are read too.
#include <benchmark/benchmark.h>

#include "core/CSVManager.h"

namespace tables_load_bench {

void BM_LoadAllTables(benchmark::State& state) {
    CSVManager::destroyInstance();
    CSVManager* tables = CSVManager::getInstance();
    tables->setChapterSource([] { return 5; });
    for (auto _ : state) {
        try {
            tables->loadAll();
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
        benchmark::DoNotOptimize(tables->getMiscLine("zen_mode"));
    }
    state.counters["upgrades"] = double(tables->getUpgrades().size());
    CSVManager::destroyInstance();
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

}  // namespace tables_load_bench
