/*
 * Turns the CSV tables into a week's promo ads and books what the player does with them. adsOfWeek
 * builds the cards, recordOpening stores them as the current offer, and buy charges for one and
 * makes it the running campaign. Price and duration both come from the tier's table row through
 * chanceOf.
 */
#include "game/orders/OrderQueue.h"
#include "game/story/PromoAdWeek.h"

#include <vector>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/money/DayLedger.h"

namespace promo_ad_week_detail {
constexpr const char* kRefreshKey = "promo_refresh_counter";

// The tier's row of the price table (row 0 is Green); nothing for a tier the table lacks.
std::optional<PromoAdChance> chanceOf(int32_t tier) {
    const std::vector<PromoAdChance> rows = CSVManager::getInstance()->getPromoAdChances();
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (tier < 0 || static_cast<size_t>(tier) >= rows.size()) return std::nullopt;
    return rows[static_cast<size_t>(tier)];
}
}  // namespace promo_ad_week_detail

std::optional<PromoAdWeek::Ads> PromoAdWeek::adsOfWeek(int32_t week) {
    const CSVManager* tables = CSVManager::getInstance();
    const auto& weeks = tables->getChapter4PromoAds();
    // Weeks count from 1 and rows from 0, so week 1 reads row 0 and a week equal to the table size
    // is still valid.
    if (week < 1 || static_cast<size_t>(week) > weeks.size()) return std::nullopt;
    const std::vector<Chapter4PromoAdChoice>& choices = weeks[static_cast<size_t>(week - 1)];
    Ads ads;
    for (size_t slot = 0; slot < ads.size(); ++slot) {
        if (slot >= choices.size()) continue;  // a short row: the card stays hidden (tier -1)
        const Chapter4PromoAdChoice& choice = choices[slot];
        // An index of -1 gives a blank ad, which still receives the week, tier and text below.
        PromoAdInfo ad = choice.index != -1 ? tables->getPromoAd(choice.index) : PromoAdInfo();
        ad.week = week;
        ad.tier = choice.tier;
        ad.text = choice.text;
        ads[slot] = ad;
    }
    return ads;
}

int32_t PromoAdWeek::price(int32_t tier, bool free) {
    const std::optional<PromoAdChance> chance = promo_ad_week_detail::chanceOf(tier);
    // A tier without a row costs 0, just like a free ad.
    return free || !chance ? 0 : chance->price;
}

int32_t PromoAdWeek::duration(int32_t tier) {
    const std::optional<PromoAdChance> chance = promo_ad_week_detail::chanceOf(tier);
    return chance ? chance->duration : 0;
}

void PromoAdWeek::recordRefresh() {
    PlayerProfile::getInstance()->setInt(promo_ad_week_detail::kRefreshKey, kRefreshCount, false);
}

void PromoAdWeek::recordOpening(const Ads& ads) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Bought flags belong to the previous offer, so they are cleared before the new ads are stored
    // and saved.
    for (int slot = 0; slot < kSlots; ++slot) profile->setPromoAdBought(slot, false);
    profile->setPromoAvailableAd(std::vector<PromoAdInfo>(ads.begin(), ads.end()));
    profile->save();
}

int32_t PromoAdWeek::buy(int slot, const PromoAdInfo& ad, bool free) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* manager = GameManager::getInstance();
    const int32_t cost = price(ad.tier, free);
    profile->setPromoAdBought(slot, true);
    // The campaign is paid even when the till is short: the funds may go below nothing.
    DayLedger::getInstance().adjustFunds(-cost);
    profile->setCurrentPromoAd(ad);
    // The value stored is the current day, not the length given by duration().
    profile->setPromoCurrentDuration(manager->getDay());
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    events->dispatchCustomEvent(kAdChangedEvent);
    events->dispatchCustomEvent(kPosterEvent);
    // Orders are generated last, once the profile holds the new ad and its day.
    OrderQueue::getInstance()->generate(*manager, *profile, manager->getDay());
    return cost;
}
