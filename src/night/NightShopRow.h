#pragma once
// What the night's purchases ask of a shop row. The night menu's item rows (the NMVItem family) derive from
// it beside their engine node, so the purchase handlers can mark a row owned or awaiting delivery and redraw
// it without knowing how it is drawn. The row's engine node carries the rest: its tag is the item id (the
// topping id, or the stock slot of a garden-shop row), its name the key of an upgrade, repair or gadget.
#include <cstdint>

#include "core/DecorItemInfo.h"

class NightShopRow {
public:
    virtual ~NightShopRow() = default;

    // The player owns the item; it was bought tonight and comes with the next day's delivery.
    bool owned = false;
    bool awaitingDelivery = false;

    // Redraws the row from its flags, in use or not.
    virtual void updateLook(bool inUse, bool animate) = 0;
    // The decoration the row shows; an empty record for toppings, upgrades, repairs and garden offers.
    virtual DecorItemInfo getItem() const { return {}; }
    // A batch topping's row: the price of its next batch, and its stock gauge read again.
    virtual void updatePrice(int32_t amount) {}
    virtual void updateStock() {}
    // A garden-shop row: whether its slot is in the regular stock rather than the drawn one.
    virtual bool isRegularStock() const { return false; }
};
