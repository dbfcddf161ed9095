// Saving and loading a large profile (5,000 keys): the save packs, deflates, enciphers and writes through
// the temporary file and the backup rotation; the load reads, deciphers, inflates and parses.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace {

// The three benchmarks share one filled profile. The constructor points the writable path at a new
// temporary folder, fills the profile and saves it there, so the load benchmark has a file to read
// even when it runs alone. The profile is a singleton, so each benchmark works on the instance
// that the one before it left behind.
struct ProfileFolder {
    ProfileFolder() {
        char pattern[] = "/tmp/fornalia-bench-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
        folder = mkdtemp(pattern);
        engine::FileUtils::getInstance()->setWritablePath(folder);
        engine::setLogSink([](std::string_view) {});
        // An instance made earlier is dropped only after the path has changed, so the profile
        // filled below is a fresh one.
        PlayerProfile::destroyInstance();
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->load();
        // A mix like a long-played profile: ownership flags, counters, texts and a few protected values.
        for (int i = 0; i < 5000; ++i) {
            // Each kind gets 1,250 of the 5,000 rounds, and the index in the key keeps the entries
            // apart: i = 6 stores "step_6" under "STORY_PROGRESS_story_6", and i = 7 stores 100007
            // for "plant7".
            switch (i % 4) {
            case 0: profile->unlockDecor(i, WriteMode::Persistent); break;
            case 1: profile->setInt("ZUZUZ_CHARACTER_COUNTER_FOR_Guest" + std::to_string(i), i * 3, false); break;
            case 2:
                profile->setString("STORY_PROGRESS_story_" + std::to_string(i), "step_" + std::to_string(i % 17),
                                   false);
                break;
            default:
                profile->setUInt("ZUZUZ_PLANT_LAST_WATERED_DAY_plant" + std::to_string(i), 100000u + i, false);
                break;
            }
        }
        profile->setFunds(1234567);
        profile->setGems(420);
        profile->save();
    }
    ~ProfileFolder() {
        PlayerProfile::destroyInstance();
        // With an error code, remove_all reports a file error without throwing, and an exception
        // leaving this destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
};

ProfileFolder& sharedFolder() {
    // Built on the first call and kept until the program exits, so the filling happens once and
    // outside the timed loops.
    static ProfileFolder folder;
    return folder;
}

void BM_SaveProfile5000Keys(benchmark::State& state) {
    sharedFolder();
    PlayerProfile* profile = PlayerProfile::getInstance();
    int day = 0;
    for (auto _ : state) {
        // The day goes up from 1 with each pass, so no two saves in a run hold the same values.
        profile->setDay(uint32_t(++day));
        benchmark::DoNotOptimize(profile->save());
    }
}
BENCHMARK(BM_SaveProfile5000Keys)->Unit(benchmark::kMillisecond);

void BM_PackProfile5000Keys(benchmark::State& state) {
    sharedFolder();
    PlayerProfile* profile = PlayerProfile::getInstance();
    for (auto _ : state) benchmark::DoNotOptimize(profile->packMainStorage());
}
BENCHMARK(BM_PackProfile5000Keys)->Unit(benchmark::kMillisecond);

void BM_LoadProfile5000Keys(benchmark::State& state) {
    sharedFolder();
    for (auto _ : state) {
        // Without this, getInstance would return the profile that is already filled. The timing
        // therefore includes tearing down the old instance as well as the load.
        PlayerProfile::destroyInstance();
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->load();
        benchmark::DoNotOptimize(profile->getDay());
    }
}
BENCHMARK(BM_LoadProfile5000Keys)->Unit(benchmark::kMillisecond);

}  // namespace
