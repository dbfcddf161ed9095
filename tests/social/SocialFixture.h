#pragma once
// The social suite's fixture: fresh singletons in a temporary folder, the clock fixed at noon of a known day,
// the shared generator seeded, the shipped avatar and line tables read, and the local friends' table served
// from a text the test writes (or the shipped one from the data archive).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SharedConstants.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "game/social/SocialLocalManager.h"
#include "support/FreshSingletons.h"
#include "support/MemoryTables.h"
#include "support/RunningSceneTest.h"

namespace social_test {

// Noon on 15 June 2023, UTC.
constexpr int64_t kNoon = 1686830400;
constexpr const char* kFriendsHeader = "id#name#kind#avatar#friends#shop\n";

// What every social test starts from, after the singletons were made fresh.
class SocialWorld {
protected:
    void startWorld() {
        now_ = kNoon;
        setLocalClock([this] { return now_; });
        setServerClockOffset(0);
        setRandomSeed(20230615);
        PlayerProfile::getInstance()->load();
        CSVManager* tables = CSVManager::getInstance();
        tables->loadAvatarComponents();
        tables->loadAvatarColors();
        tables->loadLineTables();
        SocialLocalManager::getInstance()->setTableSource(friends_.source());
    }

    // Serves `rows` (after the header) as the local friends' table and loads it.
    void loadFriends(const std::string& rows) {
        friends_.members["socialLocalNPCs.csv"] = kFriendsHeader + rows;
        SocialLocalManager::getInstance()->loadNPCs();
    }
    // The table the game ships, from the data archive.
    void loadShippedFriends() {
        SocialLocalManager::getInstance()->setTableSource(nullptr);
        SocialLocalManager::getInstance()->loadNPCs();
    }

    static PlayerProfile* profile() { return PlayerProfile::getInstance(); }
    static SocialLocalManager* friends() { return SocialLocalManager::getInstance(); }

    int64_t now_ = kNoon;
    test_support::MemoryTables friends_;
};

// The plain rules' tests.
class SocialRulesTest : public ::testing::Test, public SocialWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("social"));
        startWorld();
    }
    void TearDown() override {
        // Figures let go in the test release their sheets before the game-state manager goes.
        engine::AutoreleasePool::current().drain();
        fresh_.end();
        setLocalClock(nullptr);
    }
    test_support::FreshSingletons fresh_;
};

// The widgets' tests: the same world with the engine running an empty scene.
class SocialSceneTest : public test_support::RunningSceneTest, public SocialWorld {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(fresh_.begin("social-scene"));
        startWorld();
        GameManager::getInstance()->readSpriteSheetTable();
    }
    void TearDown() override {
        engine::testing::Harness::reset();
        fresh_.end();
        setLocalClock(nullptr);
        RunningSceneTest::TearDown();
    }
    test_support::FreshSingletons fresh_;
};

}  // namespace social_test
