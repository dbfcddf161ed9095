/*
 * Answers the shop's questions about prices, stock and store links from the player's profile and
 * the platform settings. The shortfall found for a price selects the notice to show, and the
 * truffle's price builds on the batch that still fits its stock.
 */
#include "game/ToppingStock.h"
#include "night/NightShopRules.h"

#include <algorithm>
#include <cctype>

#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/money/Affordability.h"
#include "platform/GameSettings.h"

namespace night_shop_rules_detail {

constexpr const char* kDiscountPrefix = "topping_permanent_discount_";
// Store ids are short numbers; anything longer is not one.
constexpr size_t kLongestStoreId = 12;

}  // namespace night_shop_rules_detail

NightShopRules::Shortfall NightShopRules::shortfallOf(const Price& price) {
    // Both checks get the whole price, so a player short of gems and funds alike is told about the
    // gems alone.
    if (!Affordability(*PlayerProfile::getInstance()).canAffordGems(price)) return Shortfall::Gems;
    if (!Affordability(*PlayerProfile::getInstance()).canAffordFunds(price)) return Shortfall::Funds;
    return Shortfall::None;
}

std::string NightShopRules::shortfallNotice(Shortfall shortfall) {
    switch (shortfall) {
    case Shortfall::Gems:
        return I18N::translate("Not enough Zuzuz Gems.",
                               "text appears when player wants to buy something, but there's not enough Zuzuz Gems.");
    case Shortfall::Funds: return I18N::translate("Not Enough Funds", "Not Enough Funds popup title");
    case Shortfall::None: break;
    }
    return "";
}

int32_t NightShopRules::batchUnits(int32_t stock) {
    // A stock of 850 leaves room for 150, and 600 takes the full 300. Above the ceiling the
    // difference is negative, which the outer `max` turns into 0.
    return std::max(0, std::min(kToppingStockCeiling - stock, kToppingBatchSize));
}

bool NightShopRules::isOfferNight(int32_t night) {
    // No offer is stored as 0, which must not make the title's shop on day 1 (night 0) an offer night.
    const uint32_t offerDay = PlayerProfile::getInstance()->getRevovureOffer();
    return offerDay > 0 && offerDay == static_cast<uint32_t>(night);
}

Price NightShopRules::toppingPrice(bool free, const ToppingInfo& topping) {
    if (free) return Price{{Price::kFunds, 0}};
    // Only the truffle is bought by the batch; the garden's toppings are unlocked at their price and grown.
    if (topping.isTruffle) {
        // The price covers just the units that fit: with `column9` at 10 and a stock of 850, it is
        // 1500, or 750 after the discount. Halving an odd amount rounds down.
        int32_t amount = topping.column9 * batchUnits(ToppingStock::amount(*PlayerProfile::getInstance(), topping.id));
        if (PlayerProfile::getInstance()->isStoryContentLocked(night_shop_rules_detail::kDiscountPrefix + topping.code))
            amount /= 2;
        return Price{{Price::kFunds, amount}};
    }
    return topping.purchasePrice;
}

std::string NightShopRules::dlcStoreUrl(const std::string& appId) {
    const std::string& prefix = platform::GameSettings::getInstance().storePageUrl();
    // The lambda takes an unsigned char because `isdigit` is undefined for negative values.
    const bool digits = !appId.empty() && appId.size() <= night_shop_rules_detail::kLongestStoreId &&
                        std::all_of(appId.begin(), appId.end(), [](unsigned char c) { return std::isdigit(c); });
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    if (!digits || prefix.rfind("https://", 0) != 0) return "";
    return prefix + appId;
}
