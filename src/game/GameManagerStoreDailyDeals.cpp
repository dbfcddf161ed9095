// The store's daily deals start again on each calendar day of the server clock.
#include <string>

#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"

namespace gamemanager_dailydeals_detail {
constexpr const char* kRefreshedEvent = "STORE_DAILY_DEALS_REFRESHED";
// The store's own flag: the day's free funds have been taken.
constexpr const char* kFreeFundsTakenKey = "has_got_iap_shop_free_funds_today";
}  // namespace gamemanager_dailydeals_detail

void GameManager::refreshStoreDailyDeals() {
    namespace d = gamemanager_dailydeals_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string today = formatMonthDay(getServerTime());
    const std::string last = profile->getLastStoreRefreshedDate();
    // Any other date counts as a new day, a clock set back included.
    if (!last.empty() && last == today) return;
    profile->setLastStoreRefreshedDate(today);
    profile->setBool(d::kFreeFundsTakenKey, false, false);
    profile->setIapShopFreeGemsAdsWatchedToday(0);
    profile->setIapShopDailyDealsGemsPurchasedToday(0);
    profile->setIapShopDailyDealsFundsPurchasedToday(0);
    profile->save();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(d::kRefreshedEvent);
}
