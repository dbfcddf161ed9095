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
#include "app/ProgressNotice.h"
#include "core/SaveFailureReport.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "support/ShownText.h"
#include "ui/DropDownPopupManager.h"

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

// While it lives, the folder reads as usual but takes no new file and no rename, for root too: the calling thread
// (which is the one that saves) lays down its rights to pass over file permissions, and takes them back after.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const std::string& folder) : folder_(folder) {
        shut_ = ::chmod(folder_.c_str(), 0555) == 0;
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct bound[2] = {saved_[0], saved_[1]};
        for (int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            bound[right / 32].effective &= ~(1u << (right % 32));
        restore_ = syscall(SYS_capset, &header_, bound) == 0;
    }
    ~UnwritableFolder() {
        if (restore_) syscall(SYS_capset, &header_, saved_);
        ::chmod(folder_.c_str(), 0755);
    }
    // Whether a new file in the folder is really refused (the folder's mode changed and binds this user).
    bool holds() const {
        if (!shut_) return false;
        const std::string probe = folder_ + "/probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) return true;
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }

private:
    std::string folder_;
    bool shut_ = false, restore_ = false;
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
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

// The words of the save-failure notice over the running scene; empty when none shows.
std::string saveFailureNoticeShown() {
    engine::Scene* scene = engine::testing::Harness::runningScene();
    engine::Node* notice = scene ? engine::testing::Harness::findByName(scene, "saveFailedNotice") : nullptr;
    if (!notice) return "";
    std::string words;
    std::vector<engine::Node*> open = {notice};
    while (!open.empty()) {
        engine::Node* node = open.back();
        open.pop_back();
        words += test_support::shownText(node);
        for (engine::Node* child : node->getChildren()) open.push_back(child);
    }
    return words.empty() ? "(a notice without words)" : words;
}

// The start-up saves before any scene runs: a folder that cannot be written is told on the first screen, in
// words that say progress is not being kept, and told again when a later save fails after a good one.
TEST_F(SaveFailureTest, ASaveFailedAtStartUpIsToldOnTheFirstScreen) {
    engine::testing::Harness::reset();
    engine::FileUtils::getInstance()->setWritablePath(fresh_.path());
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
    wireSaveFailureNotice();
    PlayerProfile* profile = startGame();
    {
        UnwritableFolder shut(engine::FileUtils::getInstance()->getWritablePath());
        ASSERT_TRUE(shut.holds()) << "the folder still takes new files";
        EXPECT_FALSE(profile->save());
    }
    engine::testing::Harness::runScene(engine::Scene::create());
    engine::testing::Harness::stepFrames(10);
    const std::string first = saveFailureNoticeShown();
    EXPECT_NE(first.find("not being kept"), std::string::npos) << first;

    engine::testing::Harness::advance(2 * DropDownPopupManager::SLIDE_TIME + DropDownPopupManager::STAY_TIME + 1.0f);
    EXPECT_EQ(saveFailureNoticeShown(), "") << "the notice has gone";
    ASSERT_TRUE(profile->save());
    {
        FullDiskForSaves full;
        EXPECT_FALSE(profile->save());
    }
    engine::testing::Harness::stepFrames(10);
    const std::string again = saveFailureNoticeShown();
    EXPECT_NE(again, "") << "a later failure after a good save is told again";
    EXPECT_EQ(again.find("not being kept"), std::string::npos) << "a full disk is no read-only folder: " << again;
}

}  // namespace
