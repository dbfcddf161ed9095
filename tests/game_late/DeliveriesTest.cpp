// The day's delivery orders: their times, what they ask and pay, how time moves them and what the counter hears.
#include <map>
#include <string>
#include <vector>

#include "game/quests/DeliveryManager.h"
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
    HeardDeliveries() {
        links_.slots.deliveryDue = [this](int index) { heard.push_back("due " + std::to_string(index)); };
        links_.slots.deliveryReminder = [this](int index) { heard.push_back("reminder " + std::to_string(index)); };
        links_.apply();
    }
    std::vector<std::string> heard;

private:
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

TEST_F(DeliveriesTest, ADayOf600SecondsHasOrdersDueAt220380And540WithRemindersAnHourBefore) {
    useShippedToppings({"tms", "ch", "pe"});
    ASSERT_EQ(DayRules(*manager, *PlayerProfile::getInstance()).getClosingHour(), 9);
    TabletBadges::getInstance().setSeen(TabletBadges::App::Deliveries, true);
    deliveries->generateOrders(600);
    EXPECT_FALSE(TabletBadges::getInstance().isSeen(TabletBadges::App::Deliveries));
    const std::vector<DeliveryOrder> orders = deliveries->getOrders();
    ASSERT_EQ(orders.size(), 3u);
    std::map<std::string, int32_t> prices;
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
            ASSERT_EQ(prices.count(pizza), 1u) << pizza;
            payment += prices[pizza];
        }
        EXPECT_EQ(order.payment, payment);
    }
}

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

TEST_F(DeliveriesTest, TheAcceptedOrderRemindsOnceFallsDueAndIsDeliveredWhileMissedOnesComeBack) {
    useShippedToppings({"tms", "ch"});
    HeardDeliveries counter;
    deliveries->generateOrders(600);
    ASSERT_TRUE(deliveries->acceptOrder(1));
    EXPECT_FALSE(deliveries->acceptOrder(2)) << "one order at a time";
    EXPECT_EQ(deliveries->getOrders()[2].state, DeliveryOrder::kMissed) << "the others wait for the delivery";
    const DeliveryOrder accepted = deliveries->getOrders()[1];

    deliveries->update(accepted.reminderTime - 0.01f);
    EXPECT_TRUE(counter.heard.empty());
    deliveries->update(accepted.reminderTime + 0.01f);
    deliveries->update(accepted.reminderTime + 0.02f);
    EXPECT_EQ(counter.heard, std::vector<std::string>{"reminder 1"});
    EXPECT_EQ(deliveries->getOrders()[0].state, DeliveryOrder::kMissed) << "order 0 was due before";
    EXPECT_FALSE(deliveries->getActiveOrder()) << "accepted, not yet due";
    deliveries->completeActiveOrder();
    EXPECT_EQ(deliveries->getOrders()[1].state, DeliveryOrder::kAccepted) << "not due: nothing delivered";

    TabletBadges::getInstance().setSeen(TabletBadges::App::Deliveries, true);
    deliveries->update(accepted.dueTime + 0.01f);
    EXPECT_EQ(counter.heard, (std::vector<std::string>{"reminder 1", "due 1"}));
    ASSERT_TRUE(deliveries->getActiveOrder());
    EXPECT_EQ(deliveries->getActiveOrder()->index, 1);
    deliveries->completeActiveOrder();
    const std::vector<DeliveryOrder> after = deliveries->getOrders();
    EXPECT_EQ(after[1].state, DeliveryOrder::kDelivered);
    EXPECT_EQ(after[0].state, DeliveryOrder::kOffered) << "a delivery puts missed orders back";
    EXPECT_EQ(after[2].state, DeliveryOrder::kOffered);
    EXPECT_FALSE(TabletBadges::getInstance().isSeen(TabletBadges::App::Deliveries));
    EXPECT_FALSE(deliveries->getActiveOrder());
    deliveries->update(1.0f);
    EXPECT_EQ(counter.heard.size(), 2u) << "a delivered order says nothing more";
}

}  // namespace
