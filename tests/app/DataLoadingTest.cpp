// The start-up steps: the settings and the player's files are read by the start-up and in order, never by
// making their singletons; a data archive that cannot be read stops the game with the reader's own message.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>

#include "SettingsDefaults.h"
#include "app/GameDataLoading.h"
#include "core/CSVManager.h"
#include "core/KeyValueStorage.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/RemoteConfigTransport.h"
#include "engine/services/FileUtils.h"
#include "game_manager/GameManagerFixture.h"
#include "platform/GameSettings.h"
#include "support/FreshSingletons.h"

namespace {

class DataLoading : public GameManagerFixture {};

TEST_F(DataLoading, ShippedDataLoadsOnceARun) {
    EXPECT_TRUE(loadGameDataOrExplain());
    // A restart at the splash loads again: nothing is read a second time, so nothing can fail either.
    CSVManager::getInstance()->setTableSource(
        [](const std::string& member, bool) -> CsvRows { throw std::runtime_error("read again: " + member); });
    EXPECT_TRUE(loadGameDataOrExplain());
    EXPECT_FALSE(logged("read again"));
}

TEST_F(DataLoading, AMissingMemberIsExplainedAndStopsTheStart) {
    CSVManager::getInstance()->setTableSource([](const std::string& member, bool) -> CsvRows {
        throw std::runtime_error("Can't unzip file: " + member + " from archive: Dialog/dialogs.bin");
    });
    EXPECT_FALSE(loadGameDataOrExplain());
    // Headless, the message box is written to the log with its caption.
    EXPECT_TRUE(logged("Error"));
    EXPECT_TRUE(logged("Can't unzip file: "));
    EXPECT_TRUE(logged(" from archive: Dialog/dialogs.bin"));
}

// A server stand-in that answers the configuration request at once.
class AnsweringServer : public RemoteConfigTransport {
public:
    void requestConfig(int, AnswerCallback onAnswer) override {
        Answer answer;
        answer.kind = Answer::Kind::Config;
        answer.values["WELCOME"] = engine::Value(std::string("back"));
        answer.serverTime = getServerTime();
        onAnswer(answer);
    }
};

class SettingsAndSaves : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("startup"));
        setLocalClock([] { return int64_t(1614945600); });
        setServerClockOffset(0);
    }
    void TearDown() override {
        fresh_.end();
        setLocalClock(nullptr);
        setServerClockOffset(0);
    }
    // A new run of the game on the same folder: every singleton made afresh.
    void newRun() {
        test_support::resetSingletons();
        engine::FileUtils::getInstance()->setWritablePath(fresh_.path());
    }
    test_support::FreshSingletons fresh_;
};

TEST_F(SettingsAndSaves, AreReadByTheStartUpStepInOrderAndNotWhenMade) {
    // An earlier run: settings with keys of their own, and a profile and a configuration cache written under
    // them, so neither reads back until the settings are loaded.
    std::ofstream(fresh_.path(platform::GameSettings::kFileName)) << "FORNALIA_PROFILE_FILE_KEY=startupFileKey012345\n"
                                                                     "FORNALIA_PROFILE_BODY_KEY=startupBodyKey012345\n"
                                                                     "FORNALIA_CACHE_KEY=startupCacheKey01234\n";
    platform::GameSettings::getInstance().load();
    velmora::KeyValueStorage earlier;
    earlier.setInt("day", 7);
    ASSERT_TRUE(earlier.writeFile(false, fresh_.path("profile.dat")));
    RemoteConfig::getInstance()->setTransport(std::make_unique<AnsweringServer>());
    RemoteConfig::getInstance()->request([](bool) {});

    // Made afresh, nothing reads its file by itself, even once the settings are there.
    newRun();
    EXPECT_EQ(platform::GameSettings::getInstance().cacheKey(), FORNALIA_DEFAULT_CACHE_KEY);
    platform::GameSettings::getInstance().load();
    EXPECT_EQ(PlayerProfile::getInstance()->getDay(), 1u);
    EXPECT_TRUE(RemoteConfig::getInstance()->isEmpty());

    // The start-up step reads them all, the settings first.
    newRun();
    loadSettingsAndSaves();
    EXPECT_EQ(PlayerProfile::getInstance()->getDay(), 7u);
    EXPECT_EQ(getRemoteConfigString("WELCOME"), "back");
}

}  // namespace
