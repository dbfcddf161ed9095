// The pizza pass: reading its table, which configured season is current, the truffle switch, waiting rewards,
// bulk truffle, and the named conditions that look seasons up.
#include "core/PlayerProfile.h"
#include "quests/DailyQuestsFixture.h"
#include "game/ToppingStock.h"

namespace {

using daily_test::DailyQuestsTest;

// A season takes two rows with the same id: the free track, then the chef track. The free row
// gives id, topping, number, content key and level count, then threshold, kind, id and amount for
// each level. The chef row gives its rewards from the sixth field on.
TEST_F(DailyQuestsTest, PassTableRowsPairUpAndShortRowsReadEmpty) {
    tables.members["zuzuzPass.csv"] =
        "header\n"
        "first#tr#4#key#2#100#OTHER#FUNDS#500#150#TOPPING#tr\n"  // level 1 stops before its amount
        "first#x#x#x#x#999#DECOR\n"                              // chef row: thresholds are the free track's
        "#a comment line#\n"
        "later#ol#x\n"  // no level count: no levels
        "later#ol\n"
        "first#tr#5#key2#1#120#OTHER#GEMS#1\n"  // the same id again replaces the first
        "first##\n";
    CSVManager::getInstance()->loadZuzuzPass();
    std::map<std::string, ZuzuzPassSeason> seasons = CSVManager::getInstance()->getZuzuzPassSeasons();
    // The comment line makes no season and the repeated id shares one entry, leaving "first" and
    // "later". The "x" in the number column of "later" reads as 0.
    ASSERT_EQ(seasons.size(), 2u);
    EXPECT_EQ(seasons["later"].levelCount, 0);
    EXPECT_EQ(seasons["later"].number, 0);
    const ZuzuzPassSeason& first = seasons["first"];
    EXPECT_EQ(first.number, 5);
    EXPECT_EQ(first.contentKey, "key2");
    // The second "first" pair replaces the earlier one entirely, down to its single level. Its
    // chef row is nearly empty but still yields one level, with the free track's threshold of 120
    // and no reward kind.
    ASSERT_EQ(first.chefLevels.size(), 1u);
    EXPECT_EQ(first.chefLevels[0].threshold, 120);
    EXPECT_EQ(first.chefLevels[0].kind, "");

    tables.members["zuzuzPass.csv"] = std::string("header\n") +
                                      "first#tr#4#key#2#100#OTHER#FUNDS#500#150#TOPPING#tr\n"
                                      "first#x#x#x#x#999#DECOR\n";
    // Loading again replaces the seasons read before, so this pair is seen without the later
    // duplicate.
    CSVManager::getInstance()->loadZuzuzPass();
    const ZuzuzPassSeason one = CSVManager::getInstance()->getZuzuzPassSeasons()["first"];
    ASSERT_EQ(one.freeLevels.size(), 2u);
    EXPECT_EQ(one.freeLevels[1].threshold, 150);
    EXPECT_EQ(one.freeLevels[1].id, "tr");
    // The row ends after "tr", so the missing amount reads as 0 and the level itself is kept.
    EXPECT_EQ(one.freeLevels[1].amount, 0);
    ASSERT_EQ(one.chefLevels.size(), 2u);
    // The 999 in the chef row is ignored in favour of 100, and the second chef level exists with
    // threshold 150 though the row has nothing for it.
    EXPECT_EQ(one.chefLevels[0].threshold, 100);
    EXPECT_EQ(one.chefLevels[0].kind, "DECOR");
    EXPECT_EQ(one.chefLevels[1].threshold, 150);
    EXPECT_EQ(one.chefLevels[1].kind, "");
}

TEST_F(DailyQuestsTest, TheConfigurationPicksTheCurrentSeason) {
    struct Case {
        const char* what;
        engine::ValueMap config;
        std::vector<std::string> listed;
        std::string current;
        bool truffleActive;
    };
    // Builds the settings for one numbered slot. A disabled season has no _ENABLED key at all, so
    // "switched off" tests a missing key and not a false one.
    auto season = [](int n, const std::string& id, const char* start, const char* end, bool enabled = true) {
        const std::string prefix = "ZUZUZ_PASS_" + std::to_string(n);
        engine::ValueMap values;
        values[prefix + "_ID"] = engine::Value(id);
        values[prefix + "_START_DATE"] = engine::Value(std::string(start));
        values[prefix + "_END_DATE"] = engine::Value(std::string(end));
        if (enabled) values[prefix + "_ENABLED"] = engine::Value(true);
        return values;
    };
    // insert() keeps the existing value when a key repeats, but the slot number in each prefix
    // keeps the two sets apart.
    auto both = [](engine::ValueMap a, const engine::ValueMap& b) {
        a.insert(b.begin(), b.end());
        return a;
    };
    // Today is 15 June.
    const std::vector<Case> cases = {
        {"both running: the second wins",
         both(season(1, "truffle01", "6/1", "7/1"), season(2, "olive02", "6/1", "7/1")),
         {"truffle01", "olive02"},
         "olive02",
         false},
        {"the first unknown",
         both(season(1, "nothing", "6/1", "7/1"), season(2, "truffle01", "6/1", "7/1")),
         {"truffle01"},
         "truffle01",
         true},
        {"starts today", season(1, "truffle01", "6/15", "7/1"), {"truffle01"}, "truffle01", true},
        {"ends today", season(1, "truffle01", "6/1", "6/15"), {"truffle01"}, "", false},
        {"switched off", season(1, "truffle01", "6/1", "7/1", false), {"truffle01"}, "", false},
        {"no dates", season(1, "truffle01", "", ""), {"truffle01"}, "", false},
        {"nothing configured", {}, {}, "", false},
    };
    // The cases share one pass object, so each loadSeasons() must drop what the previous case
    // left; the last case, with nothing configured, expects an empty list.
    for (const Case& c : cases) {
        setRemoteConfig(c.config);
        pass->loadSeasons();
        std::vector<std::string> listed;
        // Being listed only takes an id found in the pass table: seasons that are over, disabled
        // or undated are still listed, while "nothing" is dropped. Being current also takes the
        // switch and the dates, where the start day counts and the end day does not.
        for (const ZuzuzPassSeason& s : pass->getSeasons()) listed.push_back(s.id);
        EXPECT_EQ(listed, c.listed) << c.what;
        EXPECT_EQ(pass->getCurrentSeason().id, c.current) << c.what;
        EXPECT_EQ(pass->isTruffleSeasonActive(), c.truffleActive) << c.what;
    }
    // Each season that was current switched its content on, and nothing switches it off.
    EXPECT_TRUE(profile->isStoryContentLocked("truffle_content"));
    // This call answers true once the content is switched on, whatever its name suggests. olive02
    // was current in the first case only, and its content is still on six cases later.
    EXPECT_TRUE(profile->isStoryContentLocked("olive_content"));
}

// The dates carry no year, so a start of 12/20 with an end of 1/10 has to be read as a window that
// wraps round the new year; 5 January falls inside it.
TEST_F(DailyQuestsTest, AWindowOverNewYearAndTheDayTheSeasonEnds) {
    setNow(conditions_test::conditionsLocalTime(2024, 1, 5));
    configurePass("truffle01", "", "12/20", "1/10");
    EXPECT_TRUE(pass->isTruffleSeasonActive());
    // The season stays selected, but the switch follows the calendar.
    setNow(conditions_test::conditionsLocalTime(2024, 1, 10, 0));
    // Midnight at the start of 10 January is already outside, because the end day is excluded.
    // Only the clock has moved and no seasons were reloaded, so code that needs a running season
    // should ask for the switch and not just for the current season.
    EXPECT_EQ(pass->getCurrentSeason().id, "truffle01");
    EXPECT_FALSE(pass->isTruffleSeasonActive());
    EXPECT_FALSE(pass->hasClaimableReward());
}

TEST_F(DailyQuestsTest, ARewardWaitsOnAReachedLevelNotClaimedOnBothTracks) {
    struct Case {
        const char* what;
        int32_t tokens;
        std::vector<bool> free;
        std::vector<bool> chef;
        bool claimable;
    };
    // An empty list means nothing has been claimed. With level 0 claimed on both tracks, 49 tokens
    // leave nothing waiting and 50 reach level 1. One unclaimed track on a reached level is
    // enough, whichever track it is.
    const std::vector<Case> cases = {
        {"the bonus reaches level 0", 0, {}, {}, true},
        {"level 0 claimed on both tracks", 49, {true}, {true}, false},
        {"level 1 reached", 50, {true}, {true}, true},
        {"chef track open", 0, {true}, {false}, true},
        {"free track open", 0, {false}, {true}, true},
        {"everything claimed", 100000, {true, true, true}, {true, true, true}, false},
    };
    configurePass("truffle01");
    for (const Case& c : cases) {
        profile->setZuzuzPassTokens(c.tokens);
        // The first argument picks the track, false for free and true for chef; the second is the
        // number of levels.
        profile->setZuzuzPassClaimed(false, 3, c.free);
        profile->setZuzuzPassClaimed(true, 3, c.chef);
        EXPECT_EQ(pass->hasClaimableReward(), c.claimable) << c.what;
    }
    // Only the truffle season has rewards waiting.
    profile->setZuzuzPassTokens(0);
    // The last case left everything claimed, so the free track is reopened. Level 0 would then be
    // waiting in the truffle season, which leaves the change of season as the reason for the
    // refusal below.
    profile->setZuzuzPassClaimed(false, 3, {});
    configurePass("olive02");
    EXPECT_EQ(pass->getCurrentSeason().id, "olive02");
    EXPECT_FALSE(pass->hasClaimableReward());
}

// Owning truffle is enough by itself. Otherwise it takes the season, day 7 or later, and either
// some stock or the pass's content reward: day 6 fails with both, and day 7 passes with either
// one.
TEST_F(DailyQuestsTest, BulkTruffleNeedsOwnershipOrTheSeasonFromDaySeven) {
    tables.members["toppings.csv"] = std::string(conditions_test::kConditionToppings) +
                                     "TRUFFLE#tr#FUNGI#i#0.5#0.5###4#20###0#false#false#false#false#6#9#fungi#\n";
    manager->setTableSource(tables.source());
    manager->loadToppings("toppings.csv");
    // The cases address truffle by its fixed id, so the test stops here if the added row did not
    // land on that id.
    ASSERT_EQ(manager->getToppingById(ToppingInfo::kTruffle).code, "tr");
    struct Case {
        const char* what;
        bool season;
        uint32_t day;
        int32_t stock;
        bool contentUnlocked;
        bool owned;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"owned, no season", false, 1, 0, false, true, true},
        {"no season", false, 9, 5, true, false, false},
        {"season, day 6", true, 6, 5, true, false, false},
        {"season, in stock", true, 7, 5, false, false, true},
        {"season, none in stock", true, 7, 0, false, false, false},
        {"season, the pass's content reward", true, 7, 0, true, false, true},
    };
    // Every case sets all five inputs, so nothing carries over from the one before.
    for (const Case& c : cases) {
        if (c.season) configurePass("truffle01");
        else configurePass("");
        profile->setDay(c.day);
        ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), ToppingInfo::kTruffle, c.stock);
        // Passing true grants the reward here, and the key ends in the topping's code, not its
        // profile name.
        profile->setStoryContentLocked("can_bulk_purchase_topping_tr", c.contentUnlocked);
        profile->setHasTopping("TRUFFLE", c.owned, WriteMode::Active);
        EXPECT_EQ(pass->canBulkPurchaseTopping(ToppingInfo::kTruffle), c.allowed) << c.what;
    }
    // A season of another topping does not sell truffle in bulk.
    tables.members["zuzuzPass.csv"] = "h\ntruffle01#ol#1#k#0\ntruffle01\n";
    // The table is reloaded before the pass is configured, so that the pass picks up the changed
    // season. The last case left day 7, no stock and the content reward granted, which was allowed
    // while the season's topping was tr.
    CSVManager::getInstance()->loadZuzuzPass();
    configurePass("truffle01");
    // The switch goes by the season's id, so it stays on although the topping is now ol; the bulk
    // rule has to look at the topping itself.
    ASSERT_TRUE(pass->isTruffleSeasonActive());
    EXPECT_FALSE(pass->canBulkPurchaseTopping(ToppingInfo::kTruffle));
}

// Both seasons run from 10 to 20 June. The clock is moved without loading the seasons again, so
// the conditions must compare the dates with the present time whenever they are asked.
TEST_F(DailyQuestsTest, TheNamedPassConditionsReadTheLoadedSeasons) {
    configurePass("truffle01", "olive02", "6/10", "6/20");
    EXPECT_TRUE(holds("is_zuzuzPass_active"));
    EXPECT_TRUE(holds("is_zuzuzPass=1&&is_zuzuzPass=2"));
    // A number with no season behind it makes the condition false.
    EXPECT_FALSE(holds("is_zuzuzPass=3"));
    // Two days before the start, the "pre" form holds and the plain one does not.
    setNow(conditions_test::conditionsLocalTime(2023, 6, 8));
    EXPECT_TRUE(holds("is_zuzuzPass_pre=1"));
    EXPECT_FALSE(holds("is_zuzuzPass=1"));
    // Two days past the end, the "over" form holds and no season counts as active.
    setNow(conditions_test::conditionsLocalTime(2023, 6, 22));
    EXPECT_TRUE(holds("is_zuzuzPass_over=2"));
    EXPECT_FALSE(holds("is_zuzuzPass_active"));
}

}  // namespace
