// The named conditions on seasons and events: windows over New Year, the days before a start and after an
// end, schedules whose comparison picks the window, days since a start, event-story gates, pass seasons and
// the winter set.
#include "game/events/EventSystem.h"
#include "quests/ConditionsFixture.h"

namespace {

using conditions_test::conditionsLocalTime;
using conditions_test::ConditionsTest;

// Named conditions are checked by setting a remote configuration, a clock and a profile, then
// asking holds() about a condition text. Tests about dates go through expectOnDays, which switches
// on one event stem and moves the clock over days around the edges of its window. The others set
// configuration keys or profile flags by hand and ask between the changes, so the order of steps
// inside a test carries meaning. Two plain tests need no fixture and call findPassSeason and
// missingWinter22Items directly with made-up lists.
class SeasonConditionsTest : public ConditionsTest {
protected:
    // One event stem switched on with its dates, asked on each date: (month, day, expected).
    struct Day {
        // The year comes first in each row; it matters where a window crosses New Year or the end
        // of February.
        int year, month, day;
        bool expected;
    };
    // The configuration is set once per call and the clock once per row, and the clock stays on
    // the last row's day afterwards. Profile changes made before a call still count in it, which
    // the tests on started events rely on.
    void expectOnDays(const char* text, const char* stem, const char* start, const char* end,
                      std::initializer_list<Day> days) {
        engine::ValueMap values;
        addSeason(values, stem, true, start, end);
        setRemoteConfig(values);
        for (const Day& d : days) {
            setNow(conditionsLocalTime(d.year, d.month, d.day));
            EXPECT_EQ(holds(text), d.expected)
                << text << " (" << start << " to " << end << ") on " << d.month << "/" << d.day << "/" << d.year;
        }
    }
};

TEST_F(SeasonConditionsTest, WindowsOverNewYearAndOfOneDay) {
    // The end lies earlier in the calendar than the start, so the window wraps into the next year.
    // The start day is inside and the end day is outside: 1/5 still holds, 1/6 does not.
    expectOnDays("winter_event", "WINTER_22", "12/20", "1/6",
                 {{2023, 12, 19, false},
                  {2023, 12, 20, true},
                  {2023, 12, 31, true},
                  {2024, 1, 1, true},
                  {2024, 1, 5, true},
                  {2024, 1, 6, false}});
    // Because the end day is outside, equal dates leave no day at all; moving the end to 4/10
    // below leaves exactly 4/9.
    expectOnDays("is_easter", "EASTER_23", "4/9", "4/9", {{2023, 4, 9, false}, {2023, 4, 10, false}});
    expectOnDays("is_easter", "EASTER_23", "4/9", "4/10",
                 {{2023, 4, 8, false}, {2023, 4, 9, true}, {2023, 4, 10, false}});
    // A year in the date is ignored; "-" is no date.
    expectOnDays("is_halloween", "HALLOWEEN_23", "10/31/2023", "11/2", {{2023, 10, 31, true}});
    expectOnDays("is_halloween", "HALLOWEEN_23", "10-31", "11/2", {{2023, 10, 31, false}});
    expectOnDays("three_day_event_active", "3D_EVENT_NEW", "6/14", "6/17", {{2023, 6, 15, true}, {2023, 6, 17, false}});
    expectOnDays("summer_event", "SUMMER_21", "6/14", "6/17", {{2023, 6, 16, true}});
}

TEST_F(SeasonConditionsTest, BeforeTheStartAndAfterTheEnd) {
    // Three days before the start, leap year or not.
    expectOnDays("is_carnival_pre", "CARNIVAL_23", "3/1", "3/5",
                 {{2023, 2, 25, false}, {2023, 2, 26, true}, {2023, 2, 28, true}, {2023, 3, 1, false}});
    // In 2024 February has a 29th, so three days before 3/1 is 2/27, where in 2023 it was 2/26.
    // Counting by a fixed month length would miss one of the two.
    expectOnDays("is_carnival_pre", "CARNIVAL_23", "3/1", "3/5",
                 {{2024, 2, 26, false}, {2024, 2, 27, true}, {2024, 2, 29, true}});
    // Seven days from the end date on; thirty for Easter.
    expectOnDays("is_stpatricks_over", "ST_PATRICKS_23", "3/10", "3/18",
                 {{2023, 3, 17, false}, {2023, 3, 18, true}, {2023, 3, 24, true}, {2023, 3, 25, false}});
    // Thirty days counted from 4/10 reach 5/10, which is already outside, so 5/9 is the last day
    // that holds.
    expectOnDays("is_easter_over", "EASTER_23", "4/1", "4/10", {{2023, 5, 9, true}, {2023, 5, 10, false}});
    // Over New Year.
    expectOnDays("winter_pre_event", "WINTER_22", "1/2", "1/9", {{2022, 12, 30, true}, {2023, 1, 1, true}});
}

TEST_F(SeasonConditionsTest, AfterTheEndNeedsTheEventStarted) {
    // 6/12 is two days past the end, so the date alone does not explain the failure. The same
    // question passes below once the event is marked as started.
    expectOnDays("winter22_over", "WINTER_22", "12/1", "6/10", {{2023, 6, 12, false}});
    profile->setEventStarted("WINTER_22_EVENT", true);
    expectOnDays("winter22_over", "WINTER_22", "12/1", "6/10", {{2023, 6, 12, true}});
}

TEST_F(SeasonConditionsTest, TheCastleIsOverWhenEveryNightIsPlayed) {
    profile->setEventStarted("HALLOWEEN_23_EVENT", true);
    // 6/23, thirteen days past the end, still holds and 6/24 does not. On 6/5 the event is still
    // running.
    expectOnDays("dracula_castle_is_over", "HALLOWEEN_23", "6/1", "6/10",
                 {{2023, 6, 23, true}, {2023, 6, 24, false}, {2023, 6, 5, false}});
    // With this status stored, 6/5 passes although the same date failed above, so fourteen
    // completed nights count as the end even while the event runs.
    profile->setString("halloween_23_night_status", "23232323232323", false);
    expectOnDays("dracula_castle_is_over&&summer23_nights_completed=14", "HALLOWEEN_23", "6/1", "6/10",
                 {{2023, 6, 5, true}});
}

TEST_F(SeasonConditionsTest, SchedulesPickTheirWindowByComparison) {
    // Summer runs 6/10 to 6/20.
    expectOnDays("summer23_schedule>5", "SUMMER_23", "6/10", "6/20",
                 {{2023, 6, 19, false}, {2023, 6, 20, true}, {2023, 6, 24, true}, {2023, 6, 25, false}});
    // The number is a count of days and the sign picks the side. Below 2 means the two days before
    // the start, 6/8 and 6/9, just as above 5 meant the five days from the end date, 6/20 to 6/24.
    expectOnDays("summer23_schedule<2", "SUMMER_23", "6/10", "6/20",
                 {{2023, 6, 7, false}, {2023, 6, 8, true}, {2023, 6, 9, true}, {2023, 6, 10, false}});
    // Equality asks about the season itself, from its start day on, and so does the bare name in
    // the next check.
    expectOnDays("summer23_schedule=1", "SUMMER_23", "6/10", "6/20", {{2023, 6, 9, false}, {2023, 6, 10, true}});
    expectOnDays("summer23_schedule", "SUMMER_23", "6/10", "6/20", {{2023, 6, 12, true}});
    // A window of no days.
    expectOnDays("summer23_schedule>0", "SUMMER_23", "6/10", "6/20", {{2023, 6, 20, false}});
    // Zero days before the start is as empty as zero days after the end, so even the eve of the
    // start fails.
    expectOnDays("children23_schedule<0", "CHILDRENS_DAY_23", "6/10", "6/20", {{2023, 6, 9, false}});
}

TEST_F(SeasonConditionsTest, TheHalloweenScheduleFailsInArabic) {
    profile->setCurrentLanguage("ar");
    // 6/12 is two days past the end, which the summer schedule would accept for the same
    // comparison. The pre-event below still holds in Arabic, so the language closes the schedule
    // and not the whole season.
    expectOnDays("halloween23_schedule>5", "HALLOWEEN_23", "6/1", "6/10", {{2023, 6, 12, false}});
    expectOnDays("halloween22_pre_event", "HALLOWEEN_23", "6/1", "6/10", {{2023, 5, 30, true}});
}

TEST_F(SeasonConditionsTest, DaysSinceTheStart) {
    // The start day counts as day 0, so "more than 0" begins on 6/11, and day 5 is 6/15.
    expectOnDays("valentine_day>0", "VALENTINES_23", "6/10", "6/20", {{2023, 6, 10, false}, {2023, 6, 11, true}});
    expectOnDays("valentine_day=5", "VALENTINES_23", "6/10", "6/20", {{2023, 6, 15, true}, {2023, 6, 21, false}});
}

TEST_F(SeasonConditionsTest, MissingDatesCloseEveryWindowButCountAsPast) {
    // Both events are switched on but have no start or end, so what fails below fails for want of
    // dates and not because the event is off.
    setRemoteConfig({{"LUNAR_23_ENABLED", engine::Value(true)}, {"EASTER_23_ENABLED", engine::Value(true)}});
    for (const char* text : {"is_easter", "is_easter_pre", "is_easter_over", "lunar_event"})
        EXPECT_FALSE(holds(text)) << text;
    // "After the start" holds when the start is missing: the rabbit shows until the decoration is bought.
    EXPECT_TRUE(holds("gold_rabbit_unlocked"));
    profile->setBool("ZUZUZ_UNLOCKED_DECOR_400", true, false);
    EXPECT_FALSE(holds("gold_rabbit_unlocked"));
}

TEST_F(SeasonConditionsTest, EventStoriesGateTheirProgress) {
    // Stories the registry does not define are never available.
    profile->setEventStarted("ZUZUZ_MY_HEART", true);
    // The started flag set above is not enough: without a defined story even progress 0 is
    // refused.
    EXPECT_FALSE(holds("valentines_event"));
    EXPECT_FALSE(holds("valentines_progress=0"));
    EXPECT_FALSE(holds("mother_day_progress<5"));

    engine::ValueMap values;
    addSeason(values, "VALENTINES_23", true, "6/10", "6/20");
    setRemoteConfig(values);
    EventSystem::getInstance()->loadStories();  // as the start-up does
    EXPECT_TRUE(holds("valentines_third_story"));
    // Not started: only progress 0 may be asked.
    EXPECT_TRUE(holds("valentine22_event_progress=0"));
    // Progress 0 is below 3, yet this fails: before the start a comparison other than "=0" is
    // refused whatever the number.
    EXPECT_FALSE(holds("valentine22_event_progress<3"));
    profile->setEventStarted("VALENTINES_23_PROPOSAL", true);
    profile->setEventProgress("VALENTINES_23_PROPOSAL", 2);
    EXPECT_TRUE(holds("valentine22_event_progress<3&&valentine22_event_progress>1"));
    // The progress is still 2, which passed a moment ago; a recorded end day closes the question
    // by itself.
    profile->setEventEndDay("VALENTINES_23_PROPOSAL", 4);
    EXPECT_FALSE(holds("valentine22_event_progress<3"));
}

TEST(PassSeasonLookup, TheValuePicksTheSlotAndMustMatchItsNumber) {
    ZuzuzPassSeason first;
    first.number = 1;
    first.enabled = true;
    // Copied from the first season so that it is enabled too; the number is the one difference
    // between them.
    ZuzuzPassSeason second = first;
    second.number = 2;
    ZuzuzPassSeason third = first;
    third.number = 3;
    const std::vector<ZuzuzPassSeason> seasons = {first, second};
    // The expected addresses show that the result points into the list passed in, so the list has
    // to outlive it.
    EXPECT_EQ(findPassSeason(seasons, 1), &seasons[0]);
    EXPECT_EQ(findPassSeason(seasons, 2), &seasons[1]);
    EXPECT_EQ(findPassSeason(seasons, 3), nullptr);  // slot 0 holds season 1
    const std::vector<ZuzuzPassSeason> thirdFirst = {third};
    // The value 3 is larger than either list, yet slot 0 is looked at in both. Season 3 there is
    // returned, while season 1 there is a mismatch and gives null.
    EXPECT_EQ(findPassSeason(thirdFirst, 3), &thirdFirst[0]);
    EXPECT_EQ(findPassSeason(seasons, -3), nullptr);  // a negative slot
    EXPECT_EQ(findPassSeason(seasons, -1), nullptr);
    EXPECT_EQ(findPassSeason({}, 1), nullptr);
    std::vector<ZuzuzPassSeason> off = {first};
    // The slot and the number still match, so the disabled flag alone turns the result into null.
    off[0].enabled = false;
    EXPECT_EQ(findPassSeason(off, 1), nullptr);
}

TEST(WinterSetMissingItems, LeavesOutOwnedGardenAndPrizeItems) {
    auto item = [](int id, const char* category, bool owned) {
        DecorItemInfo info;
        info.id = id;
        info.category = category;
        info.owned = owned;
        return info;
    };
    // 271 is owned and 272 is a garden item. 275 and 277 are not owned and share their categories
    // with the kept 270 and 278, so they must be left out by their ids.
    const std::vector<DecorItemInfo> missing = missingWinter22Items(
        {item(270, "0_SHOP_ITEM", false), item(271, "0_SHOP_ITEM", true), item(272, "5_GARDEN_ITEM", false),
         item(275, "0_SHOP_ITEM", false), item(277, "1_SHOP_WALL", false), item(278, "1_SHOP_WALL", false)});
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0].id, 270);
    EXPECT_EQ(missing[1].id, 278);
}

TEST_F(SeasonConditionsTest, TheWinterVisitorsEnd) {
    profile->setCharacterCounter("Duzader22", 1);
    // No configuration at all: the end of winter is not judged.
    EXPECT_FALSE(holds("winter_end_completed"));
    // The key itself is of no interest; having some configuration is enough for the end of winter
    // to be judged.
    setRemoteConfig({{"SOME_KEY", engine::Value(true)}});
    // All winter decorations owned (none missing) and the wintermints kept: both hold.
    EXPECT_TRUE(holds("winter_end_completed&&winter_end_not_completed"));
    profile->setBool("duzader_has_exchanged_wintermints", true, false);
    // Despite their names the two conditions are not opposites: both held above, and this one flag
    // turns both off.
    EXPECT_FALSE(holds("winter_end_completed"));
    EXPECT_FALSE(holds("winter_end_not_completed"));
}

}  // namespace
