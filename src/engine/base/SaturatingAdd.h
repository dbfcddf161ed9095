#pragma once
// Adding to a stored 32-bit amount (money, gems, counters) without wrapping: a sum past either end of the
// range stops at that end, so a huge reward cannot turn a balance negative.
#include <cstdint>
#include <limits>

namespace engine {

constexpr int32_t saturatingAdd(int32_t value, int32_t amount) {
    const int64_t sum = int64_t(value) + amount;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(sum);
}

}  // namespace engine
