// Taking an order at the counter: an order without pizzas is reported and ignored; and a whole order played
// by injected input on day 4, from the customer's answer to the next customer.
#include <gmock/gmock.h>

#include <numeric>

#include "core/SharedConstants.h"
#include "counter/CounterSceneFixture.h"
#include "counter/DrawerLayer.h"
#include "engine/testing/InputSimulator.h"
#include "game/money/DayLedger.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/Zuzuz.h"
#include "support/PlayDriverKitchen.h"

namespace counter_test {
namespace {

using engine::Vec2;

class CounterOrdersTest : public CounterSceneTest {
protected:
    void click(Vec2 at) {
        input().touchDown(at);
        stepFrames(1);
        input().touchUp(at);
        stepFrames(1);
    }
};

TEST_F(CounterOrdersTest, AnOrderWithoutPizzasIsReportedAndTheCustomerKeepsWaiting) {
    CounterLayer* counter = openCounter(4);
    ASSERT_NE(counter, nullptr);
    holdArrivals(counter);
    CustomerVisit visit;
    visit.auxText = "Plain Visitor";
    visit.orderId = 100012;
    visit.dialogueId = "plain_visitor_hello";
    Character* customer = placeCustomer(counter, {}, visit);
    ASSERT_NE(customer, nullptr);
    const int32_t funds = profile->getFunds();
    counter->takeOrder(false);
    step(0.5f);
    EXPECT_TRUE(log.contains("Empty order: Plain Visitor, order(100012), phraseID(plain_visitor_hello)"));
    EXPECT_FALSE(counter->getDrawer()->isOpen());
    EXPECT_EQ(profile->getFunds(), funds);
    EXPECT_EQ(counter->getShopInterior()->getCurrentCustomer(), customer);
}

// The same row answered with a pizza on the house: no patience runs for it, so the customer does not stand
// there for ever but goes, and nothing is charged.
TEST_F(CounterOrdersTest, AFreePizzaWithNothingToMakeSendsTheCustomerOnTheirWay) {
    CounterLayer* counter = openCounter(4);
    ASSERT_NE(counter, nullptr);
    holdArrivals(counter);
    CustomerVisit visit;
    visit.auxText = "Plain Visitor";
    visit.orderId = 100012;
    visit.dialogueId = "plain_visitor_hello";
    Character* customer = placeCustomer(counter, {}, visit);
    ASSERT_NE(customer, nullptr);
    const int32_t funds = profile->getFunds();
    customer->chainAction("do:place_order_free");
    step(0.5f);
    EXPECT_TRUE(log.contains("Empty order: Plain Visitor"));
    EXPECT_FALSE(counter->getDrawer()->isOpen());
    EXPECT_TRUE(stepUntil([&] { return counter->getShopInterior()->getCurrentCustomer() != customer; }, 10.0f))
        << "the customer leaves the counter";
    EXPECT_EQ(profile->getFunds(), funds);
}

// Day 4 by injected input: the customer walks in, its "Okay" is clicked, the drawer opens and the price is
// paid; a dough is laid in the kitchen (its charge booked), the kitchen finishes the order through its own
// completion and the box lands on the counter; a drop beside the customer slides it back, a drop onto the
// customer serves it; the funds and the day's accounts agree, and the next customer comes.
TEST_F(CounterOrdersTest, ADayFourOrderPlayedByInput) {
    // The tablet came long ago: no delivery man opens the day.
    ownTheTablet();
    setRandomSeed(11);
    useVisitTable("");  // only ordinary customers today
    CounterLayer* counter = openCounter(4);
    ASSERT_NE(counter, nullptr);
    ShopInteriorController* interior = counter->getShopInterior();
    KitchenLayer* kitchen = counter->getKitchen();
    DrawerLayer* drawer = counter->getDrawer();
    ASSERT_TRUE(interior && kitchen && drawer);
    const int32_t fundsAtStart = profile->getFunds();
    const DayReceipt& receipt = DayLedger::getInstance().receipt();

    Character* customer = nullptr;
    engine::Node* okay = nullptr;
    ASSERT_TRUE(stepUntil(
        [&] {
            customer = interior->getCurrentCustomer();
            okay = answerOfKind(customer, Character::KindOkay);
            return okay != nullptr;
        },
        20.0f))
        << "a customer arrives and its answers appear";
    ASSERT_FALSE(counter->getOrder().visit.orders.empty()) << customer->getVisit().characterName << " orders nothing";
    const engine::RefPtr<Character> served(customer);  // kept, so the next one is surely another
    EXPECT_TRUE(counter->isClockRunning());

    click(screenCentre(okay));
    step(0.2f);
    const int price = counter->getOrder().price;
    EXPECT_GT(price, 0);
    EXPECT_EQ(receipt.revenue, price);
    EXPECT_EQ(profile->getFunds(), fundsAtStart + price);
    ASSERT_TRUE(drawer->isOpen());
    step(1.5f);
    EXPECT_TRUE(kitchen->isKitchenOpen());

    // The ordered pizzas made by mouse where the drawer shows the kitchen, from a dough ball to the box.
    ASSERT_TRUE(test_support::PlayDriverKitchen::makeOrder(kitchen));
    const int supplies = receipt.getSuppliesTotal();
    EXPECT_GT(supplies, 0) << "the dough and the toppings were charged";
    ASSERT_TRUE(stepUntil([&] { return !drawer->isOpen(); }, 10.0f)) << "the finished order closes the drawer";
    step(2.0f);  // the boxes come to rest on the counter
    ASSERT_FALSE(interior->getCounterBoxes().empty());
    engine::Sprite* box = interior->getCounterBoxes().front().get();
    ASSERT_TRUE(box->isVisible());
    const Vec2 boxHome = box->getPosition();

    // Beside the customer: the boxes slide back.
    const Vec2 figure = screenCentre(customer->body.get());
    drag(screenCentre(box), Vec2(figure.x + counter->getContentSize().width * 0.45f, figure.y));
    EXPECT_NE(box->getPosition(), boxHome) << "the box followed the finger";
    step(1.0f);
    EXPECT_LT(box->getPosition().distance(boxHome), 1.0f);
    EXPECT_EQ(counter->getDayTally().ordersFinished, 0);

    // Onto the customer: served.
    drag(screenCentre(box), figure);
    EXPECT_EQ(counter->getDayTally().ordersFinished, 1);
    const int tip = counter->getOrder().tip;
    EXPECT_EQ(receipt.tips, tip);
    EXPECT_EQ(receipt.revenue, price);
    EXPECT_EQ(profile->getFunds(), fundsAtStart + price + tip - receipt.refunds - supplies);
    EXPECT_EQ(receipt.getSuppliesTotal(), supplies);

    // The served customer leaves and the next one walks in.
    ASSERT_TRUE(stepUntil(
        [&] {
            Character* now = interior->getCurrentCustomer();
            return now && now != customer;
        },
        40.0f))
        << "the next customer arrives";
}

}  // namespace
}  // namespace counter_test
