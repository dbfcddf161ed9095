// The time attack's rules without a screen: the daily refill of trials on the UTC calendar, the fourteen-day
// schedule and the arrows' wrap, the reward strip's progress and claims, the tasks' claims and boxes, and the
// boards' rows, names, scores, medals and messages.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "game/events/TimeAttackBoards.h"
#include "game/events/TimeAttackCalendar.h"
#include "game/events/TimeAttackRewardStrip.h"
#include "game/events/TimeAttackTaskBook.h"
#include "support/ScopedEnv.h"

namespace {

// timegm reads the fields as UTC, so the result doesn't depend on the machine's zone. tm_year
// counts from 1900 and tm_mon from 0, hence the two subtractions. The default hour of noon keeps a
// case away from the day's edges.
int64_t utc(int year, int month, int day, int hour = 12) {
    std::tm calendar{};
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    return int64_t(timegm(&calendar));
}

TEST(TimeAttackCalendarTest, RefillAddsTwoTrialsPerUtcDayUpToFive) {
    struct Case {
        const char* name;
        std::string stored;
        int64_t now;
        int32_t trials;
        int32_t expected;
        // Whether the caller has something new to store. A new day counts as a change even when
        // the trials are already at five and stay there.
        bool changed;
    };
    // Each case works out as the stored trials plus two per day passed, cut to five: from 3/2 to
    // 3/5 is 1 + 3 * 2 = 7, so 5. A stored day that is empty or can't be read gives the full five.
    const Case cases[] = {
        {"the reset's own day adds nothing", "3/5", utc(2026, 3, 5), 2, 2, false},
        {"three days ago with one trial", "3/2", utc(2026, 3, 5), 1, 5, true},
        {"five trials and a new day", "3/4", utc(2026, 3, 5), 5, 5, true},
        {"one day adds two", "3/4", utc(2026, 3, 5), 1, 3, true},
        {"no stored day", "", utc(2026, 3, 5), 0, 5, true},
        {"an unreadable stored day", "13/40", utc(2026, 3, 5), 0, 5, true},
        {"across New Year the stored day is last year's", "12/31", utc(2026, 1, 2), 1, 5, true},
        {"one day across New Year", "12/31", utc(2026, 1, 1), 0, 2, true},
        {"a second before midnight is still the day", "3/5", utc(2026, 3, 5, 23) + 3599, 0, 0, false},
    };
    for (const Case& c : cases) {
        const TimeAttackCalendar::Refill refill = TimeAttackCalendar::refill(c.stored, c.now, c.trials);
        EXPECT_EQ(refill.trials, c.expected) << c.name;
        EXPECT_EQ(refill.changed, c.changed) << c.name;
        // The returned gain day is today's in each case, even where nothing was added or the
        // stored text was unreadable, so the next refill counts from here.
        EXPECT_EQ(refill.gainDay, TimeAttackCalendar::dayText(c.now)) << c.name;
    }
}

TEST(TimeAttackCalendarTest, RefillReadsTheUtcDayInAZoneWestOfUtc) {
    {
        // The C library takes up a changed TZ only once tzset runs, so the call has to follow the
        // variable's change.
        test_support::ScopedEnv zone("TZ", std::string("America/Los_Angeles"));
        tzset();
        // 03:00 UTC on 3/6 is still the evening of 3/5 in the zone: the UTC day has turned, so two trials come.
        const TimeAttackCalendar::Refill refill = TimeAttackCalendar::refill("3/5", utc(2026, 3, 6, 3), 1);
        // 1 + 2 = 3. Reading the local day would still see 3/5, the stored day, and leave the
        // count at 1.
        EXPECT_EQ(refill.trials, 3);
        EXPECT_EQ(refill.gainDay, "3/6");
        // Stored at that moment, the same UTC day later on gives nothing more.
        EXPECT_FALSE(TimeAttackCalendar::refill("3/6", utc(2026, 3, 6, 20), 3).changed);
    }
    // Placed after the inner block, so that zone has gone out of scope before the library reads TZ
    // again; otherwise later tests in this process could run on Los Angeles time.
    tzset();
}

TEST(TimeAttackCalendarTest, ScheduleRunsFourSessionsThreeTimesThenNone) {
    // Days count from 0 and the four sessions repeat through day 11; from day 12 on, -1 stands for
    // no session.
    const int expected[] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, -1, -1, -1, -1};
    for (int day = 0; day < 16; ++day) EXPECT_EQ(TimeAttackCalendar::sessionOfDay(day), expected[day]) << day;
    // Ten seconds into 3/3 is already day 2: whole calendar days are counted from the start day,
    // which is day 0.
    EXPECT_EQ(TimeAttackCalendar::eventDay(utc(2026, 3, 3, 0) + 10, "3/1"), 2);
    // 3/1 is still ahead on 2/27, so the start is taken from the year before; the hundreds of days
    // since then are held at 13, the last of the fourteen.
    EXPECT_EQ(TimeAttackCalendar::eventDay(utc(2026, 2, 27), "3/1"), 13) << "a start ahead this year began last year";
    EXPECT_EQ(TimeAttackCalendar::eventDay(utc(2026, 3, 30), "3/1"), 13);
    // A start may carry its year. 12/30 is day 0, so 1/3 is day 4.
    EXPECT_EQ(TimeAttackCalendar::eventDay(utc(2026, 1, 3), "12/30/2025"), 4) << "an event over New Year";
    EXPECT_EQ(TimeAttackCalendar::eventDay(utc(2026, 3, 3), "x"), 0);
    struct Wrap {
        int index, delta, count, expected;
    };
    // Stepping back from 0 lands on the last index, 4 - 1 = 3, and stepping on from 3 returns to
    // 0. A count of 0 must give 0 rather than divide by zero.
    for (const Wrap& w : {Wrap{0, -1, 4, 3}, Wrap{3, 1, 4, 0}, Wrap{1, 1, 4, 2}, Wrap{0, 1, 0, 0}})
        EXPECT_EQ(TimeAttackCalendar::wrapSession(w.index, w.delta, w.count), w.expected);
    EXPECT_EQ(TimeAttackCalendar::secondsToRefill(utc(2026, 3, 5, 16)), 8 * 3600);
    // Exactly at midnight the wait is a whole day, not zero, because that day's refill is already
    // due.
    EXPECT_EQ(TimeAttackCalendar::secondsToRefill(utc(2026, 3, 5, 0)), 86400);
}

// Row i is reached at (i + 1) * step points, so 100, 200, 300 by default, and the kinds repeat in
// threes. Only the first row has a different amount.
std::vector<EventReward> strip(int rows, int step = 100) {
    std::vector<EventReward> out;
    const char* kinds[] = {"FUNDS", "GEMS", "TIP_BOOST"};
    for (int i = 0; i < rows; ++i) out.push_back({(i + 1) * step, kinds[i % 3], i == 0 ? 12345 : 25});
    return out;
}

TEST(TimeAttackRewardStripTest, ProgressShowsThePartOfTheCurrentLevel) {
    const TimeAttackRewardStrip rules(strip(15));
    struct Case {
        int32_t progress;
        int32_t part;
        int shownLevel;
        int current;
    };
    // At 250 the levels at 100 and 200 are behind, so 50 of the next 100 are done, level 3 is
    // shown and its box has index 2. Once the last level is reached the bar stays full, level 15
    // stays shown and -1 says no box is current.
    const Case cases[] = {{0, 0, 1, 0}, {100, 0, 2, 1}, {250, 50, 3, 2}, {1500, 100, 15, -1}, {1600, 100, 15, -1}};
    for (const Case& c : cases) {
        const TimeAttackRewardStrip::Progress p = rules.progressOf(c.progress);
        EXPECT_EQ(p.step, 100);
        EXPECT_EQ(p.part, c.part) << c.progress;
        EXPECT_EQ(p.shownLevel, c.shownLevel) << c.progress;
        EXPECT_EQ(p.currentBox, c.current) << c.progress;
    }
    // Boxes are indexed from 0: box 2 needs 300 points, box 1 only 200.
    EXPECT_FALSE(rules.isReached(2, 250));
    EXPECT_TRUE(rules.isReached(1, 250));
}

TEST(TimeAttackRewardStripTest, ClaimAllTakesEveryReachedLevelOnceAndShortTablesStopAtTheirEnd) {
    const TimeAttackRewardStrip rules(strip(15));
    std::vector<bool> claimed(15, false);
    claimed[0] = true;
    std::vector<std::string> granted;
    // Stands in for the profile: it notes what would be paid out, so the test can check that a
    // refused claim pays nothing.
    const auto grant = [&](const std::string& kind, int32_t amount) {
        granted.push_back(kind + ":" + std::to_string(amount));
    };
    // 350 points reach boxes 0, 1 and 2, but box 0 was marked as claimed above, so only the other
    // two are returned and granted.
    EXPECT_EQ(rules.claimAll(350, claimed, grant), (std::vector<int>{1, 2}));
    EXPECT_EQ(granted, (std::vector<std::string>{"GEMS:25", "TIP_BOOST:25"}));
    EXPECT_FALSE(rules.claim(1, 350, claimed, grant)) << "claimed once";
    EXPECT_FALSE(rules.claim(5, 350, claimed, grant)) << "locked";
    EXPECT_FALSE(rules.hasClaimable(350, claimed));

    const TimeAttackRewardStrip shortStrip(strip(4));
    std::vector<bool> none;  // an empty stored list grows as levels are claimed
    EXPECT_EQ(shortStrip.levelCount(), 4);
    EXPECT_EQ(shortStrip.claimAll(5000, none, grant).size(), 4u);
    // Box 14 is beyond this four-row table, so the claim is refused however high the progress is.
    EXPECT_FALSE(shortStrip.claim(14, 5000, none, grant));
    EXPECT_EQ(TimeAttackRewardStrip(strip(20)).levelCount(), 15);
    // With no rows there is no level to measure, and the step of 0 tells that to whoever would
    // divide by it.
    EXPECT_EQ(TimeAttackRewardStrip({}).progressOf(500).step, 0);
}

TEST(TimeAttackRewardStripTest, KindsMilestonesAndScroll) {
    EXPECT_EQ(TimeAttackRewardStrip::iconKind("FUNDS"), "funds");
    EXPECT_EQ(TimeAttackRewardStrip::iconKind("GEMS"), "gem");
    EXPECT_EQ(TimeAttackRewardStrip::iconKind("TIP_BOOST"), "tip_boost");
    // The result is the index of a milestone box, the fifth, tenth or fifteenth, picked by how far
    // the strip is scrolled in percent.
    EXPECT_EQ(TimeAttackRewardStrip::milestoneForScroll(0.0f), 4);
    EXPECT_EQ(TimeAttackRewardStrip::milestoneForScroll(50.0f), 9);
    EXPECT_EQ(TimeAttackRewardStrip::milestoneForScroll(100.0f), 14);
    EXPECT_FLOAT_EQ(TimeAttackRewardStrip::scrollPercentFor(0, 10, 40, 140), 0.0f);
    EXPECT_FLOAT_EQ(TimeAttackRewardStrip::scrollPercentFor(14, 10, 40, 140), 100.0f);
}

// The step count is given apart from the two lists so that a test can build a row whose lists are
// shorter than its count.
RecurringEventTask task(std::vector<int32_t> targets, std::vector<int32_t> points, int steps) {
    RecurringEventTask t;
    t.taskNumber = 2;
    t.text1 = "Serve %d1 customers";
    t.stepThresholds = std::move(targets);
    t.stepRewards = std::move(points);
    t.stepCount = steps;
    return t;
}

TEST(TimeAttackTaskBookTest, ClaimsReachedStepsAndShowsTheNext) {
    const RecurringEventTask t = task({10, 20, 50}, {5, 7, 9}, 3);
    std::vector<bool> claimed(3, false);
    // 25 passes the targets 10 and 20 but not 50. The claim marks those steps in the caller's
    // list, which is why the box built next moves on to the third step and its 9 points.
    EXPECT_EQ(TimeAttackTaskBook::claimSteps(t, 25, claimed), (std::vector<int32_t>{5, 7}));
    TimeAttackTaskBook::Box box = TimeAttackTaskBook::boxOf(t, 25, claimed);
    EXPECT_EQ(TimeAttackTaskBook::progressText(box), "25/50");
    EXPECT_EQ(box.points, 9);
    EXPECT_FALSE(box.finished);
    EXPECT_TRUE(TimeAttackTaskBook::claimSteps(t, 25, claimed).empty()) << "nothing twice";

    EXPECT_EQ(TimeAttackTaskBook::claimSteps(t, 80, claimed), (std::vector<int32_t>{9}));
    box = TimeAttackTaskBook::boxOf(t, 80, claimed);
    EXPECT_TRUE(box.finished);
    // The shown count stops at the last target, so progress of 80 reads 50/50 and the bar doesn't
    // overfill.
    EXPECT_EQ(TimeAttackTaskBook::progressText(box), "50/50");
    EXPECT_FLOAT_EQ(box.fill, 1.0f);
}

TEST(TimeAttackTaskBookTest, ZeroPointsAndShortListsNeverReadPastTheRow) {
    struct Case {
        const char* name;
        RecurringEventTask task;
        int32_t progress;
        std::vector<int32_t> points;
        std::string text;
    };
    // The result holds one entry per claimed step, so a step worth 0 still appears as 0. A step
    // without a target can't be claimed, and one without points counts as 0.
    const Case cases[] = {
        {"a step worth nothing is still claimed", task({1, 5}, {0, 3}, 2), 1, {0}, "1/5"},
        {"fewer targets than steps", task({4}, {2, 2, 2}, 3), 9, {2}, "4/4"},
        {"fewer points than targets", task({1, 2}, {6}, 2), 2, {6, 0}, "2/2"},
        {"no steps at all", task({}, {}, 3), 9, {}, "0/0"},
    };
    for (const Case& c : cases) {
        // Starts empty, as a profile that has claimed nothing may store it; claiming has to extend
        // the list before marking a step.
        std::vector<bool> claimed;
        EXPECT_EQ(TimeAttackTaskBook::claimSteps(c.task, c.progress, claimed), c.points) << c.name;
        EXPECT_EQ(TimeAttackTaskBook::progressText(TimeAttackTaskBook::boxOf(c.task, c.progress, claimed)), c.text)
            << c.name;
    }
}

TEST(TimeAttackBoardsTest, RowsNamesScoresAndMarkers) {
    // The total is appended last and stays 0 while a session has no record: 1234 + 0 + 5000 gives
    // 0, but 100 + 200 gives 300.
    EXPECT_EQ(TimeAttackBoards::recordsWithTotal({1234, 0, 5000}), (std::vector<int64_t>{1234, 0, 5000, 0}));
    EXPECT_EQ(TimeAttackBoards::recordsWithTotal({100, 200}), (std::vector<int64_t>{100, 200, 300}));
    // Scores are kept in whole hundredths, and the part after the point is padded to two digits.
    EXPECT_EQ(TimeAttackBoards::formatScore(12345), "123.45");
    EXPECT_EQ(TimeAttackBoards::formatScore(5), "0.05");

    struct Name {
        std::string id, shown;
    };
    // The first seven characters are an id prefix and are dropped; a shorter text leaves no name.
    // What remains is cut to 24 characters, keeps markup and accented letters as they are, and
    // turns a line break into a space.
    const Name names[] = {{"1234567", ""},
                          {"abc", ""},
                          {"1234567Pia", "Pia"},
                          {"1234567[color=ff0000]Boss", "[color=ff0000]Boss"},
                          {"1234567" + std::string(40, 'x'), std::string(24, 'x')},
                          {"1234567\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
                          {"1234567a\nb", "a b"}};
    for (const Name& n : names) EXPECT_EQ(TimeAttackBoards::shownName(n.id), n.shown) << n.id;

    // The first three entries are the rows of places 1 to 3 and the fourth is the player's own
    // row, which is the place minus one. -1 hides a marker whose row isn't there: place 0 means
    // unplaced, and 150 is past 100 rows.
    EXPECT_EQ(TimeAttackBoards::markerRows(0, 3), (std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(TimeAttackBoards::markerRows(2, 50), (std::vector<int>{0, 1, 2, 1}));
    EXPECT_EQ(TimeAttackBoards::markerRows(150, 100), (std::vector<int>{0, 1, 2, -1}));
    EXPECT_EQ(TimeAttackBoards::markerRows(1, 0), (std::vector<int>{-1, -1, -1, -1}));
}

TEST(TimeAttackBoardsTest, BoardsForTabsMedalsAndMessages) {
    LeaderboardData answer;
    answer.boards.resize(3);
    answer.boards[0].ownPlace = 10;  // the total
    answer.boards[1].ownPlace = 11;
    answer.boards[2].ownPlace = 12;
    // The answer puts the total first while the tabs put it last, so tab 0 reads board 1 and tab 4
    // of 5 reads board 0. Tab 2 would need board 3, which this answer of three lacks, hence null.
    EXPECT_EQ(TimeAttackBoards::boardFor(answer, 0, 5)->ownPlace, 11u);
    EXPECT_EQ(TimeAttackBoards::boardFor(answer, 4, 5)->ownPlace, 10u) << "the last tab is the total";
    EXPECT_EQ(TimeAttackBoards::boardFor(answer, 2, 5), nullptr) << "fewer boards than tabs";
    EXPECT_EQ(TimeAttackBoards::boardFor(answer, 5, 5), nullptr);
    EXPECT_EQ(TimeAttackBoards::boardFor(LeaderboardData(), 4, 5), nullptr);

    TimeAttackLevel session;
    session.tier3Threshold = 100;
    session.tier2Threshold = 200;
    session.tier1Threshold = 300;
    // Thresholds are whole units and scores hundredths, so 12345 is compared as 123.45 against
    // 100. Tier 3 is the lowest, and meeting a threshold exactly is enough, as 20000 does for
    // silver.
    EXPECT_EQ(TimeAttackBoards::medalFrame(12345, session), "ui/star_bronze");
    EXPECT_EQ(TimeAttackBoards::medalFrame(9999, session), "ui/star_silhouette");
    EXPECT_EQ(TimeAttackBoards::medalFrame(20000, session), "ui/star_silver");
    EXPECT_EQ(TimeAttackBoards::medalFrame(30000, session), "ui/star_gold");

    EXPECT_EQ(TimeAttackBoards::messageKey("", true, {5}), "no_brindlex_id");
    EXPECT_EQ(TimeAttackBoards::messageKey("ab", false, {5}), "no_internet_connection");
    // Records of nothing but zeros mean no session was played; a single score above zero is enough
    // to show the loading line instead.
    EXPECT_EQ(TimeAttackBoards::messageKey("ab", true, {0, 0}), "time_attack_leaderboard_no_any_session");
    EXPECT_EQ(TimeAttackBoards::messageKey("ab", true, {0, 12}), "loading_text");
    struct Reward {
        const char* code;
        int32_t rank;
        int32_t item;
    };
    // The item number is 340 plus the rank, and the code must name that same item after a "d". A
    // mismatch, a rank past 3, another letter or an empty code gives 0, meaning no item.
    for (const Reward& r : {Reward{"d341", 1, 341}, Reward{"d342", 2, 342}, Reward{"d343", 3, 343},
                            Reward{"d341", 2, 0}, Reward{"d344", 4, 0}, Reward{"x341", 1, 0}, Reward{"", 0, 0}})
        EXPECT_EQ(TimeAttackBoards::rankRewardItem(r.code, r.rank), r.item) << r.code << " " << r.rank;
    // A request needs both an account id and a connection.
    EXPECT_FALSE(TimeAttackBoards::mayRequest("", true));
    EXPECT_FALSE(TimeAttackBoards::mayRequest("ab", false));
    EXPECT_TRUE(TimeAttackBoards::mayRequest("ab", true));
}

}  // namespace
