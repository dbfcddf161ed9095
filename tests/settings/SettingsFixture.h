#pragma once
// The settings tests' set-up: a running empty scene, a temporary writable folder, a fixed clock, the settings
// and the profile loaded as the start-up loads them, the game's tables and rules ready, silent sound, and a
// grown-up player on day 12 with the music at 0.7 and no server session.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/services/UserDefault.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerConnection.h"
#include "game/loading/GameDataLoad.h"
#include "platform/GameSettings.h"
#include "support/RunningSceneTest.h"
#include "support/SilentAudioPlayer.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"
#include "ui/PopupView.h"

namespace settings_test {

// Noon on 15 June 2023 (UTC, as the tests run).
constexpr int64_t kNoon = 1686830400;

class SettingsTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("settings"));
        setLocalClock([] { return kNoon; });
        setServerClockOffset(0);
        for (const char* name : {"FORNALIA_SERVER_URL", "FORNALIA_STORE"}) unsetenv(name);
        platform::GameSettings::getInstance().load();
        PlayerProfile::getInstance()->load();
        GameDataLoad::getInstance()->load();
        AudioManager::getInstance()->setPlayer(std::make_unique<test_support::SilentAudioPlayer>());
        ServerAPI::getInstance()->clearAccount();
        ServerAPI::getInstance()->setRemoteProfileSummary(nullptr);
        setAge(30);
        profile()->setDay(12);
        profile()->setMusicVolume(0.7f);
        AudioManager::getInstance()->setMusicVolume(0.7f);
    }
    void TearDown() override {
        engine::testing::Harness::reset();
        ServerConnection::getInstance()->setExchange(nullptr);
        ServerAPI::getInstance()->clearAccount();
        for (const char* name : {"FORNALIA_SERVER_URL", "FORNALIA_STORE"}) unsetenv(name);
        platform::GameSettings::getInstance().load();
        setLocalClock(nullptr);
        RunningSceneTest::TearDown();
    }

    static PlayerProfile* profile() { return PlayerProfile::getInstance(); }
    static void setAge(int age) { profile()->setPlayerBirthDate(int32_t(kNoon - (age * 365LL + 30) * 86400LL)); }
    static void giveSession() {
        engine::UserDefault::getInstance()->setStringForKey(ServerAPI::kSessionDefaultKey, "session-for-tests");
    }

    // Adds a popup to the running scene and lets it settle.
    template <class T>
    T* show(T* popup) {
        if (!popup) return nullptr;
        scene_->addChild(popup, 1000);
        engine::testing::Harness::step(0.3f);
        return popup;
    }
    template <class T>
    static T* found(const std::string& name) {
        return dynamic_cast<T*>(engine::testing::Harness::findByName(name));
    }
    static std::string textOf(const std::string& name) {
        auto* label = found<engine::Label>(name);
        return label ? label->getString() : std::string("<no " + name + ">");
    }
    // The toast's text, or "" when none shows.
    static std::string toast() {
        FloatingTextLayer* shared = FloatingTextLayer::getShared();
        return shared && shared->getLabel() ? shared->getLabel()->getString() : std::string();
    }
    void tapName(const std::string& name) {
        engine::Node* node = engine::testing::Harness::findByName(name);
        ASSERT_NE(node, nullptr) << name;
        ASSERT_TRUE(input().tapNode(node)) << name;
        engine::testing::Harness::step(0.4f);
    }
    void pressEscape() {
        input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
        engine::testing::Harness::step(0.4f);
    }

    test_support::TempWritableFolder folder_;
};

}  // namespace settings_test
