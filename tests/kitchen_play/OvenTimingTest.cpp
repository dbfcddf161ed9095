// The oven's clock on its own: the belt's step time from a speed, the booster's countdown through its fourteen
// dial frames and its end, and the phases the belt and the golden oven's lights are drawn at.
#include <gtest/gtest.h>

#include <vector>

#include "kitchen/OvenTiming.h"

namespace {

TEST(OvenTiming, TheBeltStepsOneBarSpacingAtTheSpeedItIsGiven) {
    OvenTiming timing;
    timing.setBarSpacing(12.0f);
    EXPECT_EQ(timing.getStepTime(), 0.0f) << "no speed yet: the belt stands";
    EXPECT_EQ(timing.getSpeed(), 0.0f);
    timing.setSpeed(48.0f);
    EXPECT_FLOAT_EQ(timing.getStepTime(), 0.25f);
    EXPECT_FLOAT_EQ(timing.getSpeed(), 48.0f);
    for (float ignored : {0.0f, -5.0f}) {
        timing.setSpeed(ignored);
        EXPECT_FLOAT_EQ(timing.getStepTime(), 0.25f) << "a speed of " << ignored << " changes nothing";
    }
}

TEST(OvenTiming, TheBoosterCountsDownThroughFrames00To13AndEndsOnce) {
    OvenTiming timing;
    EXPECT_FALSE(timing.isBoosting());
    EXPECT_EQ(timing.getDialFrame(), -1);
    timing.startBooster(120.0f);
    EXPECT_TRUE(timing.isBoosting());
    std::vector<int> frames = {timing.getDialFrame()};
    int ends = 0;
    float elapsed = 0.0f;
    while (elapsed < 130.0f) {
        const bool ended = timing.advance(0.25f);
        elapsed += 0.25f;
        if (ended) {
            ++ends;
            EXPECT_FLOAT_EQ(elapsed, 120.0f);
        }
        const int frame = timing.getDialFrame();
        if (frame >= 0 && frame != frames.back()) frames.push_back(frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timing.isBoosting());
    EXPECT_EQ(timing.getDialFrame(), -1);
}

TEST(OvenTiming, TheBeltPhaseRepeatsEveryStepAtTheKitchensScaleAndTheGoldenLightsEveryHalfSecond) {
    OvenTiming timing;
    timing.setBarSpacing(10.0f);
    EXPECT_EQ(timing.getBeltPhase(1.0f), 0.0f);
    timing.setSpeed(20.0f);  // half a second a bar
    struct Case {
        float scale;
        float after;
        float phase;
    };
    // A stacked counter's kitchen (scale 0.6) shows the same travel in 0.3 s.
    for (const Case& c : {Case{1.0f, 0.25f, 0.5f}, Case{1.0f, 0.5f, 0.0f}, Case{1.0f, 0.625f, 0.25f},
                          Case{0.6f, 0.15f, 0.5f}, Case{0.6f, 0.45f, 0.5f}}) {
        OvenTiming clock = timing;
        clock.advance(c.after);
        EXPECT_NEAR(clock.getBeltPhase(c.scale), c.phase, 1e-4f) << "scale " << c.scale << " after " << c.after;
    }
    OvenTiming lights;
    std::vector<bool> shown;
    for (int quarter = 0; quarter < 8; ++quarter) {
        lights.advance(0.25f);
        shown.push_back(lights.isGoldenBlinkOn());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, false, true, false}));
}

}  // namespace
