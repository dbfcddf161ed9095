// Loading every table of the shipped data archive through the registry, as the loading screen does at
// start-up and the game does again after a change of language: the archive is read from disk once, its
// members decrypted and inflated together on worker threads, then cut into rows and turned into records.
// Chapter 5 is on, so its tables are read too. The time is the wall time of the whole load; the CPU column
// counts the main thread only.
#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "engine/services/FileUtils.h"
#include "platform/GameSettings.h"

namespace tables_load_bench {

void BM_LoadAllTables(benchmark::State& state) {
    CSVManager::destroyInstance();
    CSVManager* tables = CSVManager::getInstance();
    for (auto _ : state) {
        try {
            tables->loadAll(5);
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

// The registry's own share: the same load with every member already taken out of the archive, so only the
// cutting into rows and the records remain. The difference to the one above is the archive's decryption.
void BM_LoadAllTablesFromMemory(benchmark::State& state) {
    CSVManager::destroyInstance();
    CSVManager* tables = CSVManager::getInstance();
    std::map<std::string, std::string> members;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<uint8_t> archive = files->getDataFromFile(files->fullPathForFilename(kDataArchivePath));
    tables->setTableSource([&](const std::string& member, bool hasHeader) {
        auto found = members.find(member);
        if (found == members.end()) {
            std::vector<uint8_t> bytes;
            if (!files->getFileDataFromZipData(archive, member, platform::GameSettings::getInstance().archivePassword(),
                                               bytes))
                throw std::runtime_error("Can't unzip file: " + member);
            found = members.emplace(member, std::string(bytes.begin(), bytes.end())).first;
        }
        return splitCsvText(found->second, "#", hasHeader);
    });
    try {
        tables->loadAll(5);  // fills the member texts once
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
    for (auto _ : state) {
        tables->loadAll(5);
        benchmark::DoNotOptimize(tables->getMiscLine("zen_mode"));
    }
    CSVManager::destroyInstance();
}
BENCHMARK(BM_LoadAllTablesFromMemory)->Unit(benchmark::kMillisecond);

}  // namespace tables_load_bench
