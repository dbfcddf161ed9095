#pragma once
// One row of "promoAdChance.csv": what an ad of one tier costs and how long it runs. Row 0 is the Green tier,
// 1 Blue, 2 Purple, 3 Yellow.
#include <cstdint>
#include <string>

struct PromoAdChance {
    std::string frameName;  // the card frame is "promoAds/<frameName>_frame"
    int32_t unused = 0;     // carried, read by nothing
    int32_t price = 0;      // funds
    int32_t duration = 0;   // game days the ad runs
};
