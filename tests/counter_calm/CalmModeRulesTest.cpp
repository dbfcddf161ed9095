// The calm mode's rules without a scene: what an order is worth (passing average, fixed score, superb pizzas,
// delivery counts, the complaint and its unsaid tenth), the dating couples' bits, the best score and the endless
// sun. The score table is the hand table of support/JudgedZuzuz.h: "Average" from 50, "OK" 60, "Good" 75.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/calm/CalmModeRules.h"
#include "game_money/MoneyFixture.h"
#include "game/visits/CustomerReactions.h"

namespace calm_test {
namespace {

using test_support::commentLine;
using test_support::madeZuzuz;

class CalmModeRulesTest : public money_test::MoneyTest {
protected:
    static CalmModeRules::OrderScore score(const std::vector<RatingEntry>& results, float fixed = -1,
                                           bool delivery = false, bool chapter2 = false) {
        return CalmModeRules::scoreOrder(*GameManager::getInstance(), results, fixed, delivery, chapter2,
                                         CalmModeRules::Floors::fromTable(*CSVManager::getInstance()));
    }
    // A made pizza scoring `s` that carries the given comment lines.
    static RatingEntry pizza(float s, std::vector<RatingLine> lines = {}) {
        RatingEntry result = madeZuzuz(100.0f - s);
        result.lines = std::move(lines);
        return result;
    }
};

TEST_F(CalmModeRulesTest, FloorsComeFromTheScoreTable) {
    const CalmModeRules::Floors floors = CalmModeRules::Floors::fromTable(*CSVManager::getInstance());
    EXPECT_EQ(floors.average, 50.0f);
    EXPECT_EQ(floors.ok, 60.0f);
    EXPECT_EQ(floors.good, 75.0f);
}

TEST_F(CalmModeRulesTest, AnOrderEarnsItsWholeAverageFromSixtyOn) {
    struct Case {
        std::vector<float> pizzas;
        float fixed;
        float average;
        int points;
        int superb;
    };
    const Case cases[] = {
        {{59.9f}, -1, 59.9f, 0, 0},           // just short of passing: nothing
        {{60.0f}, -1, 60.0f, 60, 0},          // passing
        {{100.0f}, -1, 100.0f, 100, 1},       // perfect, one superb step
        {{90.0f, 89.9f}, -1, 89.95f, 89, 1},  // superb counts each pizza at 90 or more
        {{95.0f, 100.0f, 40.0f}, -1, 78.333f, 78, 2},
        {{20.0f}, 85.0f, 85.0f, 85, 0},  // a fixed score wins over the pizza ...
        {{100.0f}, 0.0f, 0.0f, 0, 1},    // ... even a fixed 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first pizza " << c.pizzas.front() << " fixed " << c.fixed);
        std::vector<RatingEntry> results;
        for (float s : c.pizzas) results.push_back(pizza(s));
        const CalmModeRules::OrderScore got = score(results, c.fixed);
        EXPECT_NEAR(got.average, c.average, 0.01f);
        EXPECT_EQ(got.points, c.points);
        EXPECT_EQ(got.superbPizzas, c.superb);
        EXPECT_EQ(got.pizzas, static_cast<int>(c.pizzas.size()));
    }
    EXPECT_EQ(score({}).points, 0) << "no results scores nothing";
}

TEST_F(CalmModeRulesTest, DeliveryPizzasCountAsGoodOrBadByTheBands) {
    const std::vector<RatingEntry> results = {pizza(75), pizza(74.9f), pizza(50), pizza(49.9f), pizza(100)};
    const CalmModeRules::OrderScore delivered = score(results, -1, true);
    EXPECT_EQ(delivered.goodDeliveries, 2);
    EXPECT_EQ(delivered.badDeliveries, 1);
    const CalmModeRules::OrderScore atCounter = score(results, -1, false);
    EXPECT_EQ(atCounter.goodDeliveries + atCounter.badDeliveries, 0) << "only delivery-app visits count";
}

TEST_F(CalmModeRulesTest, TheComplaintIsTheMostPressingAspectAndOnlyBelowAverage) {
    constexpr int kOvercooked = RatingLine::kAspectOvercooked;  // 10, first of the order
    constexpr int kAmount = RatingLine::kAspectAmount;          // 1
    constexpr int kNotFrozen = RatingLine::kAspectNotFrozen;    // 11, off the list
    constexpr int kNone = RatingLine::kAspectNone;              // 12, off the list
    struct Case {
        const char* what;
        std::vector<RatingLine> lines;
        float pizzaScore;
        int voicedAspect;  // -1: nothing said
    };
    const Case cases[] = {
        {"10 before 1", {commentLine(kAmount, 150), commentLine(kOvercooked, 120)}, 30, kOvercooked},
        {"1 before 0", {commentLine(0, 150), commentLine(kAmount, 101)}, 30, kAmount},
        {"a sole aspect off the list is voiced", {commentLine(kNotFrozen, 120)}, 30, kNotFrozen},
        {"several off the list: nothing", {commentLine(kNotFrozen, 120), commentLine(kNone, 130)}, 30, -1},
        {"at the Average floor nothing is said", {commentLine(kOvercooked, 120)}, 50, -1},
        {"no lines", {}, 10, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setRandomSeed(7);
        const std::string expected =
            c.voicedAspect < 0 ? std::string() : CustomerReactions::of(*manager).complaint(c.voicedAspect, 3, false);
        setRandomSeed(7);
        EXPECT_EQ(score({pizza(c.pizzaScore, c.lines)}).reactionText, expected);
    }
}

TEST_F(CalmModeRulesTest, OnceChapterTwoHasBegunATenthOfTheComplaintsGoUnsaid) {
    const std::vector<RatingEntry> results = {pizza(20, {commentLine(RatingLine::kAspectAmount, 150)})};
    setRandomSeed(99);
    int unsaid = 0;
    constexpr int kOrders = 2000;
    for (int i = 0; i < kOrders; ++i)
        if (score(results, -1, false, true).reactionText.empty()) ++unsaid;
    EXPECT_GT(unsaid, kOrders * 6 / 100);
    EXPECT_LT(unsaid, kOrders * 14 / 100);
    for (int i = 0; i < 200; ++i) ASSERT_FALSE(score(results).reactionText.empty()) << "before chapter 2 always said";
}

TEST_F(CalmModeRulesTest, EachCoupleSetsItsBitUntilAllFour) {
    struct Case {
        int flags;
        int order;
        int after;
    };
    const Case cases[] = {
        {0, 118, 1},   {1, 206, 3},   {3, 207, 7}, {7, 208, 15},  // the four couples, one after another
        {0, 208, 8},   {8, 208, 8},                               // twice the same couple
        {5, 300, 5},                                              // nobody's order
        {15, 118, 15}, {31, 206, 31},                             // all four done: nothing changes
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalmModeRules::datersFlagsAfter(c.flags, c.order), c.after) << c.flags << " + " << c.order;
}

TEST_F(CalmModeRulesTest, ABestIsNewOnlyWhenPassed) {
    EXPECT_TRUE(CalmModeRules::isNewBest(241, 240));
    EXPECT_FALSE(CalmModeRules::isNewBest(240, 240));
    EXPECT_FALSE(CalmModeRules::isNewBest(0, 0));
    EXPECT_TRUE(CalmModeRules::isNewBest(60, 0));
}

TEST_F(CalmModeRulesTest, TheSunSinksOverOneCycleAndRisesOverTheNext) {
    constexpr float kCycle = 200.0f;
    struct Case {
        float cycles;
        float light;
        bool reversed;
    };
    const Case cases[] = {
        {0.0f, 1.0f, true},   // full
        {0.5f, 0.5f, true},   // half, sinking
        {1.0f, 0.0f, false},  // empty, about to rise
        {1.5f, 0.5f, false},  // half, rising
        {2.0f, 1.0f, true},   // full again
        {7.25f, 0.25f, false},
    };
    for (const Case& c : cases) {
        const CalmModeRules::Sun sun = CalmModeRules::sunAt(c.cycles * kCycle, kCycle);
        EXPECT_NEAR(sun.light, c.light, 1e-4f) << c.cycles << " cycles";
        EXPECT_EQ(sun.reversed, c.reversed) << c.cycles << " cycles";
    }
    EXPECT_EQ(CalmModeRules::sunAt(50.0f, 0.0f).light, 1.0f) << "no cycle length: the sun stays up";
}

}  // namespace
}  // namespace calm_test
