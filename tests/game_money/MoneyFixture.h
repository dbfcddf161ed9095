#pragma once
// The money rules' tests: a fresh game at noon on 15 June 2023 over the shipped tables, in a temporary folder,
// except for the small score table of support/JudgedZuzuz.h and a relationship table with one friend's bonus,
// so every tip and refund can be worked out by hand; the shared generator seeded. No scene is built.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SharedConstants.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "game/loading/GameDataLoad.h"
#include "support/FreshSingletons.h"
#include "support/JudgedZuzuz.h"
#include "support/MemoryTables.h"

namespace money_test {

class MoneyTest : public ::testing::Test {
protected:
    // A friend of 50 points tips 10 percent more; nobody else gets a bonus.
    static constexpr int32_t kFriendPoints = 50;
    static constexpr const char* kRelationshipTable =
        "points#extra_tip_percent#patience_bonus_percent\n"
        "0#0#0\n"
        "50#10#0\n";

    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("money"));
        engine::resetLogOnce();
        setLocalClock([] { return int64_t(1686830400); });
        setServerClockOffset(0);
        profile = PlayerProfile::getInstance();
        profile->load();
        profile->setCurrentLanguage("en");
        manager = GameManager::getInstance();
        ASSERT_NO_THROW(GameDataLoad::getInstance()->load());
        tables_.members["scoreReference.csv"] = test_support::kHandScoreTable;
        tables_.members["relationshipReference.csv"] = kRelationshipTable;
        CSVManager* csv = CSVManager::getInstance();
        csv->setTableSource(tables_.source());
        csv->loadScoreReference();
        csv->loadRelationshipReference();
        csv->setTableSource({});
        setRandomSeed(20230615);
    }
    void TearDown() override {
        fresh_.end();
        setLocalClock(nullptr);
    }

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;

private:
    test_support::FreshSingletons fresh_;
    test_support::MemoryTables tables_;
};

}  // namespace money_test
