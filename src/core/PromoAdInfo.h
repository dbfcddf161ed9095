#pragma once
// One row of "promoAdData.csv": a promotional ad of chapter 4. Chapter-4 choices name an ad by `name`.
#include <cstdint>
#include <string>
#include <vector>

struct PromoAdInfo {
    std::string text0;
    std::string text1;
    std::string text2;
    std::vector<int32_t> slots;  // four numbers; "na" in the table gives -1
    int32_t number = -1;
    std::string name;
    // Not in the table: set when the chapter-4 chooser offers or picks the ad, and kept with the running ad
    // in the profile ("promo_current_ad").
    int32_t week = 0;   // the chapter-4 week it was offered for
    int32_t tier = -1;  // the chosen option, 0 to 3; -1 when no ad runs
};
