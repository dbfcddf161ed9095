// The drawer's pan arithmetic on its own: the rubber band past the kitchen's ends, the fling after a release
// and one frame of the spring and the friction.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "counter/DrawerLayerMotion.h"

namespace {

TEST(DrawerMotion, DampingFollowsTheFingerLessTheFurtherThePull) {
    struct Case {
        float r;
        float expected;
    };
    const Case cases[] = {
        {-0.2f, 1.0f},                    // inside the range: the kitchen follows fully
        {0.0f, 1.0f},                     // at the end itself
        {0.25f, 1.125f / 8.0f - 0.125f},  // a quarter of the width out: barely moves
        {0.264f, 0.0f},                   // about where it stops following
        {0.5f, 1.125f / 64.0f - 0.125f},  // the last pull, slightly backwards
        {0.6f, 0.0f},                     // beyond half the width nothing moves
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DrawerLayerMotion::panDamping(c.r), c.expected, 1e-3f) << "r = " << c.r;
    }
    EXPECT_LT(DrawerLayerMotion::panDamping(0.4f), 0.0f);
}

std::deque<DrawerTouchSample> samplesAt(std::initializer_list<std::pair<float, float>> xAndFrameTime) {
    std::deque<DrawerTouchSample> samples;
    for (const auto& [x, frameTime] : xAndFrameTime) samples.push_back({x, 100.0f, frameTime});
    return samples;
}

TEST(DrawerMotion, FlingIsTheMeanSpeedOfTheSamples) {
    const float frame = 0.01f;
    // Two steps of 10 points a frame over three samples: (1000 + 1000) / 3.
    EXPECT_NEAR(DrawerLayerMotion::flingVelocity(samplesAt({{0, frame}, {10, frame}, {20, frame}}), 1366.0f),
                2000.0f / 3.0f, 0.01f);
    EXPECT_NEAR(DrawerLayerMotion::flingVelocity(samplesAt({{20, frame}, {10, frame}}), 1366.0f), -500.0f, 0.01f);
    EXPECT_EQ(DrawerLayerMotion::flingVelocity(samplesAt({{20, frame}}), 1366.0f), 0.0f);
    EXPECT_EQ(DrawerLayerMotion::flingVelocity({}, 1366.0f), 0.0f);
}

TEST(DrawerMotion, FlingNeverExceedsFiveVisibleWidthsASecond) {
    const float width = 1366.0f;
    EXPECT_FLOAT_EQ(DrawerLayerMotion::flingVelocity(samplesAt({{0, 0.001f}, {900, 0.001f}}), width), 5 * width);
    EXPECT_FLOAT_EQ(DrawerLayerMotion::flingVelocity(samplesAt({{900, 0.001f}, {0, 0.001f}}), width), -5 * width);
}

TEST(DrawerMotion, ASampleOfAFrameWithNoTimeAddsNothing) {
    // A move handled in a frame of no time would divide by zero and leave the kitchen at a NaN position.
    const float v = DrawerLayerMotion::flingVelocity(samplesAt({{0, 0.0f}, {10, 0.0f}, {20, 0.01f}}), 1366.0f);
    ASSERT_TRUE(std::isfinite(v));
    EXPECT_NEAR(v, 1000.0f / 3.0f, 0.01f);
    EXPECT_EQ(DrawerLayerMotion::flingVelocity(samplesAt({{0, 0.0f}, {50, 0.0f}}), 1366.0f), 0.0f);
}

TEST(DrawerMotion, FrictionSlowsAFlingToRestWithoutReversing) {
    const float width = 1000.0f, kitchenW = 3000.0f, drawerW = 1000.0f, spring = 2400.0f;
    // Free range: kx in [drawerW - kitchenW, 0].
    auto step = DrawerLayerMotion::step(-1000.0f, kitchenW, drawerW, 500.0f, 0.1f, spring, width);
    EXPECT_FLOAT_EQ(step.velocity, 300.0f);  // 500 - 2 x 1000 x 0.1
    EXPECT_FLOAT_EQ(step.x, -1000.0f + 30.0f);
    step = DrawerLayerMotion::step(-1000.0f, kitchenW, drawerW, 100.0f, 0.1f, spring, width);
    EXPECT_EQ(step.velocity, 0.0f);
    step = DrawerLayerMotion::step(-1000.0f, kitchenW, drawerW, -100.0f, 0.1f, spring, width);
    EXPECT_EQ(step.velocity, 0.0f);
    EXPECT_EQ(step.x, -1000.0f);
}

TEST(DrawerMotion, SpringPullsBackFromEitherEndAndStopsAtIt) {
    const float width = 1000.0f, kitchenW = 3000.0f, drawerW = 1000.0f, spring = 2400.0f, dt = 0.01f;
    // Pulled 50 points past the right end (r = 0.05): the proportional pull.
    auto step = DrawerLayerMotion::step(50.0f, kitchenW, drawerW, 0.0f, dt, spring, width);
    EXPECT_NEAR(step.velocity, -0.955f * spring * 0.05f, 0.01f);
    EXPECT_NEAR(step.x, 50.0f + dt * step.velocity, 1e-3f);
    // Far out and already moving back: eases a quarter of the way toward the target speed.
    step = DrawerLayerMotion::step(300.0f, kitchenW, drawerW, -100.0f, dt, spring, width);
    const float target = -spring * (1.0f - std::cos(2.0f * 3.14159265f * 0.3f)) / 2.0f;
    EXPECT_NEAR(step.velocity, -100.0f + (target + 100.0f) * 0.25f, 0.1f);
    // Never overshoots the end.
    step = DrawerLayerMotion::step(1.0f, kitchenW, drawerW, 0.0f, 1.0f, spring, width);
    EXPECT_EQ(step.x, 0.0f);
    // The mirror image past the left end (kx + kW < W).
    step = DrawerLayerMotion::step(-2050.0f, kitchenW, drawerW, 0.0f, dt, spring, width);
    EXPECT_NEAR(step.velocity, 0.955f * spring * 0.05f, 0.01f);
    step = DrawerLayerMotion::step(-2001.0f, kitchenW, drawerW, 0.0f, 1.0f, spring, width);
    EXPECT_EQ(step.x, drawerW - kitchenW);
}

}  // namespace
