#pragma once
// One promotional ad of chapter 4: a row of "promoAdData.csv", plus the week and tier it was offered or bought
// for. Copied by value everywhere. The chapter-4 chooser offers three a week, the profile keeps the one running
// ("promo_current_ad"), and while it runs the counter, the day's order queue and the shop poster read it.
#include <cstdint>
#include <string>
#include <vector>

struct PromoAdInfo {
    // The tiers, as the colour words of "chapter4PromoAd.csv" name them; kNoTier: no ad.
    static constexpr int32_t kNoTier = -1;
    static constexpr int32_t kTierCount = 4;

    std::string title;            // the card's headline
    std::string text;             // the card's text (the week's choice replaces it on the card)
    std::string effect;           // "tip", or an order text whose toppings the ad favours
    std::vector<int32_t> values;  // one number per tier ("na" in the table gives -1); a tip ad's percent
    int32_t week = 0;             // the chapter-4 week it was offered for; not in the table
    int32_t index = -1;           // its row number in "promoAdData.csv" (the rows are numbered 0, 1, 2 ...)
    int32_t tier = kNoTier;       // 0 to 3 from the week's choice; kNoTier when no ad runs
    std::string key;              // "sweet_treat", "tip" ...: names the pictures and the campaign
};
