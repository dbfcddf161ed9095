// The money of a served order: refunds and tips from the score table, the order's judgement (score, tip,
// complaint) and the delivery app's payment.
#include <gmock/gmock.h>

#include "game/dialogue/DialogueSystem.h"
#include "counter/CounterMoneyFixture.h"

namespace counter_money_test {

TEST_F(CounterMoneyTest, RefundAndTipComeFromTheRowOfTheScoresWholePart) {
    MoneyProbe* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    struct Case {
        float score;
        float price;
        int refund;
        int tip;
    };
    const Case cases[] = {
        {10.9f, 1000, 1000, 0},                    // a tenth of a point more still reads row 10
        {40, 333, 166, 0},                         // half of 333, truncated
        {50, 1000, 200, 0},     {55, 1000, 0, 0},  // no row: nothing either way
        {60, 1000, 0, 20},      {75.5f, 1000, 0, 100}, {100, 1000, 0, 300},
        {100, 7, 0, 2},         {101, 1000, 0, 0},     {-3, 1000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << c.score << " price " << c.price);
        EXPECT_EQ(CounterLayer::computeRefund(c.score, c.price), c.refund);
        EXPECT_EQ(counter->computeTip(c.score, c.price), c.tip);
    }
    // The random part of a row's tip comes from the shared generator: one seed, one tip.
    setRandomSeed(7);
    const int first = counter->computeTip(95, 1000);
    setRandomSeed(7);
    EXPECT_EQ(counter->computeTip(95, 1000), first);
    EXPECT_GE(first, 200);
    EXPECT_LE(first, 240);
}

TEST_F(CounterMoneyTest, TheOrdersScoreAndTip) {
    MoneyProbe* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    struct Case {
        const char* what;
        std::vector<RatingEntry> results;
        int dayNumber;
        float waited;  // of 100 s: patience = 1 - waited / 100
        int fixedTip;
        float score;
        int tip;
    };
    const Case cases[] = {
        {"bonus capped at 100", {made(0, 10)}, 8, 0, -1, 100, 300},
        {"two pizzas averaged", {made(0), made(25)}, 8, 0, -1, 87.5f, 0},  // no row 87
        {"patience 0.15 wipes the tip", {made(0)}, 8, 85, -1, 100, 0},
        {"patience 0.45 keeps 86 percent", {made(0)}, 8, 55, -1, 100, 258},
        {"patience 0.46 keeps it whole", {made(0)}, 8, 54, -1, 100, 300},
        {"day 5 raises it by half", {made(0)}, 5, 0, -1, 100, 450},
        {"day 6 does not", {made(0)}, 6, 0, -1, 100, 300},
        {"a fixed tip wins", {made(0)}, 5, 0, 77, 100, 77},
        {"a fixed tip of 0 too", {made(0)}, 5, 0, 0, 100, 0},
        {"no results: nothing", {}, 8, 0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CustomerVisit visit;
        visit.rewardAmount = c.fixedTip;
        Character* customer = placeCustomer(counter, visit);
        ASSERT_NE(customer, nullptr);
        customer->waited = c.waited;
        counter->setDayNumber(c.dayNumber);
        counter->setBasePrice(1000);
        counter->setTip(999);
        counter->evaluateOrder(c.results);
        EXPECT_FLOAT_EQ(counter->getOrderScore(), c.score);
        EXPECT_EQ(counter->getOrderTip(), c.tip);
        counter->getShopInterior()->dismissFrontCustomer();
    }
}

TEST_F(CounterMoneyTest, TheComplaintVoicesTheMostPressingAspectAndOnlyBelowAverage) {
    MoneyProbe* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    constexpr int kOvercooked = RatingLine::kAspectOvercooked;  // 10
    constexpr int kAmount = RatingLine::kAspectAmount;          // 1
    constexpr int kUnrequested = RatingLine::kAspectUnrequested;
    constexpr int kNotFrozen = RatingLine::kAspectNotFrozen;  // 11: outside the order
    struct Case {
        const char* what;
        float penalty;
        std::vector<RatingLine> lines;
        int voicedAspect;  // -1: no complaint
    };
    const Case cases[] = {
        {"10 before 1", 60, {comment(kAmount, 50), comment(kOvercooked, 5)}, kOvercooked},
        {"1 before 2", 60, {comment(kUnrequested, 50), comment(kAmount, 5)}, kAmount},
        {"11 alone is voiced", 60, {comment(kNotFrozen, 5)}, kNotFrozen},
        {"11 with 2 gives 2", 60, {comment(kNotFrozen, 50), comment(kUnrequested, 5)}, kUnrequested},
        {"at averageFrom no complaint", 50, {comment(kOvercooked, 5)}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(placeCustomer(counter), nullptr);
        RatingEntry result = made(c.penalty);
        result.lines = c.lines;
        counter->setBasePrice(1000);
        // The complaint is the first draw of the evaluation: the same seed draws the same line again.
        setRandomSeed(11);
        counter->evaluateOrder({result});
        const std::string said = DialogueSystem::getInstance()->getLineText(counter->getReactionLineId());
        setRandomSeed(11);
        if (c.voicedAspect < 0) {
            EXPECT_NE(said, manager->getReactionLine(kOvercooked, 3, false));
        } else {
            const std::string complaint = manager->getReactionLine(c.voicedAspect, 3, false);
            ASSERT_FALSE(complaint.empty());
            EXPECT_EQ(said, complaint);
        }
        counter->getShopInterior()->dismissFrontCustomer();
    }
}

TEST_F(CounterMoneyTest, TheDeliveryAppPaysForWhatArrivedAndHowItArrived) {
    MoneyProbe* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    const int price = manager->getOrderPrice(ZuzuzOrder({0, 2}, {}, 6, false, false, "", false, false, 0));
    ASSERT_GT(price, 0);
    struct Case {
        const char* what;
        std::vector<RatingEntry> results;
        bool worn;  // the warmer holds nothing today
        const char* linePrefix;
        int payment;
        int mood;
        bool noTip;
    };
    const int half = CounterLayer::computeRefund(40, float(price));
    const Case cases[] = {
        {"one of three bad",
         {made(0), made(0), made(60)},
         false,
         "duvire_failed_1pizza",
         3 * price - half + 500,
         Character::Irritated,
         false},
        {"no warmer",
         {made(0), made(0)},
         true,
         "duvire_cold_pizzas",
         int(float(2 * price) * 0.5f + 500),
         Character::Irritated,
         false},
        {"a pizza missing",
         {made(0), missingZuzuz()},
         false,
         "duvire_missing_zuzuz",
         price + 250,
         Character::Irritated,
         true},
        {"five of six bad",
         {made(60), made(60), made(60), made(60), made(60), made(0)},
         false,
         "duvire_failed_4pizza",
         6 * price - 5 * half + 500,
         Character::Irritated,
         false},
        {"all bad", {made(60), made(60)}, false, "duvire_failed_all", 0, Character::Mad, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.worn) {
            manager->buyUpgrade(WriteMode::Active, "ZuzuzWarmer");
            profile->setLastWarmerRepair(0);
            ASSERT_LT(manager->getWarmerCapacity(8), 1);
        }
        CustomerVisit visit;
        visit.characterName = "duvire_m1";
        visit.tags = {"duvire"};
        Character* customer = placeCustomer(counter, visit);
        ASSERT_NE(customer, nullptr);
        counter->setTip(999);  // an earlier order's tip
        counter->evaluateOrder(c.results);
        EXPECT_THAT(counter->getReactionLineId(), testing::StartsWith(c.linePrefix));
        EXPECT_EQ(counter->visit().priceAmount, c.payment);
        EXPECT_EQ(customer->getCurrentMood(), c.mood);
        if (c.noTip) EXPECT_EQ(counter->getOrderTip(), 0);
        else EXPECT_NE(counter->getOrderTip(), 999);
        counter->getShopInterior()->dismissFrontCustomer();
    }
}

}  // namespace counter_money_test
