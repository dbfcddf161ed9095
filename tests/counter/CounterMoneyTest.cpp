// The counter's side of judging a served order: it hands the kitchen's results and the customer at the counter to
// the judging and applies the verdict (the score and tip it keeps, the courier's mood, the delivery app's payment,
// the line the customer says). The judging's own rules are tested without a scene in tests/game_money.
#include <gmock/gmock.h>

#include "counter/CounterMoneyFixture.h"

namespace counter_money_test {

TEST_F(CounterMoneyTest, AnOrderAtTheCounterIsJudgedWithTheCustomersPatienceAndLine) {
    MoneyProbe* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    Character* customer = placeCustomer(counter);
    ASSERT_NE(customer, nullptr);
    customer->waited = 55;  // patience 0.45: the tip shrinks to 86 percent
    counter->setBasePrice(1000);
    counter->setTip(999);
    counter->evaluateOrder({madeZuzuz(0)});
    EXPECT_FLOAT_EQ(counter->getOrderScore(), 100);
    EXPECT_EQ(counter->getOrderTip(), 258);
    EXPECT_FALSE(counter->getReactionLineId().empty()) << "the customer's own line";
}

TEST_F(CounterMoneyTest, ADeliveryIsPaidByWhatArrivedAndTheCourierShowsHowItArrived) {
    MoneyProbe* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    const int price = manager->getOrderPrice(ZuzuzOrder({0, 2}, {}, 6, false, false, "", false, false, 0));
    ASSERT_GT(price, 0);
    CustomerVisit visit;
    visit.characterName = "duvire_m1";
    visit.tags = {"duvire"};
    Character* courier = placeCustomer(counter, visit);
    ASSERT_NE(courier, nullptr);
    counter->setTip(999);  // an earlier order's tip must not ride along
    counter->evaluateOrder({madeZuzuz(0), missingZuzuz()});
    EXPECT_THAT(counter->getReactionLineId(), testing::StartsWith("duvire_missing_zuzuz"));
    EXPECT_EQ(counter->visit().priceAmount, price + 250);
    EXPECT_EQ(courier->getCurrentMood(), Character::Irritated);
    EXPECT_EQ(counter->getOrderTip(), 0);

    // Nothing to judge: nothing is paid and the line said before stays.
    const std::string said = counter->getReactionLineId();
    counter->evaluateOrder({});
    EXPECT_EQ(counter->visit().priceAmount, 0);
    EXPECT_EQ(counter->getReactionLineId(), said);
    EXPECT_EQ(courier->getCurrentMood(), Character::Irritated);
}

}  // namespace counter_money_test
