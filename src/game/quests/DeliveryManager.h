#pragma once
// The day's delivery orders. Once the shop has its pizza warmer, the counter has three orders made when a day
// starts (generateOrders) and moves them on every frame (update); the tablet's delivery app lists them
// (getOrders) and accepts one at a time (acceptOrder); the counter delivers the accepted one once it is due
// (completeActiveOrder). One instance, made on first use.
//
// The counter scenes hear of an accepted order falling due, and of its reminder an in-game hour before, as
// DeliveryEventListener calls; the rules lie below the counter, so they call the screen's slots for them
// (screen_links::Slots::deliveryDue and deliveryReminder).
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/base/Singleton.h"
#include "game/DeliveryOrder.h"

class DeliveryManager : public engine::Singleton<DeliveryManager> {
public:
    static constexpr int32_t kOrdersPerDay = 3;
    static constexpr int32_t kBaseFee = 500;

    // Replaces the orders with the day's three (each paying the fee and its pizzas' prices, in whole coins as its
    // card shows it), due 60 s + one, two and three thirds of the day less two minutes
    // into a day of `dayLength` seconds, and clears the delivery badge's seen mark. Orders ask only for recipes the
    // kitchen can make today (delivery_recipes); with none the day has no orders.
    void generateOrders(int32_t dayLength);
    std::vector<DeliveryOrder> getOrders() const { return orders_; }
    // Moves the orders on to the day's progress (a fraction of its length): offered ones past due are missed;
    // the accepted one falls due, or gives its reminder, telling the listeners.
    void update(float dayProgress);
    // The tablet accepts an offered order, the other offered ones become unavailable (missed) until it is
    // delivered, and the counter's listeners hear it started (deliveryStarted); false
    // (nothing changes, nobody is told) when another is accepted or the order is not offered.
    bool acceptOrder(int32_t index);
    // The accepted order once it is due; none while it is still only accepted.
    std::optional<DeliveryOrder> getActiveOrder() const;
    // The order the player has taken on, accepted or already due; none otherwise.
    std::optional<DeliveryOrder> getRunningOrder() const;
    // Delivers the due order: missed orders are offered again and the badge shows anew. Nothing unless the
    // accepted order is due.
    void completeActiveOrder();
    // The player gives up the order taken on (accepted or due): it is missed, and the others that taking it put
    // aside are offered again (those past their time are missed at the next update). False when none runs.
    bool turnDownRunningOrder();

private:
    friend class engine::Singleton<DeliveryManager>;
    DeliveryManager() = default;

    std::vector<DeliveryOrder> orders_;
    int32_t accepted_ = -1;  // position in orders_, or -1
};
