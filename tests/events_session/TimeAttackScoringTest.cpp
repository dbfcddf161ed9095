// The sums of a timed session: a leaving customer's points, the medal and star a score reaches, the count-up,
// the customer lists that name no visit, and what the session's end stores and pays over the best score so
// far (P), the score (S) and the tier thresholds (T).
#include "game/events/TimeAttackScoring.h"

#include <gtest/gtest.h>

#include "game/events/TimeAttackResult.h"
#include "game/events/TimeAttackSessionRun.h"

namespace {

using Medal = TimeAttackScoring::Medal;

// Two customers' worth of points: gold 360, silver 260, bronze 120.
TimeAttackLevel twoCustomerRow() {
    // Entries number visits from 1, and the tiers run from gold down to bronze. Thresholds are in
    // points, while the FUNDS amounts are in hundredths, so 1500 is shown as 15.
    TimeAttackLevel level;
    level.entries = {1, 2};
    level.tier1Threshold = 360;
    level.tier1Kind = "GEMS";
    level.tier1Amount = 3;
    level.tier2Threshold = 260;
    level.tier2Kind = "FUNDS";
    level.tier2Amount = 1500;
    level.tier3Threshold = 120;
    level.tier3Kind = "FUNDS";
    level.tier3Amount = 500;
    return level;
}

// An unserved customer scores 0 whatever the patience and rating. For a served one, patience
// 0.45678 gives 45.678, rating 90 brings it to 135.678, and the cut leaves 135.67. Patience is not
// capped at 1: 1.25 adds 125 points.
TEST(TimeAttackScoringTest, ACustomerScoresPatienceTimesAHundredPlusTheRatingCutToHundredths) {
    struct Case {
        bool served;
        float patience, rating, points;
        const char* text;
    };
    // The float nearest 0.29 lies slightly below it, so a cut made without allowing for float
    // error could lose a hundredth.
    const Case cases[] = {
        {true, 1.0f, 100.0f, 200.0f, "+200"},        {true, 0.5f, 100.0f, 150.0f, "+150"},
        {true, 0.45678f, 90.0f, 135.67f, "+135.67"},  // cut, not rounded to 135.68
        {true, 0.29f, 80.0f, 109.0f, "+109"},         // 0.29 x 100 is 29, not 28.99
        {true, 1.25f, 100.0f, 225.0f, "+225"},       {false, 0.8f, 100.0f, 0.0f, "+0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.patience) + " " + std::to_string(c.rating));
        const float points = TimeAttackScoring::customerPoints(c.served, c.patience, c.rating);
        // The tolerance is a few float steps, far less than a hundredth at these sizes, so
        // rounding in place of cutting still fails here.
        EXPECT_FLOAT_EQ(points, c.points);
        // The text drops trailing zeros, giving +200 rather than +200.00, and keeps the plus sign
        // even for 0.
        EXPECT_EQ(TimeAttackScoring::pointsText(points), c.text);
    }
}

// Each pizza starts at 100, loses its first number, gains its second and is capped at 100; the
// order takes the mean. Deductions of 10 and 30 give 90 and 70, so 80.
TEST(TimeAttackScoringTest, AnOrderRatesItsPizzasAverageUnlessTheVisitFixesTheRating) {
    using Pizza = TimeAttackScoring::PizzaRating;
    struct Case {
        std::vector<Pizza> pizzas;
        // A fixed value of -1 means the visit sets no rating and the pizzas decide. With 95 set,
        // the pizza that would rate 40 is ignored.
        float fixed, rating;
    };
    // The last row has no pizzas and no fixed rating: it must give 0, not a division by a count of
    // zero.
    const Case cases[] = {
        {{{0.0f, 0}}, -1.0f, 100.0f},
        {{{10.0f, 0}, {30.0f, 0}}, -1.0f, 80.0f},
        {{{0.0f, 15}}, -1.0f, 100.0f},  // a bonus never lifts a pizza past 100
        {{{20.0f, 5}}, -1.0f, 85.0f},
        {{{150.0f, 0}}, -1.0f, -50.0f},                      // no lower bound
        {{{60.0f, 0}}, 95.0f, 95.0f},                        // the visit's fixed rating wins
        {{{0.0f, 0}, {0.0f, 0}, {0.0f, 0}}, -1.0f, 100.0f},  // ready boxes rate 100 each
        {{}, -1.0f, 0.0f},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_FLOAT_EQ(TimeAttackScoring::orderRating(cases[i].pizzas, cases[i].fixed), cases[i].rating) << i;
}

// A threshold belongs to its own medal: 120 is already bronze while 119.99 still shows the
// silhouette. Scores above gold stay gold.
TEST(TimeAttackScoringTest, TheStarShowsTheMedalAScoreHasReachedAndChangesOnlyWithTheTier) {
    const TimeAttackLevel level = twoCustomerRow();
    struct Case {
        float score;
        const char* star;
    };
    const Case cases[] = {{0.0f, "ui/star_silhouette"}, {119.99f, "ui/star_silhouette"}, {120.0f, "ui/star_bronze"},
                          {259.99f, "ui/star_bronze"},  {260.0f, "ui/star_silver"},      {360.0f, "ui/star_gold"},
                          {450.0f, "ui/star_gold"}};
    for (const Case& c : cases)
        EXPECT_EQ(TimeAttackScoring::starFrame(TimeAttackScoring::medalFor(c.score, level)), c.star) << c.score;
}

// The step is worked out once from the points gained, not from the total, and then applied tick by
// tick. Going from 135.67 by 109 must land on 244.67 within 18 ticks.
TEST(TimeAttackScoringTest, TheCountUpReachesTheScoreAndNeverPassesIt) {
    struct Case {
        float from, points, seconds;
        int ticks;
    };
    // The HUD counts a customer's points in 18 ticks over 0.8 s; the result popup a whole score in 48 over 2.8 s.
    for (const Case& c : {Case{0.0f, 200.0f, 0.8f, 18}, Case{135.67f, 109.0f, 0.8f, 18}, Case{0.0f, 244.67f, 2.8f, 48},
                          Case{50.0f, 0.0f, 0.8f, 18}}) {
        SCOPED_TRACE(c.points);
        const float target = c.from + c.points;
        const float step = TimeAttackScoring::countUpStep(c.points, c.seconds);
        float shown = c.from;
        for (int i = 0; i < c.ticks; ++i) {
            const float next = TimeAttackScoring::countUpNext(shown, step, target);
            // Equality is allowed because a customer worth 0 points leaves the counter standing at
            // 50 for all its ticks.
            EXPECT_GE(next, shown);
            // This comparison has no tolerance, so the last tick has to stop at the target itself;
            // even a tiny overshoot from added float steps fails.
            EXPECT_LE(next, target);
            shown = next;
        }
        EXPECT_FLOAT_EQ(shown, target);
    }
}

// Positions here count from 0 and the second argument is the number of visits, so 0 to 4 are valid
// and 5 is already past the end. The first number of a list decides: {4, 9} seats 4 although 9 is
// out of range. The largest int32 checks that the range test does not overflow.
TEST(TimeAttackScoringTest, ACustomerListThatNamesNoVisitSeatsNobody) {
    struct Case {
        std::vector<int32_t> list;
        int position;
    };
    const Case cases[] = {{{0}, 0}, {{4, 9}, 4}, {{}, -1}, {{-1}, -1}, {{5}, -1}, {{2147483647}, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(TimeAttackScoring::visitPositionFor(c.list, 5), c.position) << ::testing::PrintToString(c.list);
}

// Titles count a threshold as reached when the score equals it, but payment needs a score strictly
// above it. Exactly 120 earns the bronze title and pays nothing. Likewise a best of 26000 has not
// passed silver at 260, so a later 261 still pays silver, while bronze, passed before, is not paid
// again.
TEST(TimeAttackResultTest, TheEndStoresABetterScoreAndPaysEachTierOnceOverTheBestSoFar) {
    const TimeAttackLevel level = twoCustomerRow();
    struct Case {
        const char* what;
        int64_t best;  // P, hundredths
        float score;   // S
        const char* title;
        bool newRecord;
        int64_t stored;
        bool firstGold, congratulate;
        const char* checks;  // gold silver bronze: '+' passed before
        const char* pays;    // gold silver bronze: '$' pays now
    };
    // A score of 0 over a best of 0 still counts as a new record. A score below the best keeps the
    // stored value, yet the congratulation follows this session's score: 200 is above bronze even
    // though the best is 300.
    const Case cases[] = {
        {"first session at 0", 0, 0.0f, "none", true, 0, false, false, "---", "---"},
        {"bronze exactly", 0, 120.0f, "bronze", true, 12000, false, false, "---", "---"},
        {"first gold", 0, 361.5f, "gold", true, 36150, true, true, "---", "$$$"},
        {"silver over a bronze best", 15000, 300.25f, "silver", true, 30025, false, true, "--+", "-$-"},
        {"best equal to silver, then past it", 26000, 261.0f, "silver", true, 26100, false, true, "--+", "-$-"},
        {"gold over a gold best", 37000, 380.0f, "gold", true, 38000, false, true, "+++", "---"},
        {"below the best", 30000, 200.0f, "bronze", false, 30000, false, true, "-++", "---"},
        {"gold again over a silver best", 30000, 400.0f, "gold", true, 40000, true, true, "-++", "$--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The two numbers use different units: the score is in points and the best in hundredths,
        // so 300.25 is compared with 15000 as 30025.
        const TimeAttackResult result(level, c.score, c.best);
        EXPECT_EQ(result.titleKey(), std::string("time_attack_complete_popup_title_") + c.title);
        EXPECT_EQ(result.isNewRecord(), c.newRecord);
        EXPECT_EQ(result.recordHundredths(), c.stored);
        EXPECT_EQ(result.isFirstGold(), c.firstGold);
        EXPECT_EQ(result.passedBronze(), c.congratulate);
        std::string checks, pays;
        for (const TimeAttackResult::Tier& tier : result.tiers()) {
            checks += tier.passedBefore ? '+' : '-';
            pays += tier.paysNow ? '$' : '-';
        }
        EXPECT_EQ(checks, c.checks);
        EXPECT_EQ(pays, c.pays);
    }
}

// The result returns a list with its record at the given row. Missing rows before it are filled
// with 0, and other rows keep their values.
TEST(TimeAttackResultTest, TheRecordGoesIntoItsRowOfAListPaddedForIt) {
    const TimeAttackLevel level = twoCustomerRow();
    EXPECT_EQ(TimeAttackResult(level, 150.5f, 0).recordsWith({}, 2), (std::vector<float>{0.0f, 0.0f, 15050.0f}));
    // Whether the row is replaced depends on the best given to the constructor, here 0, and the 7
    // in row 1 gives way to 15050.
    EXPECT_EQ(TimeAttackResult(level, 150.5f, 0).recordsWith({100.0f, 7.0f, 9.0f, 4.0f}, 1),
              (std::vector<float>{100.0f, 15050.0f, 9.0f, 4.0f}));
    EXPECT_EQ(TimeAttackResult(level, 100.0f, 20000).recordsWith({20000.0f}, 0), (std::vector<float>{20000.0f}))
        << "a lower score leaves the list alone";
}

// Gems are shown as stored, whereas funds are divided by 100 for display.
TEST(TimeAttackResultTest, RewardsReadTheTablesKindsAndShowFundsInWholeUnits) {
    const auto tiers = TimeAttackResult::tiersOf(twoCustomerRow());
    EXPECT_EQ(tiers[0].kind, TimeAttackResult::RewardKind::Gems);
    EXPECT_EQ(TimeAttackResult::shownAmount(tiers[0]), 3);
    EXPECT_EQ(tiers[1].kind, TimeAttackResult::RewardKind::Funds);
    EXPECT_EQ(TimeAttackResult::shownAmount(tiers[1]), 15);
    // Letter case and a plural ending make no difference to the kind.
    for (const char* gem : {"GEMS", "gem", "Gems"})
        EXPECT_EQ(TimeAttackResult::rewardKindOf(gem), TimeAttackResult::RewardKind::Gems) << gem;
    for (const char* fund : {"FUNDS", "fund", ""})
        EXPECT_EQ(TimeAttackResult::rewardKindOf(fund), TimeAttackResult::RewardKind::Funds) << fund;
}

}  // namespace

namespace {

// The running count of a session: customer lists that name no visit (0, negative, past the visits) start as
// customers with no visit and are skipped with nothing scored; served customers add their cut points; the
// session may end only once every list has started, and only once.
TEST(TimeAttackSessionRunTest, CustomersStartInOrderAndTheSessionEndsOnce) {
    TimeAttackLevel level = twoCustomerRow();
    // With 12 visits, entry 2 becomes position 1 and entry 1 becomes position 0; 0, -4 and 13 fall
    // outside 1 to 12 and give -1.
    level.entries = {2, 0, -4, 13, 1};
    TimeAttackSessionRun run(level, 12);
    EXPECT_EQ(run.customersText(), "0 / 5");
    EXPECT_FALSE(run.finish()) << "nothing has started";

    struct Step {
        int position;  // the visit position the next customer stands for, -1 for none
        bool served;
        float patience, rating;
        float score;
        const char* text;
    };
    const Step steps[] = {
        {1, true, 0.45678f, 90.0f, 135.67f, "1 / 5"}, {-1, false, 0.0f, 0.0f, 135.67f, "2 / 5"},
        {-1, false, 0.0f, 0.0f, 135.67f, "3 / 5"},    {-1, false, 0.0f, 0.0f, 135.67f, "4 / 5"},
        {0, true, 0.29f, 80.0f, 244.67f, "5 / 5"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        ASSERT_TRUE(run.hasMoreCustomers());
        // A refused finish must leave the run unchanged, since the same run goes on to start its
        // next customer.
        EXPECT_FALSE(run.finish()) << "a customer is still to come";
        // The result -1 means either a list without a visit or no list left, so hasMoreCustomers
        // has to be asked first to tell them apart.
        const int position = run.startNextCustomer();
        EXPECT_EQ(position, s.position);
        // Each started customer is settled by exactly one of these calls before the next one
        // starts.
        if (position < 0) run.skipCustomer();
        else run.scoreCustomer(s.served, s.patience, s.rating);
        EXPECT_FLOAT_EQ(run.score(), s.score);
        EXPECT_EQ(run.customersText(), s.text);
    }
    // 135.67 and 109 add up to 244.67, which is past bronze at 120 but short of silver at 260.
    EXPECT_EQ(run.medal(), Medal::Bronze);
    // The extra start must not raise the count, which stays at 5 and still allows the session to
    // finish.
    EXPECT_EQ(run.startNextCustomer(), -1) << "past the last list nothing starts";
    EXPECT_EQ(run.customersStarted(), 5u);
    EXPECT_TRUE(run.finish());
    EXPECT_FALSE(run.finish()) << "a session ends once";
}

}  // namespace
