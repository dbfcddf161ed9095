// What the counter takes from the seasons: the gem meter's sale badge (which sale, from which day, until seen),
// what a followed deep link opens there and the three-day event's introduction. The configuration and the
// profile are separate ones in memory.
#include <gtest/gtest.h>

#include <string>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/events/ThreeDayIntro.h"
#include "game/seasons/CounterDeepLink.h"
#include "game/seasons/GemSaleBadge.h"
#include "game/seasons/SeasonCalendar.h"
#include "game_orders/OrdersFixture.h"
#include "support/FreshSingletons.h"

namespace {

// Seasons depend on the configuration, the profile and the date, so the fixture holds all three:
// separate objects for the first two and a fixed local clock for the last. Tests that go through a
// table of cases replace the profile and the configuration values for each row.
class CounterSeasonRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("season-rules"));
        profile->useMemoryStorage();
        // Noon on 15 June 2023 lies inside the 6/10 to 6/20 window that the cases use, so the
        // results do not depend on the day the tests run.
        setLocalClock([] { return orders_test::localTime(2023, 6, 15); });
    }
    void TearDown() override {
        // The clock is set through a free function and outlives the fixture object, so it has to
        // be put back or later tests would still see June 2023.
        setLocalClock(nullptr);
        fresh_.end();
    }
    // Switches the named seasons on around today.
    void runSeasons(std::initializer_list<const char*> prefixes) {
        // The map starts empty on each call and replaces the configuration's earlier values. The
        // summer rows rely on this: a pie day left over from the row before would change the key
        // they expect.
        engine::ValueMap values;
        for (const char* prefix : prefixes) {
            values[std::string(prefix) + "_ENABLED"] = engine::Value(true);
            values[std::string(prefix) + "_START_DATE"] = engine::Value("6/10");
            values[std::string(prefix) + "_END_DATE"] = engine::Value("6/20");
        }
        config->useValues(values);
    }

    RemoteConfig::Separate config = RemoteConfig::makeSeparate();
    PlayerProfile::Separate profile = PlayerProfile::makeSeparate();

private:
    test_support::FreshSingletons fresh_;
};

// Both functions are checked on every row because they answer different questions. The key follows
// the running sale alone, so it is already the summer one on day 2, when the badge is still
// hidden. With both sales running, the pie day's key is given even though the unseen summer sale
// is what keeps the badge up.
TEST_F(CounterSeasonRulesTest, TheSaleBadgeMarksTheRunningSaleUntilItIsSeen) {
    const struct {
        const char* what;
        std::initializer_list<const char*> seasons;
        const char* seen;  // the flag already set, or ""
        int day;
        bool shows;
        const char* key;
    } cases[] = {
        {"no sale", {}, "", 5, false, ""},
        {"pie day, unseen", {"PIE_DAY_22"}, "", 1, true, "HAS_SEEN_PIE_DAY_2022_SALE"},
        {"pie day, seen", {"PIE_DAY_22"}, "HAS_SEEN_PIE_DAY_2022_SALE", 5, false, "HAS_SEEN_PIE_DAY_2022_SALE"},
        {"summer before day 3", {"SUMMER_23"}, "", 2, false, "HAS_SEEN_SUMMER_2022_IAP_ITEMS"},
        {"summer from day 3", {"SUMMER_23"}, "", 3, true, "HAS_SEEN_SUMMER_2022_IAP_ITEMS"},
        {"summer, seen", {"SUMMER_23"}, "HAS_SEEN_SUMMER_2022_IAP_ITEMS", 9, false, "HAS_SEEN_SUMMER_2022_IAP_ITEMS"},
        {"pie day seen, summer not",
         {"PIE_DAY_22", "SUMMER_23"},
         "HAS_SEEN_PIE_DAY_2022_SALE",
         4,
         true,
         "HAS_SEEN_PIE_DAY_2022_SALE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Seen flags must not carry over: the sixth row marks the summer sale as seen, and the
        // last row needs it unseen for the badge to show.
        profile = PlayerProfile::makeSeparate();
        // SetUp prepared only the first profile, so each replacement has to be switched to memory
        // storage again.
        profile->useMemoryStorage();
        if (*c.seen) profile->setBool(c.seen, true, false);
        runSeasons(c.seasons);
        // The calendar is built after the switches are set, so that it starts from this row's
        // seasons.
        const SeasonCalendar seasons(*config);
        EXPECT_EQ(gem_sale_badge::shows(seasons, *profile, c.day), c.shows);
        EXPECT_EQ(gem_sale_badge::seenKey(seasons), c.key);
    }
}

// Links are matched exactly, including case, so EASTER23 opens nothing although easter23 does. The
// button alone does not tell what opens: four links share GENERIC_EVENT, one of them for the long
// event and three for the short one.
TEST_F(CounterSeasonRulesTest, ADeepLinkOpensItsEventOnlyThroughItsButton) {
    using Opens = CounterDeepLink::Opens;
    const struct {
        const char* link;
        Opens opens;
        const char* button;
    } cases[] = {
        {"easter23", Opens::LongGenericEvent, "GENERIC_EVENT"},
        {"vday22", Opens::ShortGenericEvent, "GENERIC_EVENT"},
        {"childrens23", Opens::ShortGenericEvent, "GENERIC_EVENT"},
        {"autumn22", Opens::ShortGenericEvent, "GENERIC_EVENT"},
        {"pizzapass1", Opens::ZuzuzPass, "ZUZUZ_PASS_ENTRANCE"},
        {"summer23", Opens::SummerHub, "SUMMER_23"},
        {"grandpi1", Opens::TimeAttack, "RECURRING_EVENT"},
        {"winter22", Opens::WinterSkins, "WINTER_22"},
        {"halloween23", Opens::HalloweenMap, "HALLOWEEN"},
        {"lunar23", Opens::Nothing, ""},
        {"", Opens::Nothing, ""},
        {"EASTER23", Opens::Nothing, ""},
    };
    for (const auto& c : cases) {
        const CounterDeepLink link = CounterDeepLink::forLink(c.link);
        EXPECT_EQ(link.opens, c.opens) << c.link;
        EXPECT_EQ(link.button, c.button) << c.link;
    }
}

// Nearly every refusal breaks a single condition of an otherwise due setup, so a failing row
// points at its rule. Days 2 and 6 are the first and last that qualify, with 1 and 7 just outside.
// Of the running events only 3Day_1 blocks the introduction; 3Day_2 does not.
TEST_F(CounterSeasonRulesTest, TheThreeDayIntroductionComesOnceInsideItsWindowAndDays) {
    const struct {
        const char* what;
        int day;
        bool enabled;
        const char* start;
        const char* end;
        bool seen;
        const char* running;  // the event id the profile plays
        int owned;            // a reward decoration owned, or 0
        bool due;
    } cases[] = {
        {"day 2, all set", 2, true, "6/10", "6/20", false, "", 0, true},
        {"day 6", 6, true, "6/10", "6/20", false, "", 0, true},
        {"day 1", 1, true, "6/10", "6/20", false, "", 0, false},
        {"day 7", 7, true, "6/10", "6/20", false, "", 0, false},
        {"switched off", 3, false, "6/10", "6/20", false, "", 0, false},
        {"before its dates", 3, true, "6/16", "6/20", false, "", 0, false},
        {"no dates", 3, true, "", "", false, "", 0, false},
        {"seen before", 3, true, "6/10", "6/20", true, "", 0, false},
        {"already running", 3, true, "6/10", "6/20", false, "3Day_1", 0, false},
        {"another event running", 3, true, "6/10", "6/20", false, "3Day_2", 0, true},
        {"reward 350 owned", 3, true, "6/10", "6/20", false, "", 350, false},
        {"reward 351 owned", 3, true, "6/10", "6/20", false, "", 351, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new profile per row keeps the reward rows independent: if decoration 350 were still
        // owned, the row for 351 would pass without testing anything.
        profile = PlayerProfile::makeSeparate();
        profile->useMemoryStorage();
        profile->setBool("3d_event_has_seen", c.seen, false);
        profile->setThreeDayEventId(c.running);
        // Zero stands for no decoration and must not be unlocked as an id.
        if (c.owned) profile->unlockDecor(c.owned, WriteMode::Active);
        engine::ValueMap values;
        values["3D_EVENT_NEW_ENABLED"] = engine::Value(c.enabled);
        values["3D_EVENT_NEW_START_DATE"] = engine::Value(c.start);
        values["3D_EVENT_NEW_END_DATE"] = engine::Value(c.end);
        // The dates are compared with the fixture's 15 June, so a start of 6/16 is one day too
        // late to be due.
        config->useValues(values);
        EXPECT_EQ(three_day_intro::isDue(c.day, *profile, *config), c.due);
    }
}

}  // namespace
