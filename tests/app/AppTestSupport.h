#pragma once
// Shared set-up of the start-up tests: the harness with an empty running scene, a temporary writable folder,
// a fixed calendar clock, the player profile loaded as the launch loads it, a silent audio player, and a
// fake server that answers what a test sets (no answer by default).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/services/UserDefault.h"
#include "platform/GameSettings.h"
#include "support/SilentAudioPlayer.h"
#include "support/CapturedLog.h"
#include "support/ServerExchange.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"

namespace app_test {

// Plays nothing; ids count up so that music can be stopped.
using SilentAudioPlayer = test_support::SilentAudioPlayer;

// Noon on 15 June 2023 (UTC, as the tests run).
constexpr int64_t kNoon = 1686830400;

class StartUpTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("startup"));
        engine::resetLogOnce();
        now_ = kNoon;
        setLocalClock([this] { return now_; });
        setServerClockOffset(0);
        unsetenv("FORNALIA_STORE");
        platform::GameSettings::getInstance().load();
        PlayerProfile::getInstance()->load();
        AudioManager::getInstance()->setPlayer(std::make_unique<SilentAudioPlayer>());
        server_ = test_support::ServerExchange::install();
        log_.start();
    }
    void TearDown() override {
        engine::testing::Harness::reset();
        log_.stop();
        unsetenv("FORNALIA_STORE");
        setLocalClock(nullptr);
        RunningSceneTest::TearDown();
    }

    // Switches the store client off (as when the store application is closed).
    static void switchStoreOff() {
        setenv("FORNALIA_STORE", "off", 1);
        platform::GameSettings::getInstance().load();
    }
    static void storeSession(const std::string& session) {
        engine::UserDefault::getInstance()->setStringForKey("session", session);
    }

    int64_t now_ = kNoon;
    test_support::TempWritableFolder folder_;
    std::shared_ptr<test_support::ServerExchange::State> server_;
    test_support::CapturedLog log_;
};

}  // namespace app_test
