#pragma once
// One row of "promoAdChance.csv": a text and three numbers that weigh how a promo ad lands.
#include <cstdint>
#include <string>

struct PromoAdChance {
    std::string text;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
};
