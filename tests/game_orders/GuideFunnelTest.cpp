// The funnel points of the kitchen guide's steps: six steps log one, in rising order, and no other does.
#include <gtest/gtest.h>

#include "game/orders/GuideFunnel.h"

namespace {

TEST(GuideFunnel, SixStepsLogTheirPoint) {
    const int expected[17] = {0, 0, 0, 3, 0, 0, 4, 0, 0, 5, 0, 0, 6, 0, 7, 0, 8};
    for (int step = 0; step <= 16; ++step) EXPECT_EQ(guide_funnel::pointOf(step), expected[step]) << "step " << step;
    EXPECT_EQ(guide_funnel::pointOf(-1), 0);
    EXPECT_EQ(guide_funnel::pointOf(30), 0);
}

}  // namespace
