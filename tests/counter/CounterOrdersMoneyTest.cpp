// The counter's side of an order's money: topping charges, the price an order is rung up at, the refund of
// a poor pizza by day, serving an order into the day's accounts, refusing and leaving unserved.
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
    const DayReceipt& receipt = manager->dayReceipt;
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
    EXPECT_EQ(manager->dayReceipt.supplyCosts.at(0), int(40.0f * manager->priceMultiplier));
}

TEST_F(CounterMoneyTest, NoneIsChargedAsTheDough) {
    MoneyProbe* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    const int32_t funds = profile->getFunds();
    const int dough = manager->getToppingCost(kNone);
    ASSERT_GT(dough, 0);
    counter->onToppingUsed(kNone);
    EXPECT_EQ(profile->getFunds(), funds - dough);
    EXPECT_EQ(manager->dayReceipt.supplyCosts.at(kNone), dough);
}

TEST_F(CounterMoneyTest, TheOrdersPrice) {
    // A cheese pizza is 1050 (dough 800, sauce 100, cheese 150) and a pepperoni pizza 1250.
    const ZuzuzOrder cheese({0, 2}, {}, 6, false, false, "", false, false, 0);
    const ZuzuzOrder pepperoni({0, 2, 3}, {}, 6, false, false, "", false, false, 0);
    ZuzuzOrder special = cheese;
    special.houseSpecial = true;
    ASSERT_EQ(manager->getOrderPrice(cheese), 1050);
    ASSERT_EQ(manager->getOrderPrice(pepperoni), 1250);
    struct Case {
        const char* what;
        std::vector<ZuzuzOrder> orders;
        int fixedPrice;
        bool freeOrder;
        int price;
    };
    const Case cases[] = {
        {"house special at 1.2 times, plus the other", {special, pepperoni}, -1, false, 1260 + 1250},
        {"a free order pays nothing", {special, pepperoni}, -1, true, 0},
        {"a fixed price wins", {special, pepperoni}, 350, false, 350},
        {"a fixed price wins over free", {cheese}, 350, true, 350},
        {"a fixed price of 0", {cheese}, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CustomerVisit visit;
        visit.orders = c.orders;
        visit.priceAmount = c.fixedPrice;
        EXPECT_EQ(CounterLayer::computeOrderPrice(visit, c.freeOrder), c.price);
    }
}

TEST_F(CounterMoneyTest, APoorPizzaIsRefundedFromDayFourExceptForThePlantLady) {
    MoneyProbe* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    struct Case {
        int dayNumber;
        const char* dialogue;
        int refund;
    };
    const Case cases[] = {{1, "", 0}, {3, "", 0}, {4, "", 500}, {9, "", 500}, {9, "Ch4_PlantLady_Visit3", 0}};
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
        const DayReceipt before = manager->dayReceipt;
        const int32_t funds = profile->getFunds();
        counter->settle();
        EXPECT_EQ(manager->dayReceipt.refunds - before.refunds, c.refund);
        EXPECT_EQ(profile->getFunds(), funds - c.refund);
        EXPECT_EQ(manager->dayReceipt.customersServed, before.customersServed + 1);
    }
    EXPECT_EQ(registerPosts, 5);
    counter->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(CounterMoneyTest, ServingBooksTheTipAndCountsTheCustomer) {
    MoneyProbe* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(placeCustomer(counter), nullptr);
    counter->setBasePrice(1000);
    counter->setOrderPrice(1000);
    counter->onZuzuzFinished({made(0)});
    EXPECT_EQ(counter->getTodaysRatings(), std::vector<float>{100.0f});
    EXPECT_EQ(boxesOnCounter(counter), 1u);
    takeSounds();

    const int32_t funds = profile->getFunds();
    const DayReceipt before = manager->dayReceipt;
    counter->serveOrder();
    EXPECT_EQ(counter->getOrderTip(), 300);
    EXPECT_EQ(profile->getFunds(), funds + 300);
    EXPECT_EQ(manager->dayReceipt.tips, before.tips + 300);
    EXPECT_EQ(manager->dayReceipt.refunds, before.refunds);
    EXPECT_EQ(manager->dayReceipt.customersServed, before.customersServed + 1);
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
    counter->onZuzuzFinished({made(0)});
    step(0.85f);
    EXPECT_EQ(counter->getOrdersFinished(), 0);
    step(0.1f);
    EXPECT_EQ(counter->getOrdersFinished(), 1);
    // A box dropped onto the customer before the cashier gets to it serves the order once.
    ASSERT_NE(placeCustomer(counter), nullptr);
    counter->onZuzuzFinished({made(0)});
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
    EXPECT_EQ(manager->dayReceipt.refunds, 700);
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
    counter->setOrderPrice(1000);
    manager->dayReceipt.revenue = 1000;
    const int32_t funds = profile->getFunds();
    counter->setKitchenBusy(true);
    EXPECT_FALSE(counter->dismissCharacter(false));
    EXPECT_EQ(profile->getFunds(), funds);
    counter->setKitchenBusy(false);
    EXPECT_TRUE(counter->dismissCharacter(false));
    EXPECT_EQ(profile->getFunds(), funds - 1000);
    EXPECT_EQ(manager->dayReceipt.revenue, 0);
}

}  // namespace counter_money_test
