// The counter's side of judging a served order: it hands the kitchen's results and the customer at the counter to
// the judging and applies the verdict (the score and tip it keeps, the courier's mood, what the delivery is worth,
// the line the customer says). The judging's own rules are tested without a scene in tests/game_money.
#include <gmock/gmock.h>

#include "counter/CounterMoneyFixture.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/money/DayLedger.h"
#include "game/PriceFactor.h"
#include "game/orders/OrderPrices.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace counter_money_test {

TEST_F(CounterMoneyTest, AnOrderAtTheCounterIsJudgedWithTheCustomersPatienceAndLine) {
    MoneyHost* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    Character* customer = orderAtFixedPrice(counter, 1000);
    ASSERT_NE(customer, nullptr);
    customer->waited = 55;  // patience 0.45: the tip shrinks to 86 percent
    counter->onZuzuzFinished({madeZuzuz(0)});
    step(1.0f);  // the boxes have come to rest and the drawer is out
    dropBoxesOn(counter, customer);
    EXPECT_EQ(counter->getDayTally().ordersFinished, 1);
    EXPECT_FLOAT_EQ(counter->getOrder().score, 100);
    EXPECT_EQ(counter->getOrder().tip, 258);
    EXPECT_FALSE(counter->getOrder().reactionLineId.empty()) << "the customer's own line";
}

TEST_F(CounterMoneyTest, ADeliveryIsJudgedByWhatArrivedAndTheCourierShowsHowItArrived) {
    MoneyHost* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    const int price = OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                          .orderPrice(ZuzuzOrder({0, 2}, {}, 6, false, false, "", false, false, 0));
    ASSERT_GT(price, 0);
    CustomerVisit visit;
    visit.characterName = "duvire_m1";
    visit.tags = {"duvire"};
    Character* courier = placeCustomer(counter, visit);
    ASSERT_NE(courier, nullptr);
    const int32_t revenue = DayLedger::getInstance().receipt().revenue;
    counter->onZuzuzFinished({madeZuzuz(0), missingZuzuz()});
    step(1.0f);  // the boxes have come to rest and the drawer is out
    dropBoxesOn(counter, courier);
    EXPECT_THAT(counter->getOrder().reactionLineId, testing::StartsWith("duvire_missing_zuzuz"));
    EXPECT_EQ(counter->getOrder().visit.priceAmount, price + 250) << "what the delivery is worth to the app";
    EXPECT_EQ(DayLedger::getInstance().receipt().revenue, revenue)
        << "the courier pays the app's offer when it orders, and the hand-over books nothing more";
    EXPECT_EQ(courier->getCurrentMood(), Character::Irritated);
    EXPECT_EQ(counter->getOrder().tip, 0);

    // Nothing to judge (the cashier serves an order that brought no results): nothing is paid and the line said
    // before stays.
    const std::string said = counter->getOrder().reactionLineId;
    PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).buy(WriteMode::Active, "Cashier");
    profile->activateUpgrade(WriteMode::Active, "Cashier");
    counter->onZuzuzFinished({});
    step(1.0f);
    EXPECT_EQ(counter->getDayTally().ordersFinished, 2);
    EXPECT_EQ(counter->getOrder().visit.priceAmount, 0);
    EXPECT_EQ(DayLedger::getInstance().receipt().revenue, revenue);
    EXPECT_EQ(counter->getOrder().reactionLineId, said);
    EXPECT_EQ(courier->getCurrentMood(), Character::Irritated);
}

}  // namespace counter_money_test
