#pragma once
// What a pizza sells for and what its toppings cost the shop, by the topping catalogue: the chapter-4
// campaign's dear toppings and the oven time. A plain object over the catalogue and the profile; make one
// where needed.
#include <cstdint>

#include "game/ZuzuzOrder.h"

class GameManager;
class PlayerProfile;

class OrderPrices {
public:
    // `priceFactor` scales what a pizza sells for (the game's PriceFactor).
    OrderPrices(const GameManager& catalogue, const PlayerProfile& profile, float priceFactor)
        : catalogue_(catalogue), profile_(profile), priceFactor_(priceFactor) {}

    // What the customer pays for one pizza before tips: the dough once, plus each topping's sale price
    // (half of it on a half), truncated to whole cents after every topping, times the price factor.
    int32_t orderPrice(const ZuzuzOrder& order) const;
    // The sale price and the supply cost of a topping; "none" (30) is priced as the dough, an unknown id
    // as 0.
    int32_t toppingPrice(int32_t id) const;
    int32_t toppingCost(int32_t id) const;
    // 3.0 while the chapter-4 campaign makes this topping dear, else 1.0; the kitchen applies it to costs.
    float campaignMultiplier(int32_t id) const;
    // Oven seconds: 5 with the "SpeedyOven" upgrade switched on or when `fast`, else 10.
    float ovenBakeTime(bool fast) const;

private:
    const GameManager& catalogue_;
    const PlayerProfile& profile_;
    float priceFactor_;
};
