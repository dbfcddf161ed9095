// A save that cannot be written: the player is told once, the good copy on disk stays byte for byte, and the
// next save point writes again. A full disk is played by the file-size limit, an unwritable folder by the
// folder's permissions; both hold for every user, root included (root is bound by the permissions once it gives
// up its right to pass over them, as the test does for the time the folder is shut).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "SaveFolderFixture.h"
#include "support/SaveFaults.h"
#include "core/SaveFailureReport.h"

namespace {

using test_support::FullDiskForSaves;
using test_support::UnwritableFolder;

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

TEST_F(SaveFailureTest, AnUnwritableFolderIsToldOnceLeavesTheGoodCopyAndTheNextSaveWritesAgain) {
    PlayerProfile* profile = startGame();
    profile->setInt("day", 3, true);
    ASSERT_TRUE(profile->save());
    const std::vector<uint8_t> good = readFile("profile.dat");
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    profile->setInt("day", 4, true);
    {
        UnwritableFolder shut(folder);
        ASSERT_TRUE(shut.holds()) << "the folder still takes new files";
        EXPECT_FALSE(profile->save());
        EXPECT_FALSE(profile->save());
    }
    EXPECT_EQ(notices_, std::vector<std::string>{"profile.dat"}) << "told once for the whole run of failures";
    EXPECT_EQ(readFile("profile.dat"), good);
    EXPECT_FALSE(exists("profile.dat.tmp"));

    EXPECT_TRUE(profile->save());
    EXPECT_EQ(restartGame()->getInt("day", 0), 4);
}

}  // namespace
