#pragma once
// The weekly promotional ads of chapter 4 without their popup: which three ads a week offers and in which
// tiers, what each costs (nothing in the first week), what opening the chooser records, and what buying one
// does to the profile and the day (the funds, the running ad and its start day, the shop's poster and the day's
// orders). The chooser popup (story's Ch4PromoAdLayer) calls these; tests call them without a scene.
#include <array>
#include <cstdint>
#include <optional>

#include "core/PromoAdInfo.h"

class PromoAdWeek {
public:
    static constexpr int kSlots = 3;
    // The chooser marks the offer fresh for this many refreshes each time it opens.
    static constexpr int32_t kRefreshCount = 5;
    // The boss weeks follow the four set weeks: week = chapter-4 progress minus this.
    static constexpr int32_t kBossWeekOffset = 31;
    static constexpr const char* kAdChangedEvent = "UPDATE_CURRENT_AD";
    static constexpr const char* kPosterEvent = "UPDATE_PROMO_POSTER";

    using Ads = std::array<PromoAdInfo, kSlots>;

    // The three ads of a week, each with the week, the choice's tier and the card's text for the week; a
    // choice whose ad is not in the table keeps an empty record with those three. Nothing when the week has
    // no row (a boss week past the table's end, or a week below 1).
    static std::optional<Ads> adsOfWeek(int32_t week);
    // The week the boss-week chooser opens at this chapter-4 progress.
    static int32_t bossWeek(int32_t chapterProgress) { return chapterProgress - kBossWeekOffset; }
    // Week 1's ads are free.
    static bool isFreeWeek(int32_t week) { return week == 1; }
    // What an ad of this tier costs: the tier's price, nothing when `free` or for a tier the table lacks.
    static int32_t price(int32_t tier, bool free);
    // How many days an ad of this tier runs (0 for a tier the table lacks).
    static int32_t duration(int32_t tier);

    // The chooser opened on `ads`: the offer's refresh count, no slot bought, the three offered ads stored;
    // the profile is saved.
    static void recordOpening(const Ads& ads);
    // The chooser opened, before its window: only the refresh count (kept even when the window fails).
    static void recordRefresh();
    // The player bought the ad of `slot`: the slot is marked bought, its price comes off the funds (whatever
    // they are), it becomes the running ad from today, the poster and the ad's listeners hear of it, and the
    // day's orders are drawn again so the ad counts at once. Not saved. Returns the price paid.
    static int32_t buy(int slot, const PromoAdInfo& ad, bool free);
};
