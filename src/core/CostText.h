#pragma once
// A cost written in one table cell: "SC" (funds) or "HC" (gems), one separator character, then the amount,
// as in "SC:250" or "HC-5". The quest tables pay their rewards in this form.
#include <cstdint>
#include <string>

#include "core/Price.h"

struct CostText {
    static constexpr int32_t kNone = 0;
    static constexpr int32_t kFunds = 1;
    static constexpr int32_t kGems = 2;

    int32_t kind = kNone;
    int32_t amount = 0;
};

// Kind 1 for "SC", 2 for "HC"; kind 0 and amount 0 for a text shorter than four characters or another prefix.
CostText parseCostText(const std::string& text);
// The same cost as a price list: funds (0, amount), gems (1, amount), anything else free.
PriceList costToPriceList(const CostText& cost);
