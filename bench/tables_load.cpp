// Loading every table of the shipped data archive through the registry, as the loading screen does at
// start-up (chapter 5 on, so its tables are read too).
//
// Cold: the first load in a process, the one every launch and every test program pays. Each iteration forks a
// fresh child that loads once, and beside it another fresh child loads the same members from an unencrypted
// zip of them (the floor: reading, inflating, cutting into rows and building the records, nothing else). The
// counters give both children's wall and CPU times (the CPU of every thread of the child) and the ratios of the
// game's load to its floor. Warm: a load again in the same process, as after a change of language.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "engine/services/FileUtils.h"
#include "engine/services/ZipArchive.h"
#include "platform/GameSettings.h"

namespace tables_load_bench {

struct Figures {
    double wallMs = -1;
    double cpuMs = -1;
};

double cpuMsOf(const rusage& usage) {
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// Runs `load` once in a fresh child process and returns its times; -1 when it failed.
template <class Load>
Figures inFreshProcess(Load load) {
    Figures figures;
    int fds[2];
    if (pipe(fds) != 0) return figures;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return figures;
    }
    if (child == 0) {
        close(fds[0]);
        Figures mine;
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        const auto start = std::chrono::steady_clock::now();
        bool ok = false;
        try {
            ok = load();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "tables_load: %s\n", error.what());
        }
        const auto end = std::chrono::steady_clock::now();
        getrusage(RUSAGE_SELF, &after);
        if (ok) {
            mine.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
            mine.cpuMs = cpuMsOf(after) - cpuMsOf(before);
        }
        const ssize_t written = write(fds[1], &mine, sizeof mine);
        _exit(written == ssize_t(sizeof mine) ? 0 : 1);
    }
    close(fds[1]);
    Figures theirs;
    if (read(fds[0], &theirs, sizeof theirs) == ssize_t(sizeof theirs)) figures = theirs;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return figures;
}

// The archive's members, taken out with the password and written again deflated but unencrypted; the path of
// that zip (removed by the caller), or empty when the archive cannot be read.
std::string writeUnencryptedCopy() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::unique_ptr<engine::ZipArchive> archive =
        engine::ZipArchive::openData(files->getDataFromFile(files->fullPathForFilename(kDataArchivePath)));
    if (!archive) return {};
    const std::string password = platform::GameSettings::getInstance().archivePassword();
    const std::string path = (std::filesystem::temp_directory_path() / "fornalia-tables-floor.zip").string();
    int error = 0;
    zip_t* out = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!out) return {};
    std::vector<std::vector<uint8_t>> keep;  // the buffers live until zip_close
    std::vector<std::string> names = archive->memberNames();
    keep.reserve(names.size());
    for (const std::string& name : names) {
        keep.emplace_back();
        if (!archive->readMember(name, password, keep.back())) continue;
        zip_source_t* source = zip_source_buffer(out, keep.back().data(), keep.back().size(), 0);
        const zip_int64_t index = zip_file_add(out, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            continue;
        }
        zip_set_file_compression(out, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    }
    if (zip_close(out) != 0) {
        zip_discard(out);
        return {};
    }
    return path;
}

void BM_ColdLoadBesideFloor(benchmark::State& state) {
    const std::string floorZip = writeUnencryptedCopy();
    if (floorZip.empty()) {
        state.SkipWithError("the data archive cannot be read");
        return;
    }
    Figures game{0, 0}, floor{0, 0};
    for (auto _ : state) {
        const Figures g = inFreshProcess([] {
            CSVManager::getInstance()->loadAll(5);
            return !CSVManager::getInstance()->getUpgrades().empty();
        });
        const Figures f = inFreshProcess([&floorZip] {
            engine::FileUtils* files = engine::FileUtils::getInstance();
            std::shared_ptr<engine::ZipArchive> plain = engine::ZipArchive::openData(files->getDataFromFile(floorZip));
            if (!plain) return false;
            CSVManager::getInstance()->setTableSource([plain](const std::string& member, bool hasHeader) {
                std::vector<uint8_t> bytes;
                if (!plain->readMember(member, "", bytes) || bytes.empty())
                    throw std::runtime_error("Can't unzip file: " + member);
                return splitCsvText(std::string(bytes.begin(), bytes.end()), "#", hasHeader);
            });
            CSVManager::getInstance()->loadAll(5);
            return !CSVManager::getInstance()->getUpgrades().empty();
        });
        if (g.wallMs < 0 || f.wallMs < 0) {
            state.SkipWithError("a cold load failed");
            break;
        }
        state.SetIterationTime(g.wallMs / 1000.0);
        game.wallMs += g.wallMs;
        game.cpuMs += g.cpuMs;
        floor.wallMs += f.wallMs;
        floor.cpuMs += f.cpuMs;
    }
    std::filesystem::remove(floorZip);
    const double n = double(state.iterations());
    if (n <= 0 || floor.wallMs <= 0) return;
    state.counters["cold_ms"] = game.wallMs / n;
    state.counters["cold_cpu_ms"] = game.cpuMs / n;
    state.counters["floor_ms"] = floor.wallMs / n;
    state.counters["floor_cpu_ms"] = floor.cpuMs / n;
    state.counters["ratio"] = game.wallMs / floor.wallMs;
    state.counters["cpu_ratio"] = floor.cpuMs > 0 ? game.cpuMs / floor.cpuMs : 0;
}
BENCHMARK(BM_ColdLoadBesideFloor)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// Warm: every load after the process's first finds the members already taken out.
void BM_WarmLoad(benchmark::State& state) {
    CSVManager::destroyInstance();
    CSVManager* tables = CSVManager::getInstance();
    try {
        tables->loadAll(5);  // the cold one, not counted
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    for (auto _ : state) {
        tables->loadAll(5);
        benchmark::DoNotOptimize(tables->getMiscLine("zen_mode"));
    }
    CSVManager::destroyInstance();
}
BENCHMARK(BM_WarmLoad)->Unit(benchmark::kMillisecond);

}  // namespace tables_load_bench
