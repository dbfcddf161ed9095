#include "game/money/StoreDailyDeals.h"

#include <string>

#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"

namespace store_daily_deals_detail {
constexpr const char* kRefreshedEvent = "STORE_DAILY_DEALS_REFRESHED";
// The store's own flag: the day's free funds have been taken.
constexpr const char* kFreeFundsTakenKey = "has_got_iap_shop_free_funds_today";
}  // namespace store_daily_deals_detail

void StoreDailyDeals::refresh() const {
    namespace d = store_daily_deals_detail;
    const std::string today = formatMonthDay(getServerTime());
    const std::string last = profile_.getLastStoreRefreshedDate();
    // Any other date counts as a new day, a clock set back included.
    if (!last.empty() && last == today) return;
    profile_.setLastStoreRefreshedDate(today);
    profile_.setBool(d::kFreeFundsTakenKey, false, false);
    profile_.setIapShopFreeGemsAdsWatchedToday(0);
    profile_.setIapShopDailyDealsGemsPurchasedToday(0);
    profile_.setIapShopDailyDealsFundsPurchasedToday(0);
    profile_.save();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(d::kRefreshedEvent);
}
