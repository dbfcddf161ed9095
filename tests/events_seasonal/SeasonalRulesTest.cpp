// The seasonal events' rules without a scene: the egg hunt's spots, clock, tap guard, more time and what
// leaving is worth; the Halloween map's nights; the bat swarm's ticks; and the counter column's badge rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "game/events/BatSwarmClock.h"
#include "game/events/CounterEventRules.h"
#include "game/events/EggHuntSession.h"
#include "game/events/HalloweenNightMap.h"

namespace {

// ---- egg hunt --------------------------------------------------------------------------------------------

TEST(EggHuntSpots, AHuntNeverReusesTheLastHuntsSpotsAndTheLessonHidesItsFirstEggAtSpotZero) {
    std::string last;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        const bool lesson = seed == 1;
        const EggHuntSpots::Choice choice = EggHuntSpots::choose(last, lesson, seed);
        ASSERT_EQ(choice.spots.size(), 5u) << seed;
        if (lesson) {
            EXPECT_EQ(choice.spots.front(), 0);
        }
        const std::vector<int> before = EggHuntSpots::parseUsed(last);
        for (int spot : choice.spots)
            EXPECT_EQ(std::count(before.begin(), before.end(), spot), 0) << "spot " << spot << " seed " << seed;
        EXPECT_EQ(std::set<int>(choice.spots.begin(), choice.spots.end()).size(), 5u);
        int special = 0;
        // Spots numbered 100 and up are the special ones, and each hunt has exactly one of them
        // among its five.
        for (int spot : choice.spots) special += spot >= 100 ? 1 : 0;
        EXPECT_EQ(special, 1) << seed;
        // The stored text lists the spots in placement order, each with a trailing comma.
        std::string expected;
        for (int spot : choice.spots) expected += std::to_string(spot) + ",";
        EXPECT_EQ(choice.usedText, expected);
        last = choice.usedText;
    }
}

TEST(EggHuntSpots, TooFewSpotsLeftStartsFromTheWholeGardenAndDamagedTextsAreNoHistory) {
    // All nine special spots used last time: the hunt forgets the last one rather than hiding four eggs.
    std::string allSpecial;
    for (int spot : EggHuntSpots::specialSpots()) allSpecial += std::to_string(spot) + ",";
    EXPECT_EQ(EggHuntSpots::choose(allSpecial, false, 7).spots.size(), 5u);

    // Damaged entries are dropped one by one and the rest is kept: from "3,,x,-4,9999,12" the
    // empty, the non-numeric, the negative and the far too large part go, and 3 and 12 stay,
    // although 12 has no comma after it. The 400 ones overflow any built-in integer type and must
    // be dropped without an exception.
    const struct {
        std::string text;
        std::vector<int> used;
    } cases[] = {
        {"", {}},
        {"3,17,", {3, 17}},
        {"3,,x,-4,9999,12", {3, 12}},
        {std::string(400, '1'), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(EggHuntSpots::parseUsed(c.text), c.used) << c.text;

    // A spot the garden picture lacks is not placed, but is still remembered.
    const auto choice = EggHuntSpots::choose("", true, 3, [](int spot) { return spot != 0; });
    // The lesson puts spot 0 first and the predicate refuses just that one, so four of the five
    // are placed. It stays in the text, so the next hunt avoids it too.
    EXPECT_EQ(choice.spots.size(), 4u);
    EXPECT_EQ(choice.usedText.rfind("0,", 0), 0u);
}

TEST(EggHuntSession, TheClockRunsOnlyWhenStartedAndTheCircleMovesInWholeSeconds) {
    EggHuntSession session;
    EXPECT_FALSE(session.tick(5.0f));
    EXPECT_EQ(session.secondsText(), "30.00") << "the countdown and the lesson keep the clock still";
    session.start();
    // The elapsed times add up to 0.5, 1.1 and 2.09 seconds. The text follows them to the
    // hundredth, while the circle takes only the whole seconds, 0, 1 and 2 of 30, and so moves in
    // jumps.
    const struct {
        float dt;
        float fraction;
        std::string text;
    } steps[] = {{0.5f, 0.0f, "29.50"}, {0.6f, 1.0f / 30.0f, "28.90"}, {0.99f, 2.0f / 30.0f, "27.91"}};
    for (const auto& s : steps) {
        session.tick(s.dt);
        EXPECT_FLOAT_EQ(session.elapsedFraction(), s.fraction) << s.text;
        EXPECT_EQ(session.secondsText(), s.text);
    }
    // About 28 seconds are left, so this tick goes well past the end, and the text stops at 0.00
    // instead of turning negative.
    EXPECT_TRUE(session.tick(40.0f)) << "out of time";
    EXPECT_EQ(session.secondsText(), "0.00");
    EXPECT_TRUE(session.isPaused());
    EXPECT_FALSE(session.tick(1.0f)) << "runs out once";
}

TEST(EggHuntSession, The31stTapIsTooFastCollectsNothingAndTheBlockEndsWithItsTimer) {
    EggHuntSession session;
    EXPECT_EQ(session.tap(), EggHuntSession::Tap::Ignored) << "before the start";
    session.start();
    // The taps come as one burst, with no tick between them. The thirtieth still counts; the next
    // one is reported as TooFast and the one after it as Blocked, so a caller can tell the start
    // of the block from its course.
    for (int i = 1; i <= 30; ++i) ASSERT_EQ(session.tap(), EggHuntSession::Tap::Counts) << i;
    EXPECT_EQ(session.tap(), EggHuntSession::Tap::TooFast);
    EXPECT_EQ(session.tap(), EggHuntSession::Tap::Blocked);
    session.clearBlock();
    EXPECT_EQ(session.taps(), 0);
    EXPECT_EQ(session.tap(), EggHuntSession::Tap::Counts);
}

TEST(EggHuntSession, MoreTimeCostsOneTwoFourGemsAndRetryResetsThePriceAndTheHunt) {
    EggHuntSession session;
    session.start();
    session.collect();
    session.tick(30.0f);
    // The price doubles with each purchase. A player with one gem less than the price is refused,
    // one with exactly the price is not.
    const int32_t prices[] = {1, 2, 4, 8};
    for (int32_t price : prices) {
        EXPECT_EQ(session.moreTimePrice(), price);
        EXPECT_FALSE(session.canBuyMoreTime(price - 1));
        ASSERT_TRUE(session.canBuyMoreTime(price));
        session.buyMoreTime();
        EXPECT_EQ(session.secondsText(), "30.00");
        EXPECT_FALSE(session.isPaused());
        EXPECT_EQ(session.found(), 1) << "found eggs stay found";
        session.tick(30.0f);
    }
    session.restart();
    EXPECT_EQ(session.moreTimePrice(), 1);
    EXPECT_EQ(session.found(), 0);
    EXPECT_EQ(session.moreTimePurchases(), 0);
    EXPECT_FALSE(session.isPaused());
}

TEST(EggHuntSession, FiveEggsStopTheClockAndAHuntUnderTenSecondsInAllIsQuick) {
    // The time of bought rounds counts as well: one purchase and 5 seconds make 35 in all, so that
    // hunt is not quick though its last round was short. Exactly 10 seconds is already too slow.
    const struct {
        int purchases;
        float played;
        bool quick;
    } cases[] = {{0, 9.5f, true}, {0, 10.0f, false}, {1, 5.0f, false}};
    for (const auto& c : cases) {
        EggHuntSession session;
        session.start();
        for (int i = 0; i < c.purchases; ++i) {
            session.tick(30.0f);
            session.buyMoreTime();
        }
        session.tick(c.played);
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(session.collect());
        EXPECT_TRUE(session.collect());
        EXPECT_TRUE(session.isPaused());
        EXPECT_EQ(session.isQuickHunt(), c.quick) << c.purchases << " " << c.played;
    }
}

TEST(EggHuntSession, LeavingReportsTheDaysBestHuntOnly) {
    // Each egg is worth 10, but no more eggs count than claimable allows: with 2 left and 4 found
    // the progress is 20, and min(2, 5 - 4) = 1 stays claimable. A claimable number outside 0 to 5
    // is brought into it first, so 99 acts as 5 and -3 as 0.
    const struct {
        int32_t claimable;
        int found;
        int32_t progress;
        int32_t after;
    } cases[] = {
        {5, 3, 30, 2}, {2, 4, 20, 1}, {1, 0, 0, 1}, {0, 5, 0, 0}, {5, 5, 50, 0}, {99, 3, 30, 2}, {-3, 2, 0, 0},
    };
    for (const auto& c : cases) {
        const EggHuntSession::Leaving leaving = EggHuntSession::leave(c.claimable, c.found);
        EXPECT_EQ(leaving.progress, c.progress) << c.claimable << " " << c.found;
        EXPECT_EQ(leaving.claimableAfter, c.after) << c.claimable << " " << c.found;
    }
}

// ---- Halloween map ---------------------------------------------------------------------------------------

using Map = HalloweenNightMap;

TEST(HalloweenNightMap, EachStateHasItsLookAndOnlyTheLowestOpenNightCanBeEntered) {
    //                                0  1  2  3  4  5  6  7  8  9 10 11 12 13
    const std::vector<int32_t> states{3, 2, 1, 1, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0};
    // The states are 0 locked, 1 open, 2 won but unclaimed, 3 claimed and 4 missed. Nights 2 and 3
    // are both open, and only the lower gets a button; nights 4 and 5 are both missed, and only
    // the lower offers Unlock while the other shows its cost, disabled. A preview hides Enter and
    // Unlock but keeps Claim.
    const struct {
        int index;
        bool preview;
        bool visible;
        Map::Caption caption;
        Map::ButtonLook look;
        Map::StatusBox status;
        bool lock;
        bool enabled;
    } cases[] = {
        {0, false, false, Map::Caption::None, Map::ButtonLook::Green, Map::StatusBox::Completed, false, true},
        {1, false, true, Map::Caption::Claim, Map::ButtonLook::Yellow, Map::StatusBox::None, false, true},
        {1, true, true, Map::Caption::Claim, Map::ButtonLook::Yellow, Map::StatusBox::None, false, true},
        {2, false, true, Map::Caption::Enter, Map::ButtonLook::Green, Map::StatusBox::None, false, true},
        {2, true, false, Map::Caption::None, Map::ButtonLook::Green, Map::StatusBox::None, false, true},
        {3, false, false, Map::Caption::None, Map::ButtonLook::Green, Map::StatusBox::None, false, true},
        {4, false, true, Map::Caption::Unlock, Map::ButtonLook::Green, Map::StatusBox::None, false, true},
        {4, true, false, Map::Caption::Unlock, Map::ButtonLook::Green, Map::StatusBox::None, false, true},
        {5, false, true, Map::Caption::ElixirCost, Map::ButtonLook::Gray, Map::StatusBox::None, true, false},
        {6, false, false, Map::Caption::None, Map::ButtonLook::Green, Map::StatusBox::Locked, true, true},
    };
    for (const auto& c : cases) {
        const Map::NodeLook look = Map::lookOf(states, c.index, c.preview);
        const std::string what = "night " + std::to_string(c.index) + (c.preview ? " preview" : "");
        EXPECT_EQ(look.buttonVisible, c.visible) << what;
        EXPECT_EQ(look.caption, c.caption) << what;
        EXPECT_EQ(look.look, c.look) << what;
        EXPECT_EQ(look.status, c.status) << what;
        EXPECT_EQ(look.lockIcon, c.lock) << what;
        EXPECT_EQ(look.buttonEnabled, c.enabled) << what;
    }
    EXPECT_EQ(Map::countWonNights(states), 2);
    EXPECT_EQ(Map::findFirstNightWithStatus(states, 1), 2);
    EXPECT_EQ(Map::findFirstNightWithStatus(states, 9), -1);
}

TEST(HalloweenNightMap, ANightIsClaimedOnceAndAMissedOneUnlocksOnlyForTwoGems) {
    std::vector<int32_t> states(14, 0);
    states[1] = 2;
    states[5] = 4;
    EXPECT_TRUE(Map::claim(states, 1));
    EXPECT_EQ(states[1], 3);
    EXPECT_FALSE(Map::claim(states, 1)) << "the second press finds it claimed";
    EXPECT_FALSE(Map::claim(states, 99));

    EXPECT_EQ(Map::unlock(states, 5, 1), Map::Unlock::NotEnoughGems);
    EXPECT_EQ(states[5], 4);
    EXPECT_EQ(Map::unlock(states, 5, 2), Map::Unlock::Done);
    EXPECT_EQ(states[5], 1);
    // The night is open by now, so it cannot be unlocked twice, however many gems there are. An
    // index outside the map gets the same answer.
    EXPECT_EQ(Map::unlock(states, 5, 10), Map::Unlock::NotMissed);
    EXPECT_EQ(Map::unlock(states, -1, 10), Map::Unlock::NotMissed);
}

TEST(HalloweenNightMap, TheMapOpensLowerTheFewerNightsAreWonAndAShortMapNeverDividesByZero) {
    EXPECT_FLOAT_EQ(Map::openingScrollPercent(0, 15), 100.0f);
    // 14 of 15 nights won leave 1/15 of the way, 6.67 percent, where 100 is the foot of the map.
    // With zero nights in all there is nothing to divide by, and the map opens at its foot.
    EXPECT_NEAR(Map::openingScrollPercent(14, 15), 6.67f, 0.01f);
    EXPECT_FLOAT_EQ(Map::openingScrollPercent(3, 0), 100.0f);

    const struct {
        float container, view, inner, background, visible, y;
    } cases[] = {
        {-400.0f, 600.0f, 1000.0f, 1200.0f, 600.0f, -400.0f},  // the top of the map shown
        {0.0f, 600.0f, 1000.0f, 1200.0f, 600.0f, 0.0f},        // the bottom
        {-200.0f, 600.0f, 1000.0f, 1200.0f, 600.0f, -200.0f},  // half way
        {0.0f, 600.0f, 600.0f, 1200.0f, 600.0f, 0.0f},         // a map exactly as tall as its view
        {0.0f, 600.0f, 500.0f, 1200.0f, 600.0f, 100.0f},       // shorter than its view
    };
    for (const auto& c : cases) {
        const float y = Map::backgroundY(c.container, c.view, c.inner, c.background, c.visible);
        // In the fourth row inner and view are both 600, so the distance to scroll is zero. A
        // share worked out by dividing by it would be infinite or not a number, which this check
        // catches.
        EXPECT_TRUE(std::isfinite(y));
        EXPECT_FLOAT_EQ(y, c.y) << c.container << " " << c.inner;
    }
    EXPECT_EQ(Map::normalised({1, 9, -2}), std::vector<int32_t>({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(HalloweenNightMap, TheMapOpensOnTheNightThePlayerIsAtWithinTheMapsEnds) {
    using S = std::vector<int32_t>;
    const struct {
        S states;
        int current;
    } nights[] = {
        {{3, 3, 2, 2, 1, 1, 4, 4, 0, 0, 0, 0, 0, 0}, 4},  // the night to enter, past the ones to claim
        {{3, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},  // nothing to enter: the first to claim
        {{3, 3, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 2},  // only missed nights left
        {S(14, 3), -1},                                   // every night claimed
        {S(14, 0), -1},                                   // none open yet
    };
    // State decides before position: in the first row nights 2 and 3 could be claimed, but night 4
    // is open and wins. After the open nights come the lowest to claim, then the lowest missed
    // one, and -1 when there is none of these.
    for (const auto& n : nights) EXPECT_EQ(Map::currentNight(n.states), n.current);

    // A map of 2000 points in a view of 700 with a floor at 100: the rooms are placed as far from their edges as
    // the others allow, within the map's ends.
    using Room = Map::Room;
    // A room is its foot, its top and the ceiling it must stay under. For {825, 1125, 550} the
    // container may stand from 100 - 825 = -725 to 550 - 1125 = -575; the middle, -650, over the
    // 1300 points of scroll gives 50 percent.
    const struct {
        std::vector<Room> rooms;
        float percent;
        const char* what;
    } views[] = {
        {{{825, 1125, 550}}, 50, "a room in the middle of the map sits in the middle of its clear part"},
        {{{900, 1000, 550}, {950, 1200, 700}}, 50, "each room under its own ceiling: the middle of what both allow"},
        {{{100, 300, 550}}, 100, "a room near the foot takes the foot"},
        {{{1800, 1990, 700}}, 0, "one near the top takes the top"},
        {{{1000, 1100, 550}, {500, 1400, 550}}, 44.23f, "rooms that cannot all be whole: the first alone"},
    };
    // The middle is taken first and then held within -1300 to 0: for the room near the top it
    // would be -1495, which becomes -1300, or 0 percent. In the last row the second room would
    // need at least -400 and at most -850, so it is left out.
    for (const auto& v : views)
        EXPECT_NEAR(Map::scrollPercentShowing(v.rooms, {}, 100, 700, 2000), v.percent, 0.01f) << v.what;
    EXPECT_FLOAT_EQ(Map::scrollPercentShowing({{0, 100, 700}}, {}, 0, 700, 600), 0.0f)
        << "a map shorter than its view does not scroll";
    EXPECT_FLOAT_EQ(Map::scrollPercentShowing({}, {}, 0, 700, 2000), 0.0f);

    // The middle (the foot at -650) would put words under the header: the nearest clear place that keeps the
    // room whole (it allows -725 to -575) is taken, or the middle when there is none.
    using Span = Map::Span;
    // The spans are container positions, not heights on the map, and their ends count as clear.
    // From -650 the end -630 is nearer than -700. In the second row the spans overlap and shut off
    // -660 to -560; -560 lies beyond the allowed -575, so -660 is taken. The third span covers the
    // whole allowed range.
    const struct {
        std::vector<Span> avoid;
        float container;
    } clashes[] = {
        {{{-700, -630}}, -630},
        {{{-660, -600}, {-620, -560}}, -660},
        {{{-800, -500}}, -650},
    };
    for (const auto& c : clashes)
        EXPECT_NEAR(Map::scrollPercentShowing({{825, 1125, 550}}, c.avoid, 100, 700, 2000),
                    (1.0f + c.container / 1300.0f) * 100.0f, 0.01f)
            << c.container;

    // A night lower on the map (700 to 800) that the middle (-650) would cut at the view's foot (its floor
    // included): the nearest place that shows it whole and keeps the room whole, -600, is taken.
    const std::vector<Span> cuts = Map::footCuts({{700, 800}}, 100);
    ASSERT_EQ(cuts.size(), 1u);
    // At -800 the night's top, 800, is at the view's foot and the night is out of sight; at -600
    // its foot, 700, stands on the floor at 100 and it shows whole. Between the two it would be
    // cut.
    EXPECT_FLOAT_EQ(cuts[0].from, -800);
    EXPECT_FLOAT_EQ(cuts[0].to, -600);
    EXPECT_NEAR(Map::scrollPercentShowing({{825, 1125, 550}}, cuts, 100, 700, 2000), (1.0f - 600.0f / 1300.0f) * 100.0f,
                0.01f);
}

// ---- bats ------------------------------------------------------------------------------------------------

TEST(BatSwarmClock, TheRevealPrewarmsAShrinkingSwarmAndTheCoverAGrowingOne) {
    BatSwarmClock reveal(true);
    // There is one entry per prewarm tick, so both arrays must be at least as long as
    // kPrewarmTicks. The advance falls by 0.21 a tick and ends below zero: 0.79 - 4 * 0.21 =
    // -0.05.
    const int bats[] = {54, 49, 44, 39, 33};
    const float advances[] = {0.79f, 0.58f, 0.37f, 0.16f, -0.05f};
    for (int i = 0; i < BatSwarmClock::kPrewarmTicks; ++i) {
        const BatSwarmClock::Tick tick = reveal.update(BatSwarmClock::kPrewarmStep);
        ASSERT_TRUE(tick.happened) << i;
        EXPECT_EQ(tick.bats, bats[i]) << i;
        EXPECT_NEAR(tick.advance, advances[i], 1e-4f) << i;
    }
    EXPECT_FALSE(reveal.update(0.1f).happened) << "the next tick waits 0.2 s";
    BatSwarmClock::Tick last;
    while (reveal.elapsed() < 3.0f) {
        const BatSwarmClock::Tick tick = reveal.update(0.05f);
        if (tick.happened) last = tick;
    }
    EXPECT_TRUE(last.swarmOver);
    EXPECT_EQ(last.bats, 0);

    BatSwarmClock cover(false);
    EXPECT_EQ(cover.update(0.05f).bats, 2) << "the first update always sends bats";
    EXPECT_FALSE(cover.update(0.1f).happened);
    // 0.1 + 0.11 = 0.21 seconds have passed since the first tick, just over the 0.2 between ticks.
    EXPECT_EQ(cover.update(0.11f).bats, 8);
}

// ---- counter column --------------------------------------------------------------------------------------

TEST(CounterEventRules, TheThreeDayButtonLastsThreeDaysFromAStartThatHasComeAndFromDayTwo) {
    namespace r = counter_event_rules;
    const int64_t now = 1686830400;
    // 259200 seconds are three days, 3 * 86400, and the end is excluded: one second less still
    // runs. A start in the future, a start of 0 and day 1 each give false.
    const struct {
        int32_t day;
        int64_t start;
        bool running;
    } cases[] = {
        {2, now, true},      {5, now - 259199, true}, {5, now - 259200, false},
        {5, now + 1, false}, {1, now - 10, false},    {3, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r::isThreeDayEventRunning(c.day, now, c.start), c.running) << c.day << " " << now - c.start;
}

TEST(CounterEventRules, AThreeDayTaskHasABadgeForAReachedUnclaimedLevelOrItsGoal) {
    namespace r = counter_event_rules;
    ThreeDayEventTask task;
    task.taskNumber = 7;
    task.number8 = 30;
    task.stepCount = 4;
    task.steps = {{5, "FUNDS", 300}, {10, "FUNDS", 500}, {15, "GEMS", 1}};
    const std::map<int32_t, ThreeDayEventTask> tasks{{7, task}};
    // The claimed list holds the three steps and then the goal at 30. At 12 the first two steps
    // are claimed and 15 is not reached, so there is no badge; at 15 the third step brings it. An
    // empty list counts as nothing claimed and must not be read past its end.
    const struct {
        int32_t progress;
        std::vector<bool> claimed;
        bool badge;
    } cases[] = {
        {4, {false, false, false, false}, false}, {5, {false, false, false, false}, true},
        {12, {true, true, false, false}, false},  {15, {true, true, false, false}, true},
        {29, {true, true, true, false}, false},   {30, {true, true, true, false}, true},
        {30, {true, true, true, true}, false},    {99, {}, true},
    };
    for (const auto& c : cases) {
        auto progress = [&](int32_t) { return c.progress; };
        auto claimed = [&](int32_t, int32_t) { return c.claimed; };
        EXPECT_EQ(r::hasClaimableThreeDayReward(tasks, {7}, progress, claimed), c.badge) << c.progress;
        EXPECT_FALSE(r::hasClaimableThreeDayReward(tasks, {8}, progress, claimed)) << "an unknown task";
    }
}

TEST(CounterEventRules, TheFarmersBasketAndTheEggCountStayInTheirRange) {
    namespace r = counter_event_rules;
    const struct {
        int32_t amount;
        std::string text;
    } baskets[] = {{0, "0/12"}, {5, "5/12"}, {12, "12/12"}, {13, "12/12"}, {-4, "0/12"}};
    for (const auto& c : baskets) EXPECT_EQ(r::farmerBar(c.amount).text, c.text) << c.amount;
    EXPECT_FLOAT_EQ(r::farmerBar(13).fill, 1.0f);
    // The input is the number still to claim, so the text shows 5 minus it: 2 left reads 3/5. 9 is
    // treated as 5 and -1 as 0.
    const struct {
        int32_t claimable;
        std::string text;
    } eggs[] = {{5, "0/5"}, {2, "3/5"}, {0, "5/5"}, {9, "0/5"}, {-1, "5/5"}};
    for (const auto& c : eggs) EXPECT_EQ(r::eggCountText(c.claimable), c.text) << c.claimable;
}

}  // namespace
