#pragma once
// The night shop's price rules that need no scene: which currency a price falls short in (gems are asked
// first) and the notice for it, the units a topping batch adds to its stock, whether a night is the Revovure
// offer night, what a topping costs tonight, and the store page of an add-on. The purchase handlers of the
// night scene and its list builders ask these; the tests check them as tables.
#include <cstdint>
#include <string>

#include "core/Price.h"
#include "core/ToppingInfo.h"

class NightShopRules {
public:
    // A topping bought by the batch fills its stock up to this, at most a batch at a time.
    static constexpr int32_t kToppingStockCeiling = 1000;
    static constexpr int32_t kToppingBatchSize = 300;

    enum class Shortfall { None, Gems, Funds };
    // What the player is short of for `price`, gems before funds.
    static Shortfall shortfallOf(const Price& price);
    // The floating notice for a shortfall ("Not enough Zuzuz Gems." or "Not Enough Funds"); empty for none.
    static std::string shortfallNotice(Shortfall shortfall);
    // Units a batch adds: max(0, min(1000 - stock, 300)).
    static int32_t batchUnits(int32_t stock);
    // Whether `night` is the Revovure offer night (every topping free); never without an offer day.
    static bool isOfferNight(int32_t night);
    // Free on an offer night; the truffle's next batch (halved with its permanent discount); else its price.
    static Price toppingPrice(bool free, const ToppingInfo& topping);
    // The add-on's store page: the store prefix of the settings and an all-digit id; empty for any other id.
    static std::string dlcStoreUrl(const std::string& appId);
};
