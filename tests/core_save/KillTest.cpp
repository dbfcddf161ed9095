// A game killed at any moment of a save loads afterwards as either the old or the new progress.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "SaveFolderFixture.h"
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

// What interrupted saves leave behind, by name: "<name>.tmp" or "<name>.tmp-XXXXXX".
std::vector<std::string> temporaryFilesIn(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        if (name.find(".tmp") != std::string::npos) found.push_back(name);
    }
    return found;
}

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
