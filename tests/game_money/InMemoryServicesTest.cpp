// The money rules over services of their own: a profile, tables and a remote configuration made apart from the
// game's shared ones, filled from memory with a few rows and handed to the rules by reference. Nothing of the
// shipped game is read, no file is written, and the game's shared instances are never made.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/Price.h"
#include "core/RemoteConfig.h"
#include "game/money/Affordability.h"
#include "game/money/StoreDailyDeals.h"
#include "game/seasons/SeasonCalendar.h"
#include "support/FreshSingletons.h"
#include "support/JudgedZuzuz.h"
#include "support/MemoryTables.h"

namespace {

class InMemoryServices : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("money-memory"));
        // With the clock pinned and no server offset, "today" is always 6/15, which the dates in
        // the tests below are chosen around.
        setLocalClock([] { return int64_t(1686830400); });  // noon on 15 June 2023
        setServerClockOffset(0);
    }
    void TearDown() override {
        // The clock is set outside the fixture and would outlast it, so it is put back for the
        // tests that follow.
        setLocalClock(nullptr);
        fresh_.end();
    }

    test_support::FreshSingletons fresh_;
};

TEST_F(InMemoryServices, AProfileOfItsOwnPaysAndRefreshesTheStoreInMemory) {
    PlayerProfile::Separate profile = PlayerProfile::makeSeparate();
    profile->useMemoryStorage();
    profile->setFunds(1000);
    profile->setGems(5);

    const Affordability wallet(*profile);
    // The limit is inclusive: exactly 1000 can be paid from 1000, and 1001 cannot. The gems follow
    // the same rule at 5 and 6.
    EXPECT_TRUE(wallet.canAffordFunds(Price{{Price::kFunds, 1000}}));
    EXPECT_FALSE(wallet.canAffordFunds(Price{{Price::kFunds, 1001}}));
    EXPECT_TRUE(wallet.hasEnoughGems(5));
    EXPECT_FALSE(wallet.hasEnoughGems(6));

    // The free funds are marked as taken and the last refresh as yesterday's, so the refresh has a
    // new day to act on.
    profile->setBool("has_got_iap_shop_free_funds_today", true, false);
    profile->setLastStoreRefreshedDate("6/14");
    StoreDailyDeals(*profile).refresh();
    EXPECT_EQ(profile->getLastStoreRefreshedDate(), formatMonthDay(getServerTime()));
    EXPECT_FALSE(profile->getBool("has_got_iap_shop_free_funds_today", true)) << "the day's free funds again";

    // Both saves report false, and the folder is then checked as well, since a return value alone
    // would not prove that nothing was written.
    EXPECT_FALSE(profile->save()) << "a profile in memory is never written";
    EXPECT_FALSE(profile->saveCopyAs("profile.dat.bak"));
    EXPECT_FALSE(std::filesystem::exists(fresh_.path("profile.dat")));
    EXPECT_FALSE(std::filesystem::exists(fresh_.path("profile.dat.bak")));
    EXPECT_EQ(PlayerProfile::getExistingInstance(), nullptr) << "the game's own profile is left alone";
}

TEST_F(InMemoryServices, TablesAndAConfigurationOfTheirOwnReadAFewRows) {
    CSVManager::Separate tables = CSVManager::makeSeparate();
    test_support::MemoryTables rows;
    rows.members["scoreReference.csv"] = test_support::kHandScoreTable;
    // The source has to be set before loadScoreReference, which reads its rows through it.
    tables->setTableSource(rows.source());
    tables->setLanguageCodeSource([] { return std::string("en"); });
    tables->loadScoreReference();
    EXPECT_EQ(tables->getScoreReference().size(), 7u);
    EXPECT_EQ(CSVManager::getExistingInstance(), nullptr);

    RemoteConfig::Separate config = RemoteConfig::makeSeparate();
    // Asked before any values are given, so the later answer can only come from useValues.
    EXPECT_FALSE(SeasonCalendar(*config).isSummer23Active()) << "no configuration yet";
    // 15 June lies inside 6/1 to 6/30, so summer is on; no winter keys are given, and winter stays
    // off.
    config->useValues({{"SUMMER_23_ENABLED", engine::Value(true)},
                       {"SUMMER_23_START_DATE", engine::Value(std::string("6/1"))},
                       {"SUMMER_23_END_DATE", engine::Value(std::string("6/30"))}});
    EXPECT_TRUE(SeasonCalendar(*config).isSummer23Active());
    EXPECT_FALSE(SeasonCalendar(*config).isWinter22Active());
    EXPECT_EQ(RemoteConfig::getExistingInstance(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(fresh_.path(RemoteConfig::kCacheFileName))) << "no cache written";
}

}  // namespace
