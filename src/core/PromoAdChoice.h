#pragma once
// One of the three choices of a row of "chapter4PromoAd.csv": the ad it names (its number in
// "promoAdData.csv", -1 when no ad has that name), a colour and a text.
#include <cstdint>
#include <string>

struct PromoAdChoice {
    // "Green" 0, "Blue" 1, "Purple" 2, "Yellow" 3; -1 for anything else.
    enum Color { None = -1, Green = 0, Blue = 1, Purple = 2, Yellow = 3 };

    int32_t adId = -1;
    int32_t color = None;
    std::string text;
};

// The colour number of a colour name, as above.
int32_t promoColorFromName(const std::string& name);
