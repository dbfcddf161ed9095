#pragma once
// The fixture of the long play tests (the month, the story): a fresh writable folder, the calendar held on a
// day the test moves, no server and no store, silent audio, the log captured and the frame meter on. It also
// holds the launches: a new launch of the game on the same folder through the splash to the title, a stretch
// started from a saved folder (its files put in the writable folder and read as the start-up reads them), and
// the folder saved, after the game has let go of it, as the start of a later stretch.
//
// A test derives from it, names its writable folder's tag, seeds the generator in its own SetUp after this
// one's, and lets go of the nodes it holds in forgetNodes(), which runs before every reset of the harness.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameDataLoading.h"
#include "app/SplashScene.h"
#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SharedConstants.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/HarnessTest.h"
#include "kitchen/KitchenLayer.h"
#include "platform/GameSettings.h"
#include "quests/MypadLayer.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/PlayDriver.h"
#include "support/PlayDriverKitchen.h"
#include "support/PlayDriverNews.h"
#include "support/SilentAudioPlayer.h"

namespace test_support {

class PlayFixture : public engine::testing::HarnessTest {
public:
    // Noon on 15 June 2023 (UTC, as the tests run): the calendar of day 1.
    static constexpr int64_t kFirstDayNoon = 1686830400;

    // The folder of saved starting folders a chain of stretches reads: `$<rewriteVariable>` when set (then each
    // stretch also saves the folder it leaves there, for the next one), else the committed ones under the test
    // data (`tests/data/playtest/<chain>`).
    static std::filesystem::path startsFolder(const char* rewriteVariable, const std::string& chain) {
        if (const char* rewrite = std::getenv(rewriteVariable); rewrite && *rewrite) return rewrite;
        const char* data = std::getenv("FORNALIA_TEST_DATA");
        return std::filesystem::path(data ? data : "tests/data") / "playtest" / chain;
    }
    static bool rewriting(const char* rewriteVariable) {
        const char* rewrite = std::getenv(rewriteVariable);
        return rewrite && *rewrite;
    }

protected:
    explicit PlayFixture(std::string folderTag) : folderTag_(std::move(folderTag)) {}

    void SetUp() override {
        HarnessTest::SetUp();
        ASSERT_TRUE(fresh_.begin(folderTag_));
        engine::resetLogOnce();
        setLocalClock([this] { return now_; });
        setServerClockOffset(0);
        unsetenv("FORNALIA_STORE");
        unsetenv("FORNALIA_SERVER_URL");
        platform::GameSettings::getInstance().load();
        AudioManager::getInstance()->setPlayer(std::make_unique<SilentAudioPlayer>());
        log_.start();
        PlayDriver::meter() = {};
        PlayDriver::meter().on = true;
        PlayDriver::meter().label = [] {
            KitchenLayer* kitchen = PlayDriverKitchen::kitchenOnScreen();
            if (kitchen && kitchen->isKitchenOpen()) return std::string("kitchen");
            if (engine::Node* scene = engine::testing::Harness::runningScene())
                for (engine::Node* child : scene->getChildren())
                    if (dynamic_cast<MypadLayer*>(child)) return std::string("tablet");
            return PlayDriver::firstNamedChild();
        };
    }
    void TearDown() override {
        PlayDriver::meter().print();
        PlayDriver::meter() = {};
        forgetNodes();
        engine::testing::Harness::reset();
        log_.stop();
        setLocalClock(nullptr);
        HarnessTest::TearDown();
        fresh_.end();
    }
    // Lets go of every node the test holds (a character, a row): the harness is about to be reset.
    virtual void forgetNodes() {}

    static PlayerProfile* profile() { return PlayerProfile::getInstance(); }

    // The calendar stands at noon of `day`.
    void setCalendarDay(int day) { now_ = kFirstDayNoon + int64_t(day - 1) * 86400; }
    // The calendar moves on one day (each night does).
    void nextCalendarDay() { now_ += 86400; }

    // ---- launches -------------------------------------------------------------------------------------------
    // A new launch on the same folder, as a player who comes back: the saves read as the start-up reads them,
    // the generator seeded, the splash played until the title shows its play button (the first chapter's while
    // it shows, else the newest chapter's). The play button, or null when the title did not open in time.
    engine::Node* launchToTitle(uint32_t seed) {
        forgetNodes();
        engine::testing::Harness::reset();
        engine::FileUtils::getInstance()->setWritablePath(fresh_.path());
        loadSettingsAndSaves();
        AudioManager::getInstance()->setPlayer(std::make_unique<SilentAudioPlayer>());
        setRandomSeed(seed);
        engine::testing::Harness::runScene(SplashScene::createScene());
        const auto playButton = [] {
            engine::Node* first = PlayDriver::shown("chapter1");
            return first ? first : PlayDriverNews::newestChapterButton();
        };
        if (!PlayDriver::waitUntil([&] { return playButton() != nullptr; }, 15.0f)) return nullptr;
        return playButton();
    }
    // The title's start-up popups (a run's first title shows its offers) closed in turn; how many there were.
    static int closeStartUpPopups() {
        int closed = 0;
        for (; closed < 6; ++closed) {
            engine::Node* series = PlayDriver::shown("titlePopups");
            engine::Node* close = series ? PlayDriver::shown("close", series) : nullptr;
            if (!close) break;
            EXPECT_TRUE(PlayDriver::tap(close));
            PlayDriver::pass(0.5f);
        }
        return closed;
    }

    // Puts the files of a saved folder in the writable folder and reads them as the start-up does, the
    // calendar on `day`; false (a failure) when the folder is missing. `rewrite` names the target that writes
    // such folders.
    bool loadSavedFolder(const std::filesystem::path& from, int day, const std::string& rewrite) {
        if (!std::filesystem::is_directory(from)) {
            ADD_FAILURE() << from << " is missing: `" << rewrite << "` writes the stretches' starting folders";
            return false;
        }
        std::filesystem::copy(
            from, fresh_.path(),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        setCalendarDay(day);
        loadSettingsAndSaves();
        EXPECT_EQ(profile()->getDay(), uint32_t(day)) << "the saved folder " << from << " opens on its day";
        return profile()->getDay() == uint32_t(day);
    }
    // Saves the writable folder, after the game has let go of it as a new launch does, as `to`.
    void saveFolderAs(const std::filesystem::path& to) {
        forgetNodes();
        engine::testing::Harness::reset();
        std::filesystem::remove_all(to);
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy(fresh_.path(), to, std::filesystem::copy_options::recursive);
        std::filesystem::remove(to / "game.log");  // the run's log, not a save
    }

    int64_t now_ = kFirstDayNoon;
    CapturedLog log_;
    FreshSingletons fresh_;

private:
    std::string folderTag_;
};

}  // namespace test_support
