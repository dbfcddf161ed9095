/*
 * Settles the answer to the booster offer as plain values: nothing is charged or logged here, so
 * the caller has to act on the returned Settlement before it starts the boost.
 */
#include "game/orders/OvenBooster.h"

namespace oven_booster_detail {
constexpr int32_t kPrice = 700;
constexpr float kSeconds = 120.0f;
constexpr int32_t kQuest = 7;
constexpr int kEventTask = 8;
constexpr const char* kCharacter = "Tobin Ratch";
}  // namespace oven_booster_detail

namespace oven_booster {

std::optional<Settlement> settle(int choice, int32_t coinsHeld) {
    Settlement settlement;
    switch (choice) {
    case kBuyWithFunds:
        settlement.funds = oven_booster_detail::kPrice;
        settlement.logsPurchase = true;
        return settlement;
    case kTakeFree: settlement.logsPurchase = true; return settlement;
    case kSpendCoin:
        // Zero or fewer coins start no boost. Otherwise funds stays 0 and logsPurchase false, so a
        // boost paid by coin is not reported as a purchase.
        if (coinsHeld <= 0) return std::nullopt;
        settlement.spendsCoin = true;
        return settlement;
    default: return std::nullopt;
    }
}

float seconds() { return oven_booster_detail::kSeconds; }
int32_t questType() { return oven_booster_detail::kQuest; }
int eventTask() { return oven_booster_detail::kEventTask; }
const char* unlockedCharacter() { return oven_booster_detail::kCharacter; }

}  // namespace oven_booster
