#pragma once
// The night tests' set-up: fresh singletons in a temporary folder, a fixed clock, the profile loaded and the
// game rules ready, silent sound. openNight() runs a night scene and returns its layer.
#include <gtest/gtest.h>

#include <string>

#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "night/NightLayer.h"
#include "support/SilentAudioPlayer.h"
#include "support/FreshSingletons.h"
#include "support/RunningSceneTest.h"
#include "support/WiredLayers.h"

namespace night_test {

using engine::testing::Harness;

// Plays nothing; ids count up so that music can be stopped.
using QuietPlayer = test_support::SilentAudioPlayer;

// Noon on 15 June 2023 (UTC, as the tests run).
constexpr int64_t kNightTestNoon = 1686830400;

class NightTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(fresh_.begin("night"));
        engine::resetLogOnce();
        setLocalClock([] { return kNightTestNoon; });
        setServerClockOffset(0);
        PlayerProfile::getInstance()->load();
        GameManager::getInstance()->init();
        AudioManager::getInstance()->setPlayer(std::make_unique<QuietPlayer>());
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

    static bool showing(const std::string& name) {
        engine::Node* node = Harness::findByName(name);
        if (!node) return false;
        for (engine::Node* at = node; at; at = at->getParent())
            if (!at->isVisible()) return false;
        return true;
    }

    test_support::FreshSingletons fresh_;
};

}  // namespace night_test
