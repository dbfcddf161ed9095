#pragma once
// The counted stock of the limited toppings (the garden's crops, the bought sauces and the event toppings),
// kept in the player profile under "ZUZUZ_TOPPING_AMOUNT_<name>", and who is told when it changes. Reading the
// stock needs only the profile; writing it goes through the one shared ToppingStock of the run, because the
// kitchen registers itself there while it is on screen so that its container gauges follow every purchase and
// harvest.
#include <cstdint>
#include <vector>

#include "engine/base/Singleton.h"

class PlayerProfile;
class ToppingAmountListener;

class ToppingStock : public engine::Singleton<ToppingStock> {
public:
    // The name a limited topping's stock is kept under; "" for a topping without a stock.
    static const char* stockName(int32_t toppingId);
    // The stock of a limited topping; 0 for a topping without a stock.
    static int32_t amount(const PlayerProfile& profile, int32_t toppingId);
    // Stores the stock (a negative amount as 0) and tells every listener; a topping without a stock only logs.
    void setAmount(PlayerProfile& profile, int32_t toppingId, int32_t amount);
    // A topping the kitchen used: a `stockLimited` one with stock left gives up one unit instead of money. True
    // when it did.
    bool takeOne(PlayerProfile& profile, int32_t toppingId, bool stockLimited);
    void addListener(ToppingAmountListener* listener);
    void removeListener(ToppingAmountListener* listener);

private:
    friend class engine::Singleton<ToppingStock>;
    ToppingStock() = default;

    std::vector<ToppingAmountListener*> listeners_;
};
