// The counter's side of an order's money, booked through the day's ledger: topping charges and stock, the refund
// of a poor pizza at the settlement, serving an order into the day's accounts and the money meter, refusing and
// leaving unserved.
#include <gmock/gmock.h>

#include "counter/CounterMoneyFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"

namespace counter_money_test {

namespace {
constexpr int kGarlic = 18;  // grown in the garden: stock-limited
constexpr int kNone = 30;    // the plain dough
}  // namespace

TEST_F(CounterMoneyTest, AToppingInStockGivesUpAUnitInsteadOfMoney) {
    MoneyProbe* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(manager->getToppingById(kGarlic).stockLimited);
    const DayReceipt& receipt = manager->getDayLedger().receipt();
    manager->setToppingAmount(kGarlic, 1);
    const int32_t funds = profile->getFunds();

    counter->onToppingUsed(kGarlic);  // the last unit in stock
    EXPECT_EQ(manager->getToppingAmount(kGarlic), 0);
    EXPECT_EQ(profile->getFunds(), funds);
    EXPECT_EQ(receipt.supplyCosts.count(kGarlic), 0u);

    counter->onToppingUsed(kGarlic);  // none left: charged
    const int cost = int(float(manager->getToppingCost(kGarlic)) * manager->priceMultiplier *
                         manager->getToppingPriceMultiplier(kGarlic));
    ASSERT_GT(cost, 0);
    EXPECT_EQ(profile->getFunds(), funds - cost);
    EXPECT_EQ(receipt.supplyCosts.at(kGarlic), cost);
}

TEST_F(CounterMoneyTest, AStrokeTakesOneUnitOfStockHoweverLarge) {
    MoneyProbe* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    manager->setToppingAmount(kGarlic, 5);
    const int32_t funds = profile->getFunds();
    counter->onToppingsUsed(kGarlic, 40);
    EXPECT_EQ(manager->getToppingAmount(kGarlic), 4);
    EXPECT_EQ(profile->getFunds(), funds);
    // A sauce without stock pays for the stroke.
    counter->onToppingsUsed(0, 40);
    EXPECT_EQ(profile->getFunds(), funds - int(40.0f * manager->priceMultiplier));
    EXPECT_EQ(manager->getDayLedger().receipt().supplyCosts.at(0), int(40.0f * manager->priceMultiplier));
}

TEST_F(CounterMoneyTest, NoneIsChargedAsTheDough) {
    MoneyProbe* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    const int32_t funds = profile->getFunds();
    const int dough = manager->getToppingCost(kNone);
    ASSERT_GT(dough, 0);
    counter->onToppingUsed(kNone);
    EXPECT_EQ(profile->getFunds(), funds - dough);
    EXPECT_EQ(manager->getDayLedger().receipt().supplyCosts.at(kNone), dough);
}

TEST_F(CounterMoneyTest, TheSettlementRefundsAPoorPizzaByTheGamesDay) {
    MoneyProbe* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    struct Case {
        int dayNumber;
        const char* dialogue;
        int refund;
    };
    // The counter was opened on day 8: the game's day decides.
    const Case cases[] = {{3, "", 0}, {9, "", 500}, {9, "Ch4_PlantLady_Visit3", 0}};
    int registerPosts = 0;
    auto* listener =
        engine::EventListenerCustom::create("REGISTER_RECIEVE", [&](engine::EventCustom*) { ++registerPosts; });
    counter->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.dayNumber << " " << c.dialogue);
        profile->setDay(c.dayNumber);
        counter->visit().dialogueId = c.dialogue;
        counter->setScore(40);  // half of the price back
        counter->setBasePrice(1000);
        const DayReceipt before = manager->getDayLedger().receipt();
        const int32_t funds = profile->getFunds();
        counter->settle();
        const DayReceipt& after = manager->getDayLedger().receipt();
        EXPECT_EQ(after.refunds - before.refunds, c.refund);
        EXPECT_EQ(profile->getFunds(), funds - c.refund);
        EXPECT_EQ(after.customersServed, before.customersServed + 1);
        EXPECT_EQ(moneyShown(), formatNumber(profile->getFunds(), false));
    }
    EXPECT_EQ(registerPosts, 3);
    counter->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(CounterMoneyTest, ServingBooksTheTipAndCountsTheCustomer) {
    MoneyProbe* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(placeCustomer(counter), nullptr);
    counter->setBasePrice(1000);
    counter->setOrderPrice(1000);
    counter->onZuzuzFinished({madeZuzuz(0)});
    EXPECT_EQ(counter->getTodaysRatings(), std::vector<float>{100.0f});
    EXPECT_EQ(boxesOnCounter(counter), 1u);
    takeSounds();

    const int32_t funds = profile->getFunds();
    const DayReceipt before = manager->getDayLedger().receipt();
    counter->serveOrder();
    EXPECT_EQ(counter->getOrderTip(), 300);
    EXPECT_EQ(profile->getFunds(), funds + 300);
    const DayReceipt& after = manager->getDayLedger().receipt();
    EXPECT_EQ(after.tips, before.tips + 300);
    EXPECT_EQ(after.refunds, before.refunds);
    EXPECT_EQ(after.customersServed, before.customersServed + 1);
    EXPECT_EQ(moneyShown(), formatNumber(funds + 300, false)) << "the money meter shows the tip";
    EXPECT_EQ(counter->getOrdersFinished(), 1);
    EXPECT_EQ(counter->getOrderPrice(), 0);
    EXPECT_THAT(takeSounds(), testing::HasSubstr("Audio/Finishing the order positive"));
}

TEST_F(CounterMoneyTest, TheCashierServesOnceNineTenthsOfASecondAfterTheKitchen) {
    MoneyProbe* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(placeCustomer(counter), nullptr);
    manager->buyUpgrade(WriteMode::Active, "Cashier");
    profile->activateUpgrade(WriteMode::Active, "Cashier");
    counter->setBasePrice(1000);
    counter->onZuzuzFinished({madeZuzuz(0)});
    step(0.85f);
    EXPECT_EQ(counter->getOrdersFinished(), 0);
    step(0.1f);
    EXPECT_EQ(counter->getOrdersFinished(), 1);
    // A box dropped onto the customer before the cashier gets to it serves the order once.
    ASSERT_NE(placeCustomer(counter), nullptr);
    counter->onZuzuzFinished({madeZuzuz(0)});
    counter->serveOrder();
    step(1.0f);
    EXPECT_EQ(counter->getOrdersFinished(), 2);
}

TEST_F(CounterMoneyTest, ANothingMadeDeliveryCostsSevenHundredAndLeavesNoBoxes) {
    MoneyProbe* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    CustomerVisit visit;
    visit.tags = {"duvire"};
    Character* courier = placeCustomer(counter, visit);
    ASSERT_NE(courier, nullptr);
    const int32_t funds = profile->getFunds();
    counter->onZuzuzFinished({missingZuzuz()});
    EXPECT_EQ(profile->getFunds(), funds - 700);
    EXPECT_EQ(manager->getDayLedger().receipt().refunds, 700);
    EXPECT_EQ(boxesOnCounter(counter), 0u);
    EXPECT_EQ(courier->getCurrentMood(), Character::Mad);
}

TEST_F(CounterMoneyTest, ARefusedOrderSendsTheCustomerAwayASecondLaterUnrefunded) {
    MoneyProbe* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(placeCustomer(counter), nullptr);
    ASSERT_TRUE(counter->canRefuseOrder());
    counter->setOrderPrice(1000);
    const int32_t funds = profile->getFunds();
    counter->onOrderRefused(false);
    EXPECT_TRUE(counter->isOrderRefused());
    EXPECT_FALSE(counter->canRefuseOrder());
    step(0.9f);
    EXPECT_EQ(counter->dismissals, 0);
    step(0.2f);
    EXPECT_EQ(counter->dismissals, 1);
    EXPECT_EQ(profile->getFunds(), funds);
}

TEST_F(CounterMoneyTest, AnUnservedCustomerGetsThePriceBackButNotWhileTheKitchenIsBusy) {
    MoneyProbe* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    // The customer paid 1000 when ordering.
    manager->getDayLedger().takeOrderPayment(1000);
    counter->setOrderPrice(1000);
    const int32_t funds = profile->getFunds();
    counter->setKitchenBusy(true);
    EXPECT_FALSE(counter->dismissCharacter(false));
    EXPECT_EQ(profile->getFunds(), funds);
    counter->setKitchenBusy(false);
    EXPECT_TRUE(counter->dismissCharacter(false));
    EXPECT_EQ(profile->getFunds(), funds - 1000);
    EXPECT_EQ(manager->getDayLedger().receipt().revenue, 0);
    EXPECT_EQ(moneyShown(), formatNumber(funds - 1000, false));
}

}  // namespace counter_money_test
