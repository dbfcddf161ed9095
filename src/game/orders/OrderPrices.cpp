#include "game/orders/OrderPrices.h"

#include <cmath>
#include <vector>

#include "core/PlayerProfile.h"
#include "core/ToppingInfo.h"
#include "game/GameManager.h"

namespace order_prices_detail {

constexpr float kHalfShare = 0.5f;
constexpr float kCampaignMultiplier = 3.0f;
constexpr float kFastBakeSeconds = 5.0f;
constexpr float kBakeSeconds = 10.0f;

// The chapter-4 campaign steps that make some toppings three times as dear.
constexpr uint32_t kCampaignPepperoniSausage = 36;
constexpr uint32_t kCampaignMeats = 37;
constexpr uint32_t kCampaignAllButMeats = 38;
constexpr uint32_t kCampaignGreens = 39;
constexpr uint32_t kCampaignEverything = 40;
constexpr int32_t kGreenGroup = 43;

// "none" on a pizza means the plain dough.
int32_t priceLookupId(int32_t id) { return id == ToppingInfo::kNoTopping ? ToppingInfo::kDough : id; }

}  // namespace order_prices_detail

int32_t OrderPrices::toppingPrice(int32_t id) const {
    return catalogue_.getToppingById(order_prices_detail::priceLookupId(id)).salePrice;
}

int32_t OrderPrices::toppingCost(int32_t id) const {
    return catalogue_.getToppingById(order_prices_detail::priceLookupId(id)).supplyCost;
}

int32_t OrderPrices::orderPrice(const ZuzuzOrder& order) const {
    namespace d = order_prices_detail;
    // Each half of a half-and-half pizza pays half of its toppings. The running sum is kept in single
    // precision and cut to whole cents after every topping, so two halves of 2.5 make 4, not 5: the shop
    // has always reckoned its prices this way.
    const float factor = order.secondHalf.empty() ? 1.0f : d::kHalfShare;
    float sum = 0.0f;
    for (const std::vector<int32_t>* half : {&order.firstHalf, &order.secondHalf}) {
        for (int32_t id : *half) {
            if (id == ToppingInfo::kNoTopping || id == ToppingInfo::kWheatDough) continue;
            sum = std::trunc(sum + static_cast<float>(toppingPrice(id)) * factor);
        }
    }
    const float dough = static_cast<float>(toppingPrice(ToppingInfo::kNoTopping));
    return static_cast<int32_t>(std::trunc((dough + sum) * priceFactor_));
}

float OrderPrices::campaignMultiplier(int32_t id) const {
    namespace d = order_prices_detail;
    if (id == ToppingInfo::kNoTopping || id == ToppingInfo::kDough || id == ToppingInfo::kCheese) return 1.0f;
    const ToppingInfo topping = catalogue_.getToppingById(id);
    if (topping.hasGroup(ToppingInfo::kSauceGroup)) return 1.0f;
    bool dear = false;
    switch (profile_.getChapter4Progress()) {
    case d::kCampaignPepperoniSausage: dear = id == 3 || id == 4; break;
    case d::kCampaignMeats: dear = topping.hasGroup(ToppingInfo::kMeats); break;
    case d::kCampaignAllButMeats: dear = !topping.hasGroup(ToppingInfo::kMeats); break;
    case d::kCampaignGreens: dear = topping.hasGroup(d::kGreenGroup); break;
    case d::kCampaignEverything: dear = true; break;
    default: break;
    }
    return dear ? d::kCampaignMultiplier : 1.0f;
}

float OrderPrices::ovenBakeTime(bool fast) const {
    namespace d = order_prices_detail;
    if (fast || profile_.isUpgradeActivated("SpeedyOven")) return d::kFastBakeSeconds;
    return d::kBakeSeconds;
}
