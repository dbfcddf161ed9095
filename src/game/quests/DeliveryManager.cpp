#include "game/quests/DeliveryManager.h"

#include <utility>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/days/DayRules.h"
#include "game/orders/OrderSpecParser.h"
#include "game/orders/RecipeCatalogue.h"
#include "core/PlayerProfile.h"
#include "game/PriceFactor.h"
#include "game/orders/OrderPrices.h"
#include "game/quests/DeliveryRecipes.h"
#include "game/quests/TabletBadges.h"

namespace deliverymanager_detail {

// The first order's clock starts a minute into the day, and the last falls due a minute before it ends.
constexpr int32_t kStartSeconds = 60;
constexpr int32_t kUnusedSeconds = 120;
// Toppings one order may gather before no more pizzas are added (a recipe over the rest still comes once).
constexpr int32_t kToppingBudget = 12;
// Each order asks for 1-3 pizzas, and a drawn recipe is wanted 1-3 times.
constexpr uint32_t kMostPizzas = 3;
constexpr uint32_t kMostCopies = 3;

}  // namespace deliverymanager_detail

void DeliveryManager::generateOrders(int32_t dayLength) {
    namespace d = deliverymanager_detail;
    GameManager* manager = GameManager::getInstance();
    orders_.clear();
    accepted_ = -1;
    TabletBadges::getInstance().setSeen(TabletBadges::App::Deliveries, false);
    if (dayLength <= 0) return;
    // Only what the kitchen can make today: an order nobody can make would keep its courier waiting.
    const std::vector<Recipe> recipes = delivery_recipes::deliverableToday(*manager, *PlayerProfile::getInstance());
    if (recipes.empty()) {
        engine::log("Deliveries: no recipe can be made today; no delivery orders");
        return;
    }
    const int32_t step = (dayLength - d::kUnusedSeconds) / kOrdersPerDay;
    const int32_t hour = dayLength / DayRules(*manager, *PlayerProfile::getInstance()).getClosingHour();
    const float length = static_cast<float>(dayLength);
    int32_t t = d::kStartSeconds;
    for (int32_t c = 0; c < kOrdersPerDay; ++c) {
        int32_t pizzasWanted = randomInt(d::kMostPizzas) + 1;
        t += step;
        DeliveryOrder order;
        order.index = c;
        order.payment = kBaseFee;
        order.state = DeliveryOrder::kOffered;
        order.dueTime = static_cast<float>(t) / length;
        order.reminderTime = static_cast<float>(t - hour) / length;
        int32_t budget = d::kToppingBudget;
        while (budget > 0 && pizzasWanted > 0) {
            const Recipe& recipe = recipes[static_cast<size_t>(randomInt(static_cast<uint32_t>(recipes.size())))];
            const std::vector<ZuzuzOrder> parsed = parseOrderSpec(recipe.codes);
            const int32_t copies = randomInt(d::kMostCopies) + 1;
            const ZuzuzOrder pizza = parsed.empty() ? ZuzuzOrder() : parsed.front();
            const int32_t price =
                OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                    .orderPrice(pizza);
            const int32_t toppings = static_cast<int32_t>(pizza.firstHalf.size() + pizza.secondHalf.size());
            for (int32_t added = 0; added < copies && budget > 0 && pizzasWanted > 0; ++added) {
                order.pizzas.push_back(recipe.title);
                order.payment += price;
                budget -= toppings;
                --pizzasWanted;
            }
        }
        // The app's card shows the offer in whole coins; the offer is what it shows, so the courier pays what
        // the player read when taking the order.
        order.payment = order.payment / 100 * 100;
        orders_.push_back(std::move(order));
    }
}

void DeliveryManager::update(float dayProgress) {
    for (DeliveryOrder& order : orders_)
        if (order.state == DeliveryOrder::kOffered && order.dueTime < dayProgress) order.state = DeliveryOrder::kMissed;
    if (accepted_ < 0 || static_cast<size_t>(accepted_) >= orders_.size()) return;
    DeliveryOrder& order = orders_[static_cast<size_t>(accepted_)];
    if (order.state != DeliveryOrder::kAccepted) return;
    if (dayProgress > order.dueTime) {
        order.state = DeliveryOrder::kDue;
        screen_links::call(&screen_links::Slots::deliveryDue, order.index);
    } else if (order.reminderPending && dayProgress > order.reminderTime) {
        order.reminderPending = false;
        screen_links::call(&screen_links::Slots::deliveryReminder, order.index);
    }
}

bool DeliveryManager::acceptOrder(int32_t index) {
    if (accepted_ >= 0 || index < 0 || static_cast<size_t>(index) >= orders_.size()) return false;
    DeliveryOrder& order = orders_[static_cast<size_t>(index)];
    if (order.state != DeliveryOrder::kOffered) return false;
    order.state = DeliveryOrder::kAccepted;
    accepted_ = index;
    // One order at a time: the other open ones are not available until this one is delivered.
    for (DeliveryOrder& other : orders_)
        if (other.state == DeliveryOrder::kOffered) other.state = DeliveryOrder::kMissed;
    screen_links::call(&screen_links::Slots::deliveryStarted, static_cast<int>(order.index));
    return true;
}

std::optional<DeliveryOrder> DeliveryManager::getRunningOrder() const {
    if (accepted_ < 0 || static_cast<size_t>(accepted_) >= orders_.size()) return std::nullopt;
    return orders_[static_cast<size_t>(accepted_)];
}

std::optional<DeliveryOrder> DeliveryManager::getActiveOrder() const {
    std::optional<DeliveryOrder> order = getRunningOrder();
    if (!order || order->state != DeliveryOrder::kDue) return std::nullopt;
    return order;
}

void DeliveryManager::completeActiveOrder() {
    if (!getActiveOrder()) return;
    orders_[static_cast<size_t>(accepted_)].state = DeliveryOrder::kDelivered;
    accepted_ = -1;
    for (DeliveryOrder& order : orders_)
        if (order.state == DeliveryOrder::kMissed) order.state = DeliveryOrder::kOffered;
    TabletBadges::getInstance().setSeen(TabletBadges::App::Deliveries, false);
}

bool DeliveryManager::turnDownRunningOrder() {
    if (!getRunningOrder()) return false;
    orders_[static_cast<size_t>(accepted_)].state = DeliveryOrder::kMissed;
    const int32_t turnedDown = accepted_;
    accepted_ = -1;
    for (DeliveryOrder& order : orders_)
        if (order.state == DeliveryOrder::kMissed && order.index != turnedDown) order.state = DeliveryOrder::kOffered;
    TabletBadges::getInstance().setSeen(TabletBadges::App::Deliveries, false);
    return true;
}
