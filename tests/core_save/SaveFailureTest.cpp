// A save that cannot be written: the player is told once, the good copy on disk stays byte for byte, and the
// next save point writes again. A full disk is played by the file-size limit (which holds for every user, root
// included); an unwritable folder by the folder's permissions where the test's user is bound by them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "SaveFolderFixture.h"
#include "core/SaveFailureReport.h"

namespace {

// While it lives, no file can grow past a few bytes: every save's write fails as on a full disk.
class FullDiskForSaves {
public:
    FullDiskForSaves() {
        getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit small = previous_;
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDiskForSaves() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    sighandler_t previousHandler_ = SIG_DFL;
};

class SaveFailureTest : public SaveFolderFixture {
protected:
    void SetUp() override {
        SaveFolderFixture::SetUp();
        SaveFailureReport::getInstance()->setNotice([this](const std::string& file) { notices_.push_back(file); });
    }
    std::vector<std::string> notices_;
};

TEST_F(SaveFailureTest, AFullDiskIsToldOnceKeepsTheGoodCopyAndTheNextSaveWritesAgain) {
    PlayerProfile* profile = startGame();
    profile->setInt("day", 3, true);
    ASSERT_TRUE(profile->save());
    ASSERT_TRUE(profile->saveCopyAs("last_day.dat"));
    const std::vector<uint8_t> good = readFile("profile.dat");
    const std::vector<uint8_t> snapshot = readFile("last_day.dat");

    profile->setInt("day", 4, true);
    {
        FullDiskForSaves full;
        EXPECT_FALSE(profile->save());
        EXPECT_FALSE(profile->saveCopyAs("last_day.dat"));
        EXPECT_FALSE(profile->save());
    }
    EXPECT_EQ(notices_, std::vector<std::string>{"profile.dat"}) << "told once for the whole run of failures";
    EXPECT_TRUE(SaveFailureReport::getInstance()->lastSaveFailed());
    EXPECT_EQ(readFile("profile.dat"), good);
    EXPECT_EQ(readFile("last_day.dat"), snapshot);
    EXPECT_FALSE(exists("profile.dat.tmp"));

    // The next save point, with room again.
    EXPECT_TRUE(profile->save());
    EXPECT_FALSE(SaveFailureReport::getInstance()->lastSaveFailed());
    EXPECT_EQ(restartGame()->getInt("day", 0), 4);

    // A new failure after a good save is told again.
    {
        FullDiskForSaves full;
        EXPECT_FALSE(PlayerProfile::getInstance()->save());
    }
    EXPECT_EQ(notices_.size(), 2u);
}

TEST_F(SaveFailureTest, AnUnwritableFolderIsToldAndLeavesTheGoodCopy) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root; the full-disk case covers the write failure";
    PlayerProfile* profile = startGame();
    profile->setInt("day", 3, true);
    ASSERT_TRUE(profile->save());
    const std::vector<uint8_t> good = readFile("profile.dat");
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    profile->setInt("day", 4, true);
    EXPECT_FALSE(profile->save());
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(notices_.size(), 1u);
    EXPECT_EQ(readFile("profile.dat"), good);
}

}  // namespace
