// The development start scenes that make up a profile of their own (another day, funds, what is owned) run it in
// memory: whatever the scene saves afterwards, the player's "profile.dat" and its backup stay as they were. The
// start scenes over the player's own profile keep saving it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/StartScene.h"
#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/FrameStats.h"
#include "engine/testing/Harness.h"
#include "support/FreshCounterGame.h"
#include "support/RunningSceneTest.h"
#include "support/ScopedEnv.h"
#include "support/SilentAudioPlayer.h"
#include "support/TempWritableFolder.h"

namespace {

using engine::testing::Harness;

class SeededStartScene : public test_support::RunningSceneTest {
protected:
    void TearDown() override {
        RunningSceneTest::TearDown();
        folder_.remove();
    }
    static std::vector<uint8_t> fileBytes(const std::string& name) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        return files->getDataFromFile(files->getWritablePath() + name);
    }

    test_support::TempWritableFolder folder_;
};

TEST_F(SeededStartScene, AMadeUpProfileNeverReachesThePlayersFiles) {
    struct Row {
        const char* scene;
        bool playersProfile;  // the scene runs on the player's own profile, which it may save
    };
    const Row rows[] = {
        {"garden_shop", false},  {"shop_decor", false}, {"decor_items", false},
        {"achievements", false}, {"timeline", false},   {"pause_menu", false},
        {"shop", true},          {"counter", true},     {"investigation", false},
    };
    constexpr uint32_t kPlayersDay = 3;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scene);
        // A folder of its own for each scene: the game's end drops the engine's file access with the rest.
        ASSERT_TRUE(folder_.create("seededstart"));
        test_support::ScopedEnv start("FORNALIA_START_SCENE", row.scene);
        test_support::openFreshGame();
        AudioManager::getInstance()->setPlayer(std::make_unique<test_support::SilentAudioPlayer>());
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->setDay(kPlayersDay);
        ASSERT_TRUE(profile->save());
        ASSERT_TRUE(profile->saveCopyAs("profile.dat.bak"));
        const std::vector<uint8_t> saved = fileBytes("profile.dat");
        const std::vector<uint8_t> backup = fileBytes("profile.dat.bak");

        Harness::runScene(makeStartScene());
        Harness::step(1.0f);
        // What a purchase or the end of a day writes: the profile, and a permanent gift's backup.
        const uint32_t dayShown = profile->getDay();
        profile->save();
        profile->addGemsPermanently(1);

        if (row.playersProfile) {
            EXPECT_TRUE(fileBytes("profile.dat.bak") != backup) << "the player's own profile is saved";
        } else {
            EXPECT_TRUE(fileBytes("profile.dat") == saved) << "profile.dat is as the player left it";
            EXPECT_TRUE(fileBytes("profile.dat.bak") == backup) << "and so is its backup";
            EXPECT_NE(dayShown, kPlayersDay) << "the scene shows a day of its own";
            // The next start of the game reads the player's day.
            PlayerProfile::destroyInstance();
            PlayerProfile* again = PlayerProfile::getInstance();
            again->load();
            EXPECT_EQ(again->getDay(), kPlayersDay);
        }
        test_support::closeFreshGame();
    }
}

// The frame readout names what each frame showed; these start scenes and the popups over them used to go unnamed,
// their frames counted for no one.
TEST_F(SeededStartScene, TheKitchenTheGardenAndThePopupsOverThemAreNamedInTheFrameReadout) {
    struct Row {
        const char* scene;
        std::string label;
        float seconds = 1.0f;
    };
    const Row rows[] = {{"kitchen", "kitchen"},
                        {"garden", "garden"},
                        {"settings", "/settings"},
                        {"promo_code", "/settings/promoCode", 2.0f},
                        {"inbox", "/eventNotificationView", 2.0f},
                        {"time_attack", "night/recurringEventPopup", 2.0f},
                        {"tablet", "tablet", 3.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scene);
        ASSERT_TRUE(folder_.create("namedstart"));
        test_support::ScopedEnv start("FORNALIA_START_SCENE", row.scene);
        test_support::openFreshGame();
        AudioManager::getInstance()->setPlayer(std::make_unique<test_support::SilentAudioPlayer>());
        // Each run of the game starts with no view named; the rows share this process.
        engine::FrameStats::setView("");
        Harness::runScene(makeStartScene());
        Harness::step(row.seconds);
        const std::string label = engine::FrameStats::labelOf(engine::Director::getInstance()->getRunningScene());
        if (row.label.front() == '/') {
            ASSERT_GT(label.size(), row.label.size()) << label;
            EXPECT_EQ(label.substr(label.size() - row.label.size()), row.label) << "a view over the title: " << label;
        } else {
            EXPECT_EQ(label, row.label);
        }
        test_support::closeFreshGame();
    }
}

}  // namespace
