#include "net/Analytics.h"

#include "engine/base/Log.h"

void Analytics::sendGenericEvent(const std::string& text) {
    // stand-in: sent as one diagnostic message over the server transport; logged so it is not lost.
    engine::log("Analytics event: %s", text.c_str());
}

namespace analytics_kitchen_detail {
std::string describePrice(const Price& price) {
    std::string text;
    for (const auto& [currency, amount] : price)
        text += (text.empty() ? "" : ", ") + std::string(currency == Price::kGems ? "gems " : "funds ") +
                std::to_string(amount);
    return text.empty() ? "free" : text;
}
}  // namespace analytics_kitchen_detail

void Analytics::logOvenBoosterBought(uint32_t day, const Price& price) {
    // stand-in: appended to the purchase batch as "OvenBooster" by the server-communication work.
    engine::log("Analytics: oven booster bought on day %u (%s)", unsigned(day),
                analytics_kitchen_detail::describePrice(price).c_str());
}

void Analytics::logCurrencySpent(const Price& price) {
    // stand-in: added to the day's spent funds and gems by the server-communication work.
    engine::log("Analytics: spent %s", analytics_kitchen_detail::describePrice(price).c_str());
}
