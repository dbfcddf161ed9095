/*
 * Checks a table of int32_t additions, each result clamped to the type's range.
 */
#include "engine/base/SaturatingAdd.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(SaturatingAdd, StopsAtEitherEndInsteadOfWrapping) {
    struct Case {
        int32_t value, amount, sum;
    } const cases[] = {
        {5, 7, 12},           {5, -7, -2},      {kMax - 1, 1, kMax}, {kMax, 1, kMax},  {kMax - 10, kMax, kMax},
        {kMin + 1, -1, kMin}, {kMin, -1, kMin}, {kMin, kMin, kMin},  {kMax, kMin, -1},
    };
    // kMax - 10 plus kMax would overflow and stays at kMax, while kMax plus kMin fits and is
    // exactly -1.
    for (const Case& c : cases)
        EXPECT_EQ(engine::saturatingAdd(c.value, c.amount), c.sum) << c.value << " + " << c.amount;
}

}  // namespace
