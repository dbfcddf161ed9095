#pragma once
// The start and end of a counter-scene test's game: a fresh game at noon on 15 June 2023 (UTC) over the shipped
// tables, in English, its profile read from the test's home folder; at the end the harness reset and every game
// singleton gone, the clock back to the real one. Fixtures call them between their own folder and extras;
// FreshCounterRules is the fixture of a plain suite over the same game, without a scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/loading/GameDataLoad.h"
#include "support/FreshSingletons.h"

namespace test_support {

inline void openFreshGame() {
    engine::resetLogOnce();
    setLocalClock([] { return int64_t(1686830400); });
    setServerClockOffset(0);
    RemoteConfig::destroyInstance();
    PlayerProfile::destroyInstance();
    GameManager::destroyInstance();
    CSVManager::destroyInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->load();
    profile->setCurrentLanguage("en");
    GameDataLoad::getInstance()->load();
}

inline void closeFreshGame() {
    engine::testing::Harness::reset();
    GameManager::destroyInstance();
    CSVManager::destroyInstance();
    PlayerProfile::destroyInstance();
    RemoteConfig::destroyInstance();
    setLocalClock(nullptr);
}

// A plain suite over the fresh game: the game's rules with the shipped tables and no scene, in a writable folder
// of its own named after `tag`.
class FreshCounterRules : public ::testing::Test {
protected:
    explicit FreshCounterRules(std::string tag) : tag_(std::move(tag)) {}
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin(tag_));
        ASSERT_NO_THROW(openFreshGame());
        profile = PlayerProfile::getInstance();
    }
    void TearDown() override {
        closeFreshGame();
        fresh_.end();
    }

    PlayerProfile* profile = nullptr;

private:
    std::string tag_;
    FreshSingletons fresh_;
};

}  // namespace test_support
