#pragma once
// The oven booster: two minutes at twice the speed of an oven in perfect condition, bought for funds, taken as
// the free offer or paid with a booster coin. What the offer's answer costs and what a boost counts for are
// decided here; the kitchen stages the boost.
#include <cstdint>
#include <optional>

namespace oven_booster {

// The offer's answers.
enum Choice : int { kBuyWithFunds = 1, kTakeFree = 2, kSpendCoin = 3 };

struct Settlement {
    int32_t funds = 0;          // funds the boost costs (only when bought)
    bool spendsCoin = false;    // one booster coin goes
    bool logsPurchase = false;  // the purchase is logged (at `funds`)
};

// What the answer costs; none when no boost starts (a coin asked for without one, or the offer closed).
std::optional<Settlement> settle(int choice, int32_t coinsHeld);

// How long a boost runs.
float seconds();
// The daily-quest type and the event task a boost makes progress in.
int32_t questType();
int eventTask();
// The special character a boost unlocks while the speedy-oven upgrade is active.
const char* unlockedCharacter();

}  // namespace oven_booster
