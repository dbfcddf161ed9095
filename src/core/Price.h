#pragma once
// What something costs: a list of (currency, amount) pairs, currency 0 for funds and 1 for gems. An empty
// list is free. Shop rows, upgrades, repairs and avatar parts carry one by value; the price formatter shows
// it and the shops sort by it. `PriceList` is the same type under the name the table readers use.
#include <cstdint>
#include <utility>
#include <vector>

struct Price : std::vector<std::pair<int32_t, int32_t>> {
    static constexpr int32_t kFunds = 0;
    static constexpr int32_t kGems = 1;

    using std::vector<std::pair<int32_t, int32_t>>::vector;
    Price() = default;
    Price(const std::vector<std::pair<int32_t, int32_t>>& pairs) : std::vector<std::pair<int32_t, int32_t>>(pairs) {}

    // Free when no pair asks for more than nothing.
    bool isFree() const {
        for (const auto& pair : *this)
            if (pair.second > 0) return false;
        return true;
    }
    // One number to sort shop rows by: funds count as they are, a gem as 500 funds, other currencies not at all.
    int64_t getSortValue() const {
        int64_t value = 0;
        for (const auto& pair : *this) {
            if (pair.first == kFunds) value += pair.second;
            else if (pair.first == kGems) value += int64_t(500) * pair.second;
        }
        return value;
    }
};

using PriceList = Price;
