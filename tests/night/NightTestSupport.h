#pragma once
// The night tests' set-up: fresh singletons in a temporary folder, a fixed clock, the profile loaded and the
// game rules ready, silent sound. NightTest runs night scenes (openNight() returns the layer) and finds what
// the player sees by node name; NightRulesTest is the same game without a scene, for the night's rules.
#include <gtest/gtest.h>

#include <string>

#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/loading/GameDataLoad.h"
#include "night/NightLayer.h"
#include "support/FreshSingletons.h"
#include "support/NodeBounds.h"
#include "support/RunningSceneTest.h"
#include "support/SilentAudioPlayer.h"
#include "support/WiredLayers.h"

namespace night_test {

using engine::testing::Harness;

// Plays nothing; ids count up so that music can be stopped.
using QuietPlayer = test_support::SilentAudioPlayer;

// Noon on 15 June 2023 (UTC, as the tests run).
constexpr int64_t kNightTestNoon = 1686830400;

// A day with an entry on every line of the receipt: income, tips, every kind of expense and two supplies.
inline DayReceipt busyDay() {
    DayReceipt busy;
    busy.revenue = 1000;
    busy.otherIncome = 250;
    busy.tips = 300;
    busy.theftLoss = 200;
    busy.infestationFine = 100;
    busy.investments = 400;
    busy.salaries = 150;
    busy.refunds = 50;
    busy.supplyCosts = {{3, 120}, {30, 80}};
    return busy;
}

// The game as the night finds it: a loaded profile and the game rules, the clock at noon.
inline void startTheGame() {
    engine::resetLogOnce();
    setLocalClock([] { return kNightTestNoon; });
    setServerClockOffset(0);
    PlayerProfile::getInstance()->load();
    GameDataLoad::getInstance()->load();
    AudioManager::getInstance()->setPlayer(std::make_unique<QuietPlayer>());
}

class NightRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("night-rules"));
        startTheGame();
    }
    void TearDown() override {
        fresh_.end();
        setLocalClock(nullptr);
        // No frame runs here, so what the rules autoreleased is released now.
        engine::AutoreleasePool::current().drain();
    }

    static PlayerProfile* profile() { return PlayerProfile::getInstance(); }

    test_support::FreshSingletons fresh_;
};

class NightTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(fresh_.begin("night"));
        startTheGame();
    }
    void TearDown() override {
        Harness::reset();
        fresh_.end();
        setLocalClock(nullptr);
        RunningSceneTest::TearDown();
    }

    static PlayerProfile* profile() { return PlayerProfile::getInstance(); }

    // A day played up to its end: the counter moved on to `nextDay` and the day's snapshot written at its
    // start (with the funds it began with), then the day's provisional session.
    void endDayOn(uint32_t nextDay, int32_t startFunds) {
        profile()->setDay(nextDay - 1);
        profile()->setFunds(startFunds);
        profile()->save();
        profile()->saveCopyAs("last_day.dat");
        profile()->beginProvisionalSession();
        profile()->setDay(nextDay);
    }

    NightLayer* openNight(const DayReceipt& receipt, int32_t flags, const std::string& tab = "TOPPINGS") {
        Harness::runScene(NightLayer::createScene(receipt, flags, tab));
        stepFrames(1);
        return dynamic_cast<NightLayer*>(Harness::findByName("night"));
    }

    // Long enough for every receipt line to show.
    void playReceipt() { step(6.0f); }

    // The first node called `name` in the running scene, as a T; nullptr for none.
    template <class T = engine::Node>
    static T* named(const std::string& name) {
        return dynamic_cast<T*>(Harness::findByName(name));
    }
    template <class T = engine::Node>
    static T* named(engine::Node* root, const std::string& name) {
        return root ? dynamic_cast<T*>(Harness::findByName(root, name)) : nullptr;
    }

    static bool showing(engine::Node* node) { return test_support::shownOnScreen(node); }
    static bool showing(const std::string& name) { return showing(Harness::findByName(name)); }

    // Taps the middle of the node called `name` as the player would, only while it shows; false otherwise.
    bool click(const std::string& name) {
        engine::Node* node = Harness::findByName(name);
        if (!showing(node)) return false;
        input().tapNode(node);
        stepFrames(1);
        return true;
    }

    test_support::FreshSingletons fresh_;
};

}  // namespace night_test
