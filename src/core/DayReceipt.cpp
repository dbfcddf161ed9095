#include "core/DayReceipt.h"

#include <algorithm>
#include <limits>

namespace {

int32_t saturateToInt32(int64_t value) {
    constexpr int64_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int64_t highest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(value, lowest, highest));
}

// At most 2^31 entries of at most 2^31 each would be needed to leave 64 bits; a map never holds that many.
int64_t wideSuppliesTotal(const std::map<int32_t, int32_t>& supplyCosts) {
    int64_t sum = 0;
    for (const auto& entry : supplyCosts) sum += entry.second;
    return sum;
}

}  // namespace

int32_t DayReceipt::getSuppliesTotal() const { return saturateToInt32(wideSuppliesTotal(supplyCosts)); }

int32_t DayReceipt::getTotal() const {
    const int64_t income = int64_t{revenue} + otherIncome + tips;
    const int64_t expenses =
        int64_t{theftLoss} + infestationFine + investments + salaries + refunds + wideSuppliesTotal(supplyCosts) + rent;
    return saturateToInt32(income - expenses);
}
