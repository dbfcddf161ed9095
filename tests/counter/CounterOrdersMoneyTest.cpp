// The counter's side of an order's money, booked through the day's ledger: topping charges and stock, the refund
// of a poor pizza at the settlement, serving an order into the day's accounts and the money meter, refusing and
// leaving unserved.
#include <gmock/gmock.h>

#include "core/PlayerProfile.h"
#include "counter/CounterMoneyFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "game/ToppingStock.h"
#include "core/CSVManager.h"
#include "game/money/DayLedger.h"
#include "game/PriceFactor.h"
#include "game/orders/OrderPrices.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace counter_money_test {

namespace {
constexpr int kGarlic = 18;  // grown in the garden: stock-limited
constexpr int kNone = 30;    // the plain dough
}  // namespace

// Two uses of one topping from a stock of 1: the first takes the unit and leaves the funds alone,
// the second finds 0 and is paid for.
TEST_F(CounterMoneyTest, AToppingInStockGivesUpAUnitInsteadOfMoney) {
    MoneyHost* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(manager->getToppingById(kGarlic).stockLimited);
    // Held by reference, so the same name shows the accounts as they stand after each use below.
    const DayReceipt& receipt = DayLedger::getInstance().receipt();
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), kGarlic, 1);
    // One baseline serves both uses: the funds end at exactly one cost below it only if the first
    // use was free.
    const int32_t funds = profile->getFunds();

    counter->onToppingUsed(kGarlic);  // the last unit in stock
    EXPECT_EQ(ToppingStock::amount(*PlayerProfile::getInstance(), kGarlic), 0);
    EXPECT_EQ(profile->getFunds(), funds);
    // A free use leaves no entry at all, not an entry of 0; count asks for the key without
    // throwing when it is absent.
    EXPECT_EQ(receipt.supplyCosts.count(kGarlic), 0u);

    counter->onToppingUsed(kGarlic);  // none left: charged
    // The product stays in float and is cut to a whole number once, at the end. With a cost of 5,
    // a factor of 1.5 and a multiplier of 2 that gives 15, while cutting after the first step
    // would give 14.
    const int cost = int(float(OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                                   .toppingCost(kGarlic)) *
                         PriceFactor::getInstance()->value() *
                         OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                             .campaignMultiplier(kGarlic));
    // With a cost of 0 the funds check below would pass even if nothing had been charged.
    ASSERT_GT(cost, 0);
    EXPECT_EQ(profile->getFunds(), funds - cost);
    EXPECT_EQ(receipt.supplyCosts.at(kGarlic), cost);
}

// Stock is counted per stroke and money per amount: a stroke of 40 takes the garlic from 5 to 4,
// while the same 40 of topping 0 is paid in full.
TEST_F(CounterMoneyTest, AStrokeTakesOneUnitOfStockHoweverLarge) {
    MoneyHost* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), kGarlic, 5);
    const int32_t funds = profile->getFunds();
    counter->onToppingsUsed(kGarlic, 40);
    EXPECT_EQ(ToppingStock::amount(*PlayerProfile::getInstance(), kGarlic), 4);
    EXPECT_EQ(profile->getFunds(), funds);
    // A sauce without stock pays for the stroke.
    counter->onToppingsUsed(0, 40);
    // The garlic stroke cost nothing, so the baseline from before it still holds. The amount is 40
    // times the price factor, cut to a whole number: 50 at a factor of 1.25.
    EXPECT_EQ(profile->getFunds(), funds - int(40.0f * PriceFactor::getInstance()->value()));
    EXPECT_EQ(DayLedger::getInstance().receipt().supplyCosts.at(0), int(40.0f * PriceFactor::getInstance()->value()));
}

TEST_F(CounterMoneyTest, NoneIsChargedAsTheDough) {
    MoneyHost* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    const int32_t funds = profile->getFunds();
    // The dough's cost is charged just as toppingCost gives it, with no price factor or campaign
    // multiplier on top as for the garlic.
    const int dough =
        OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value()).toppingCost(kNone);
    ASSERT_GT(dough, 0);
    counter->onToppingUsed(kNone);
    EXPECT_EQ(profile->getFunds(), funds - dough);
    EXPECT_EQ(DayLedger::getInstance().receipt().supplyCosts.at(kNone), dough);
}

// Three customers pass through one counter, each paying 1000 and getting the same pizza; only the
// day at the hand-over and the dialogue differ, so these alone decide between 0 and 500.
TEST_F(CounterMoneyTest, TheSettlementRefundsAPoorPizzaByTheGamesDay) {
    MoneyHost* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    struct Case {
        int dayNumber;
        const char* dialogue;
        int refund;
    };
    // The counter was opened on day 8: the game's day when the order is served decides.
    const Case cases[] = {{3, "", 0}, {9, "", 500}, {9, "Ch4_PlantLady_Visit3", 0}};
    int registerPosts = 0;
    // The callback writes to a local variable by reference, so the listener has to be removed
    // before the test returns.
    auto* listener =
        engine::EventListenerCustom::create("REGISTER_RECIEVE", [&](engine::EventCustom*) { ++registerPosts; });
    counter->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.dayNumber << " " << c.dialogue);
        CustomerVisit visit;
        visit.dialogueId = c.dialogue;
        Character* customer = orderAtFixedPrice(counter, 1000, visit);
        ASSERT_NE(customer, nullptr);
        // Set after the order is placed and before it is served. The first round orders on day 8
        // and is served on day 3, the second orders on day 3 and is served on day 9.
        profile->setDay(c.dayNumber);
        counter->onZuzuzFinished({madeZuzuz(60)});  // a score of 40: half of the price back, no tip
        step(1.0f);                                 // the boxes have come to rest and the drawer is out
        // A copy, unlike the reference taken after the drop: a reference here would move with the
        // accounts and every difference would be 0.
        const DayReceipt before = DayLedger::getInstance().receipt();
        const int32_t funds = profile->getFunds();
        dropBoxesOn(counter, customer);
        // With no tip, the change in funds at the hand-over is the refund alone.
        ASSERT_EQ(counter->getOrder().tip, 0);
        const DayReceipt& after = DayLedger::getInstance().receipt();
        EXPECT_EQ(after.refunds - before.refunds, c.refund);
        EXPECT_EQ(profile->getFunds(), funds - c.refund);
        // A customer who gets money back still counts as served.
        EXPECT_EQ(after.customersServed, before.customersServed + 1);
        EXPECT_EQ(moneyShown(), formatNumber(profile->getFunds(), false));
        sendServedCustomerAway(counter);
    }
    // One post for each order handed over, whether or not it brought a refund.
    EXPECT_EQ(registerPosts, 3);
    counter->getEventDispatcher()->removeEventListener(listener);
}

// A flawless pizza handed over without a wait earns the whole tip, 300 on a price of 1000. The
// price itself was paid at the order, so the hand-over adds only the tip.
TEST_F(CounterMoneyTest, ServingBooksTheTipAndCountsTheCustomer) {
    MoneyHost* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    Character* customer = orderAtFixedPrice(counter, 1000);
    ASSERT_NE(customer, nullptr);
    EXPECT_GT(counter->getOrder().price, 0) << "paid when ordering";
    counter->onZuzuzFinished({madeZuzuz(0)});
    // The rating is noted as soon as the kitchen finishes, before the box reaches the customer.
    EXPECT_EQ(counter->getDayTally().ratings, std::vector<float>{100.0f});
    EXPECT_EQ(boxesOnCounter(counter), 1u);
    step(1.0f);  // the boxes have come to rest and the drawer is out
    // Drops the sounds noted so far, so the check at the end hears only the hand-over.
    takeSounds();

    const int32_t funds = profile->getFunds();
    const DayReceipt before = DayLedger::getInstance().receipt();
    dropBoxesOn(counter, customer);
    EXPECT_EQ(counter->getOrder().tip, 300);
    EXPECT_EQ(profile->getFunds(), funds + 300);
    const DayReceipt& after = DayLedger::getInstance().receipt();
    EXPECT_EQ(after.tips, before.tips + 300);
    EXPECT_EQ(after.refunds, before.refunds);
    EXPECT_EQ(after.customersServed, before.customersServed + 1);
    EXPECT_EQ(moneyShown(), formatNumber(funds + 300, false)) << "the money meter shows the tip";
    EXPECT_EQ(counter->getDayTally().ordersFinished, 1);
    EXPECT_EQ(counter->getOrder().price, 0) << "nothing left to give back";
    EXPECT_THAT(takeSounds(), testing::HasSubstr("Audio/Finishing the order positive"));
}

// The steps close in on the moment from both sides: at 0.85 s nothing is served, at 0.95 s the
// order is.
TEST_F(CounterMoneyTest, TheCashierServesOnceNineTenthsOfASecondAfterTheKitchen) {
    MoneyHost* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).buy(WriteMode::Active, "Cashier");
    profile->activateUpgrade(WriteMode::Active, "Cashier");
    Character* customer = orderAtFixedPrice(counter, 1000);
    ASSERT_NE(customer, nullptr);
    counter->onZuzuzFinished({madeZuzuz(0)});
    step(0.85f);
    EXPECT_EQ(counter->getDayTally().ordersFinished, 0);
    step(0.1f);
    EXPECT_EQ(counter->getDayTally().ordersFinished, 1);
    // A box dropped onto the customer before the cashier gets to it serves the order once.
    counter->onZuzuzFinished({madeZuzuz(0)});
    // 0.78 s is still short of the cashier's 0.9 s, so the drop by hand comes first. The later
    // step of 1.0 s runs past the cashier's moment, and the count must stay at 2.
    step(0.78f);  // the boxes have come to rest
    dropBoxesOn(counter, customer, 3);
    EXPECT_EQ(counter->getDayTally().ordersFinished, 2);
    step(1.0f);
    EXPECT_EQ(counter->getDayTally().ordersFinished, 2);
}

// When the only result is a missing pizza there is nothing to hand over, so the cost is booked the
// moment the kitchen finishes, without a drop or a step of time.
TEST_F(CounterMoneyTest, ANothingMadeDeliveryCostsSevenHundredAndLeavesNoBoxes) {
    MoneyHost* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    CustomerVisit visit;
    visit.tags = {"duvire"};
    Character* courier = placeCustomer(counter, visit);
    ASSERT_NE(courier, nullptr);
    const int32_t funds = profile->getFunds();
    counter->onZuzuzFinished({missingZuzuz()});
    EXPECT_EQ(profile->getFunds(), funds - 700);
    EXPECT_EQ(DayLedger::getInstance().receipt().refunds, 700);
    EXPECT_EQ(boxesOnCounter(counter), 0u);
    EXPECT_EQ(courier->getCurrentMood(), Character::Mad);
}

// The dismissal is delayed: none after 0.9 s, one after 1.1 s. The order cannot be refused a
// second time in between.
TEST_F(CounterMoneyTest, ARefusedOrderSendsTheCustomerAwayASecondLaterUnrefunded) {
    MoneyHost* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(orderAtFixedPrice(counter, 1000), nullptr);
    ASSERT_TRUE(counter->canRefuseOrder());
    // Taken after the customer has paid, so unchanged funds mean that the price is kept.
    const int32_t funds = profile->getFunds();
    counter->onOrderRefused(false);
    EXPECT_TRUE(counter->getDayTally().refusedLastOrder());
    EXPECT_FALSE(counter->canRefuseOrder());
    step(0.9f);
    EXPECT_EQ(counter->dismissals, 0);
    step(0.2f);
    EXPECT_EQ(counter->dismissals, 1);
    EXPECT_EQ(profile->getFunds(), funds);
}

// A busy kitchen blocks the dismissal altogether: the call returns false and moves no money. The
// same call succeeds once the hold is lifted.
TEST_F(CounterMoneyTest, AnUnservedCustomerGetsThePriceBackButNotWhileTheKitchenIsBusy) {
    MoneyHost* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    const int32_t fundsBefore = profile->getFunds();
    ASSERT_NE(orderAtFixedPrice(counter, 1000), nullptr);
    // Kept in a local because the order's own price does not outlast the settling of the order,
    // and the checks after the dismissal need it.
    const int paid = counter->getOrder().price;
    ASSERT_GT(paid, 0);
    const int32_t funds = profile->getFunds();
    EXPECT_EQ(funds, fundsBefore + paid) << "the customer paid when ordering";
    counter->holdForKitchen(true);
    EXPECT_FALSE(counter->dismissCharacter(false));
    EXPECT_EQ(profile->getFunds(), funds);
    counter->holdForKitchen(false);
    EXPECT_TRUE(counter->dismissCharacter(false));
    EXPECT_EQ(profile->getFunds(), funds - paid);
    // The sale stays on Revenue and the money given back shows on Refunds, so the night's receipt adds up.
    EXPECT_EQ(DayLedger::getInstance().receipt().revenue, paid);
    EXPECT_EQ(DayLedger::getInstance().receipt().refunds, paid);
    EXPECT_EQ(DayLedger::getInstance().receipt().getTotal(), 0);
    EXPECT_EQ(moneyShown(), formatNumber(funds - paid, false));
}

}  // namespace counter_money_test
