// The golden-picture comparison lets through what changes between two runs of one scene (a sparkle, a fade's
// last tint) and fails on what a changed recipe or layout shows: a redrawn picture, a moved button.
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "scenes/StartSceneChecks.h"

namespace {

using start_scenes::compareWithGolden;
using start_scenes::shrink;

// A screen-sized picture of soft stripes, as a scene's backdrop.
engine::Image backdrop() {
    engine::Image picture(1366, 768);
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            picture.setPixel(x, y, engine::Color4B(uint8_t(120 + (y / 40) % 3 * 30), 90, uint8_t(x * 200 / 1366), 255));
    return picture;
}

void paint(engine::Image& picture, int left, int top, int width, int height, engine::Color4B colour) {
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) picture.setPixel(x, y, colour);
}

TEST(GoldenPicture, ShrinkingAveragesEachBlock) {
    engine::Image picture(8, 4);
    paint(picture, 0, 0, 4, 4, engine::Color4B(200, 0, 40, 255));
    paint(picture, 4, 0, 2, 4, engine::Color4B(100, 100, 100, 255));  // half of the second block
    const engine::Image small = shrink(picture, 4);
    ASSERT_EQ(small.getWidth(), 2);
    ASSERT_EQ(small.getHeight(), 1);
    EXPECT_EQ(small.getPixel(0, 0).r, 200);
    EXPECT_EQ(small.getPixel(1, 0).r, 50);
    EXPECT_EQ(small.getPixel(1, 0).a, 127);
}

TEST(GoldenPicture, RunToRunNoiseStaysUnderTheLine) {
    const engine::Image golden = shrink(backdrop());
    EXPECT_FALSE(compareWithGolden(golden, golden).changed());

    engine::Image tinted = backdrop();  // a fade one step further along: every pixel a little darker
    for (int y = 0; y < tinted.getHeight(); ++y)
        for (int x = 0; x < tinted.getWidth(); ++x) {
            engine::Color4B c = tinted.getPixel(x, y);
            c.r = uint8_t(c.r - 8);
            tinted.setPixel(x, y, c);
        }
    EXPECT_FALSE(compareWithGolden(shrink(tinted), golden).changed());

    engine::Image sparkles = backdrop();  // a particle system's few dots landing elsewhere
    for (int i = 0; i < 40; ++i)
        paint(sparkles, 30 * i + 7, 300 + (i % 5) * 17, 5, 5, engine::Color4B(255, 255, 255, 255));
    const start_scenes::GoldenDifference difference = compareWithGolden(shrink(sparkles), golden);
    EXPECT_GT(difference.changedPixels, 0);
    EXPECT_FALSE(difference.changed());
}

TEST(GoldenPicture, ARedrawnPictureOrAMovedButtonFails) {
    const engine::Image golden = shrink(backdrop());

    engine::Image redrawn = backdrop();  // an 80-point icon drawn in another colour
    paint(redrawn, 600, 400, 80, 80, engine::Color4B(20, 200, 60, 255));
    const start_scenes::GoldenDifference difference = compareWithGolden(shrink(redrawn), golden);
    EXPECT_TRUE(difference.changed());
    EXPECT_EQ(difference.where.getPixel(160, 110).r, 255);  // the map marks where

    engine::Image moved = backdrop();  // a 160 x 50 button, 120 points to the right of where it was
    engine::Image before = backdrop();
    paint(before, 400, 600, 160, 50, engine::Color4B(60, 140, 60, 255));
    paint(moved, 520, 600, 160, 50, engine::Color4B(60, 140, 60, 255));
    EXPECT_TRUE(compareWithGolden(shrink(moved), shrink(before)).changed());

    EXPECT_TRUE(compareWithGolden(shrink(backdrop(), 2), golden).changed()) << "another size is another picture";
}

}  // namespace
