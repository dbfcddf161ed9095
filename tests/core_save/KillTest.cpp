// A game killed at any moment of a save loads afterwards as either the old or the new progress.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "SaveFolderFixture.h"
#include "core/PlayerProfile.h"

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

}  // namespace

class KillTest : public SaveFolderFixture {};

TEST_F(KillTest, ProfileSurvivesKillsAtRandomMoments) {
    std::mt19937 random(20240611);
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
        known = loaded;
        PlayerProfile::destroyInstance();
        if (std::chrono::steady_clock::now() - started > std::chrono::seconds(6)) break;
    }
    EXPECT_GE(kills, 50);
}
