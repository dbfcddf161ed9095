// A game killed at any moment of a save loads afterwards as either the old or the new progress.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "SaveFolderFixture.h"
#include "SavedFileKinds.h"
#include "core/KeyValueStorage.h"
#include "core/PlayerProfile.h"

using velmora::KeyValueStorage;

namespace {

// The child: loads the profile, then saves a rising counter for ever, acknowledging each finished save.
[[noreturn]] void saveForever(int ackFd) {
    PlayerProfile::destroyInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->load();
    for (int i = 0; i < 500; ++i) profile->setInt("filler_" + std::to_string(i), i * 7, false);
    int32_t counter = profile->getInt("counter", 0);
    while (true) {
        profile->setInt("counter", ++counter, false);
        if (profile->save() && write(ackFd, &counter, sizeof counter) != sizeof counter) _exit(3);
    }
}

// The child of the other files: saves a rising counter into each of them in turn for ever, acknowledging
// each round once every file has it.
[[noreturn]] void saveOtherFilesForever(int ackFd, int32_t counter) {
    PlayerProfile::destroyInstance();
    PlayerProfile::getInstance()->load();
    const std::vector<saved_files::Kind> kinds = saved_files::kinds();
    while (true) {
        ++counter;
        for (const saved_files::Kind& kind : kinds)
            if (!kind.save(counter)) _exit(3);
        if (write(ackFd, &counter, sizeof counter) != sizeof counter) _exit(3);
    }
}

// Files whose names hold `part`, in the folder and its subfolders.
std::vector<std::string> filesNamedWith(const std::string& folder, const std::string& part) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        if (name.find(part) != std::string::npos) found.push_back(name);
    }
    return found;
}

// What interrupted saves leave behind, by name: "<name>.tmp" or "<name>.tmp-XXXXXX".
std::vector<std::string> temporaryFilesIn(const std::string& folder) { return filesNamedWith(folder, ".tmp"); }

}  // namespace

class KillTest : public SaveFolderFixture {};

TEST_F(KillTest, ProfileSurvivesKillsAtRandomMoments) {
    // A new seed every run, so the kills land somewhere new each time; printed so a failure can be replayed.
    const uint32_t seed = std::random_device()();
    std::printf("KillTest seed: %u\n", seed);
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    const auto started = std::chrono::steady_clock::now();
    int32_t known = 0;  // the counter the last load found
    int kills = 0;
    for (; kills < 300; ++kills) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            saveForever(fds[1]);
        }
        close(fds[1]);

        // Kill it at a random moment: while loading, inside a save or between two (a save takes a few ms).
        usleep(useconds_t(random() % 15000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
        int32_t acked = known, value;
        while (read(fds[0], &value, sizeof value) == sizeof value) acked = value;
        close(fds[0]);

        PlayerProfile* profile = restartGame();
        int32_t loaded = profile->getInt("counter", 0);
        // The last acknowledged save, or the one in flight when the kill came.
        ASSERT_TRUE(loaded == acked || loaded == acked + 1)
            << "kill " << kills << ": loaded " << loaded << ", last saved " << acked;
        if (loaded > 0) {
            ASSERT_EQ(profile->getInt("filler_499", -1), 499 * 7) << "kill " << kills;
        }
        // The backup is a whole earlier save (or the same one, right after a restore), never a damaged file.
        if (loaded >= 2) {
            KeyValueStorage backup("profile.dat.bak");
            ASSERT_EQ(backup.status, KeyValueStorage::Ok) << "kill " << kills;
            const int32_t backedUp = backup.getInt("counter", 0);
            ASSERT_TRUE(backedUp == loaded - 1 || backedUp == loaded)
                << "kill " << kills << ": backup " << backedUp << ", loaded " << loaded;
            ASSERT_EQ(backup.getInt("filler_499", -1), 499 * 7) << "kill " << kills;
        }
        const std::vector<std::string> leftovers = temporaryFilesIn(path(""));
        ASSERT_TRUE(leftovers.empty()) << "kill " << kills << ": " << leftovers.front() << " survived the start";
        known = loaded;
        PlayerProfile::destroyInstance();
        // At least 50 kills however busy the machine is; beyond that, stop after about six seconds.
        if (kills + 1 >= 50 && std::chrono::steady_clock::now() - started > std::chrono::seconds(6)) break;
    }
}

TEST_F(KillTest, OtherSavedFilesSurviveKillsAtRandomMoments) {
    const uint32_t seed = std::random_device()();
    std::printf("KillTest seed: %u\n", seed);
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    const std::vector<saved_files::Kind> kinds = saved_files::kinds();
    std::vector<int32_t> before(kinds.size(), -1);  // what each file held when the last child started
    const auto started = std::chrono::steady_clock::now();
    for (int kills = 0; kills < 300; ++kills) {
        const int32_t start = std::max(0, *std::max_element(before.begin(), before.end()));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            saveOtherFilesForever(fds[1], start);
        }
        close(fds[1]);

        // A round of saves takes a few milliseconds: the kill lands before, inside or between them.
        usleep(useconds_t(random() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself";
        int32_t acked = -1, value;
        while (read(fds[0], &value, sizeof value) == sizeof value) acked = value;
        close(fds[0]);

        restartGame();  // sweeps the writable folder as the game's start does
        for (size_t k = 0; k < kinds.size(); ++k) {
            const int32_t loaded = kinds[k].load();
            // The last round every file had, or the one in flight; with no round finished, what the file held
            // or the first round's value.
            if (acked >= 0) {
                ASSERT_TRUE(loaded == acked || loaded == acked + 1)
                    << kinds[k].file << ", kill " << kills << ": loaded " << loaded << ", last saved " << acked;
            } else {
                ASSERT_TRUE(loaded == before[k] || loaded == start + 1)
                    << kinds[k].file << ", kill " << kills << ": loaded " << loaded << ", held " << before[k];
            }
            before[k] = loaded;
        }
        const std::vector<std::string> leftovers = temporaryFilesIn(path(""));
        ASSERT_TRUE(leftovers.empty()) << "kill " << kills << ": " << leftovers.front() << " survived the start";
        const std::vector<std::string> damaged = filesNamedWith(path(""), ".damaged");
        ASSERT_TRUE(damaged.empty()) << "kill " << kills << ": a kill left " << damaged.front();
        PlayerProfile::destroyInstance();
        // At least 200 kills however busy the machine is; beyond that, stop after about eight seconds.
        if (kills + 1 >= 200 && std::chrono::steady_clock::now() - started > std::chrono::seconds(8)) break;
    }
}
