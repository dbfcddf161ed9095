// The day's delivery orders: their times, what they ask and pay, how time moves them and what the counter hears.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/quests/DeliveryManager.h"
#include "game/quests/DeliveryRecipes.h"
#include "game/ToppingStock.h"
#include "core/ToppingInfo.h"
#include "game/days/DayRules.h"
#include "game/orders/OrderSpecParser.h"
#include "game/quests/TabletBadges.h"
#include "game_late/LateRulesFixture.h"
#include "game/orders/RecipeCatalogue.h"
#include "core/PlayerProfile.h"
#include "game/PriceFactor.h"
#include "game/orders/OrderPrices.h"
#include "support/ScopedScreenLinks.h"

namespace {

// Writes down what the rules tell the counter through the screen's delivery slots.
class HeardDeliveries {
public:
    // The slots must be filled before apply() is called. The handlers capture this, so the object
    // has to stay where it was built while they are linked.
    HeardDeliveries() {
        links_.slots.deliveryDue = [this](int index) { heard.push_back("due " + std::to_string(index)); };
        links_.slots.deliveryReminder = [this](int index) { heard.push_back("reminder " + std::to_string(index)); };
        links_.apply();
    }
    std::vector<std::string> heard;

private:
    // Declared after heard, so it is destroyed first, and the list the handlers write to outlives
    // the links.
    test_support::ScopedScreenLinks links_;
};

class DeliveriesTest : public late_test::LateRulesTest {
protected:
    void SetUp() override {
        LateRulesTest::SetUp();
        deliveries = DeliveryManager::getInstance();
    }
    DeliveryManager* deliveries = nullptr;
};

// Times are fractions of the day, not seconds. Order 0 is due at 220/600, about 0.367, and its
// reminder comes 66 seconds sooner, at 154/600, about 0.257.
TEST_F(DeliveriesTest, ADayOf600SecondsHasOrdersDueAt220380And540WithRemindersAnHourBefore) {
    useShippedToppings({"tms", "ch", "pe"});
    // The expected times below are for a day that closes at hour 9, so the test stops here if the
    // rules give another hour.
    ASSERT_EQ(DayRules(*manager, *PlayerProfile::getInstance()).getClosingHour(), 9);
    // Marked as seen first, so that the check after generateOrders proves that new orders clear
    // the mark.
    TabletBadges::getInstance().setSeen(TabletBadges::App::Deliveries, true);
    deliveries->generateOrders(600);
    EXPECT_FALSE(TabletBadges::getInstance().isSeen(TabletBadges::App::Deliveries));
    const std::vector<DeliveryOrder> orders = deliveries->getOrders();
    ASSERT_EQ(orders.size(), 3u);
    std::map<std::string, int32_t> prices;
    // Prices every recipe that can be made today by its title, because an order names its pizzas
    // by title. Each recipe's codes parse to a list, whose first entry is the pizza to price.
    for (const Recipe& recipe : RecipeCatalogue::of(*manager).available())
        prices[recipe.title] = OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                                   .orderPrice(parseOrderSpec(recipe.codes).front());
    const float due[] = {220, 380, 540};
    for (int i = 0; i < 3; ++i) {
        const DeliveryOrder& order = orders[static_cast<size_t>(i)];
        EXPECT_EQ(order.index, i);
        EXPECT_EQ(order.state, DeliveryOrder::kOffered);
        EXPECT_FLOAT_EQ(order.dueTime, due[i] / 600);
        EXPECT_FLOAT_EQ(order.reminderTime, (due[i] - 66) / 600);
        EXPECT_TRUE(order.reminderPending);
        ASSERT_GE(order.pizzas.size(), 1u);
        EXPECT_LE(order.pizzas.size(), 3u);
        int32_t payment = DeliveryManager::kBaseFee;
        for (const std::string& pizza : order.pizzas) {
            // Checked before the lookup because operator[] would add a missing title at price 0
            // and hide an unknown pizza in a wrong sum.
            ASSERT_EQ(prices.count(pizza), 1u) << pizza;
            payment += prices[pizza];
        }
        // Integer division drops the part below a hundred, so a sum of 1250 would be paid as 1200.
        EXPECT_EQ(order.payment, payment / 100 * 100) << "the fee and the prices, in the whole coins the card shows";
    }
}

// An empty day must also bear the calls that follow: update at 0.95, later than the last usual due
// time of 540/600 = 0.9, and a completion with nothing to complete. Neither may add an order.
TEST_F(DeliveriesTest, WithNoRecipeThatCanBeMadeTheDayHasNoOrders) {
    useShippedToppings({});
    ASSERT_TRUE(RecipeCatalogue::of(*manager).available().empty());
    deliveries->generateOrders(600);
    EXPECT_TRUE(deliveries->getOrders().empty());
    EXPECT_EQ(logCount("no delivery orders"), 1u);
    deliveries->update(0.95f);
    deliveries->completeActiveOrder();
    EXPECT_TRUE(deliveries->getOrders().empty());
}

// Follows order 1 from accepted through reminder and due time to delivered. With the 600-second
// times above, its reminder falls at 314/600, about 0.523, and it is due at 380/600, about 0.633.
TEST_F(DeliveriesTest, TheAcceptedOrderRemindsOnceFallsDueAndIsDeliveredWhileMissedOnesComeBack) {
    useShippedToppings({"tms", "ch"});
    HeardDeliveries counter;
    deliveries->generateOrders(600);
    ASSERT_TRUE(deliveries->acceptOrder(1));
    EXPECT_FALSE(deliveries->acceptOrder(2)) << "one order at a time";
    EXPECT_EQ(deliveries->getOrders()[2].state, DeliveryOrder::kMissed) << "the others wait for the delivery";
    // A copy, so the times used below stay fixed while update changes the manager's orders.
    const DeliveryOrder accepted = deliveries->getOrders()[1];

    // This moment is already past order 0's due time, yet nothing is heard: an order that was not
    // accepted stays silent.
    deliveries->update(accepted.reminderTime - 0.01f);
    EXPECT_TRUE(counter.heard.empty());
    deliveries->update(accepted.reminderTime + 0.01f);
    // A second update past the reminder time must add no second entry.
    deliveries->update(accepted.reminderTime + 0.02f);
    EXPECT_EQ(counter.heard, std::vector<std::string>{"reminder 1"});
    EXPECT_EQ(deliveries->getOrders()[0].state, DeliveryOrder::kMissed) << "order 0 was due before";
    EXPECT_FALSE(deliveries->getActiveOrder()) << "accepted, not yet due";
    // Completion acts only on the active order, and an accepted order becomes active only once it
    // is due. Called between reminder and due time, it must leave the state alone.
    deliveries->completeActiveOrder();
    EXPECT_EQ(deliveries->getOrders()[1].state, DeliveryOrder::kAccepted) << "not due: nothing delivered";

    // Marked as seen again, so the later check shows that the order falling due or its delivery
    // cleared the mark.
    TabletBadges::getInstance().setSeen(TabletBadges::App::Deliveries, true);
    deliveries->update(accepted.dueTime + 0.01f);
    EXPECT_EQ(counter.heard, (std::vector<std::string>{"reminder 1", "due 1"}));
    ASSERT_TRUE(deliveries->getActiveOrder());
    EXPECT_EQ(deliveries->getActiveOrder()->index, 1);
    deliveries->completeActiveOrder();
    const std::vector<DeliveryOrder> after = deliveries->getOrders();
    EXPECT_EQ(after[1].state, DeliveryOrder::kDelivered);
    // Order 0 is offered again although its due time has passed, since no update has run after the
    // delivery. The turn-down test shows the next update marking such an order missed.
    EXPECT_EQ(after[0].state, DeliveryOrder::kOffered) << "a delivery puts missed orders back";
    EXPECT_EQ(after[2].state, DeliveryOrder::kOffered);
    EXPECT_FALSE(TabletBadges::getInstance().isSeen(TabletBadges::App::Deliveries));
    EXPECT_FALSE(deliveries->getActiveOrder());
    deliveries->update(1.0f);
    EXPECT_EQ(counter.heard.size(), 2u) << "a delivered order says nothing more";
}

// The kitchen's say on a topping: owned, to hand now, and with stock left when it is counted.
TEST(DeliveryRecipes, TheKitchenUsesOnlyToppingsOwnedToHandAndInStock) {
    using delivery_recipes::OnHand;
    // The braces fill OnHand by position: to hand, has a container, is counted as a crop, stock.
    // Stock matters only when the third flag is set, so the first case is usable with 0 while the
    // crop with 0 is not.
    const struct {
        const char* what;
        OnHand topping;
        bool usable;
    } cases[] = {
        {"an owned topping", {true, true, false, 0}, true},     {"not to hand", {false, true, false, 0}, false},
        {"no container", {true, false, false, 0}, false},       {"a crop with stock", {true, true, true, 2}, true},
        {"a crop without stock", {true, true, true, 0}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(delivery_recipes::kitchenCanUse(c.topping), c.usable) << c.what;
}

// An order never asks for what the kitchen cannot make: a truffle owned but not grown, a topping not owned. With
// truffles in stock the truffle pizza can come.
TEST_F(DeliveriesTest, OrdersAskOnlyForWhatTheKitchenCanMakeToday) {
    useShippedToppings({"tms", "ch", "mu", "tr"});
    ASSERT_EQ(ToppingStock::amount(*profile, ToppingInfo::kTruffle), 0);
    // Gathers every title asked for over 40 generated days. With three orders a day of one to
    // three pizzas each, that makes 120 to 360 picks, enough to expect each recipe that can be
    // made to turn up at least once. Each call generates new orders, so it reflects the stock at
    // that moment.
    auto asked = [this] {
        std::set<std::string> titles;
        for (int day = 0; day < 40; ++day) {
            deliveries->generateOrders(600);
            for (const DeliveryOrder& order : deliveries->getOrders())
                titles.insert(order.pizzas.begin(), order.pizzas.end());
        }
        return titles;
    };
    const RecipeCatalogue catalogue = RecipeCatalogue::of(*manager);
    // Relies on the truffle pizza being last in the catalogue; the id check on the next line
    // guards that.
    const std::string truffle = catalogue.all().back().title;
    ASSERT_EQ(catalogue.all().back().id, "truffle") << "the game itself counts the truffle as there";
    std::set<std::string> titles = asked();
    EXPECT_EQ(titles.count(truffle), 0u) << "no truffle grown";
    for (const std::string& title : titles) {
        const std::string codes = catalogue.codesByTitle(title);
        // The search finds the code anywhere in the recipe's text. An npos result means the
        // topping is not part of the pizza.
        EXPECT_EQ(codes.find("tr"), std::string::npos) << title << " " << codes;
        EXPECT_EQ(codes.find("pe"), std::string::npos) << title << ": no pepperoni owned";
    }
    EXPECT_EQ(titles.count(catalogue.all().front().title), 1u) << "the cheese pizza is asked for";

    // Only the stock changes between the two rounds, so the truffle pizza's appearance in the
    // second must come from it.
    ToppingStock::getInstance()->setAmount(*profile, ToppingInfo::kTruffle, 4);
    EXPECT_EQ(asked().count(truffle), 1u) << "grown, it may be asked for";
}

// A taken order can be given up: it is missed, and the orders taking it put aside come back.
TEST_F(DeliveriesTest, ATakenOrderCanBeTurnedDown) {
    useShippedToppings({"tms", "ch"});
    deliveries->generateOrders(600);
    EXPECT_FALSE(deliveries->turnDownRunningOrder()) << "nothing taken yet";
    ASSERT_TRUE(deliveries->acceptOrder(1));
    // Moves past the due time, so the order turned down here is already active and not merely
    // accepted.
    deliveries->update(deliveries->getOrders()[1].dueTime + 0.01f);
    ASSERT_TRUE(deliveries->getActiveOrder());
    EXPECT_TRUE(deliveries->turnDownRunningOrder());
    EXPECT_FALSE(deliveries->getRunningOrder());
    const std::vector<DeliveryOrder> after = deliveries->getOrders();
    EXPECT_EQ(after[1].state, DeliveryOrder::kMissed);
    EXPECT_EQ(after[2].state, DeliveryOrder::kOffered) << "still ahead: offered again";
    // About 0.653 of the day: later than order 0's due time of 0.367 but before order 2's at 0.9.
    // That is why order 0 becomes missed while order 2 can still be accepted.
    deliveries->update(after[1].dueTime + 0.02f);
    EXPECT_EQ(deliveries->getOrders()[0].state, DeliveryOrder::kMissed) << "its time is past";
    EXPECT_FALSE(deliveries->getActiveOrder()) << "no courier comes for it";
    EXPECT_TRUE(deliveries->acceptOrder(2)) << "another can be taken";
}

}  // namespace
