#pragma once
// Told whenever the counted stock of a limited topping changes. The kitchen registers itself with the
// topping stock (ToppingStock::addListener) while it is on screen, so that its container
// gauges follow purchases and harvests, and leaves again when it closes.
#include <cstdint>

class ToppingAmountListener {
public:
    virtual ~ToppingAmountListener() = default;
    // Called after the new amount of the topping has been stored.
    virtual void onToppingAmountChanged(int32_t toppingId) = 0;
};
