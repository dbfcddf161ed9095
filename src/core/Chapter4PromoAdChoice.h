#pragma once
// One of the three choices of a week, a row of "chapter4PromoAd.csv" (row 1 is week 1): the ad it offers (its
// row number in "promoAdData.csv", -1 when no ad has that key), the tier and the card's text for the week.
#include <cstdint>
#include <string>

struct Chapter4PromoAdChoice {
    // Colour words of the tiers; any other word is no tier (the card stays hidden).
    enum Tier { NoTier = -1, Green = 0, Blue = 1, Purple = 2, Yellow = 3 };

    int32_t index = -1;
    int32_t tier = NoTier;
    std::string text;
};

// The tier of a colour word, as above.
int32_t promoTierFromColor(const std::string& color);
