#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/ArtCanvas.h"
#include "engine_art/ArtTestSupport.h"

namespace {

using engine::Color4B;
using engine::Image;

class ArtCanvasTest : public ::testing::Test {
protected:
    void SetUp() override { art_test::resetArt(); }
    void TearDown() override { art_test::resetArt(); }

    // Draws the first frame or picture of `recipes` at `scale`.
    Image draw(const std::string& recipes, float scale = 1) {
        engine::ArtLibrary* art = engine::ArtLibrary::getInstance();
        art->setScale(scale);
        art->loadRecipesFromText(recipes);
        const engine::ArtRecipe* recipe = art->findPicture("p.png");
        EXPECT_NE(recipe, nullptr);
        Image image;
        if (recipe) art->renderRecipe(*recipe, image);
        return image;
    }
};

void expectColor(const Color4B& actual, const Color4B& expected, int tolerance = 2) {
    EXPECT_LE(std::abs(actual.r - expected.r), tolerance) << int(actual.r) << " vs " << int(expected.r);
    EXPECT_LE(std::abs(actual.g - expected.g), tolerance) << int(actual.g) << " vs " << int(expected.g);
    EXPECT_LE(std::abs(actual.b - expected.b), tolerance) << int(actual.b) << " vs " << int(expected.b);
    EXPECT_LE(std::abs(actual.a - expected.a), tolerance) << int(actual.a) << " vs " << int(expected.a);
}

TEST_F(ArtCanvasTest, RoundRectHasClearCornersFilledCentreAndSoftEdges) {
    Image image = draw("picture,p.png,40,40\nrrect,0,0,40,40,r=10,fill=#FF0000\n");
    ASSERT_EQ(image.getWidth(), 40);
    EXPECT_EQ(image.getPixel(0, 0).a, 0);
    EXPECT_EQ(image.getPixel(39, 39).a, 0);
    expectColor(image.getPixel(20, 20), Color4B(255, 0, 0, 255), 0);
    expectColor(image.getPixel(0, 20), Color4B(255, 0, 0, 255), 0);  // straight edges are crisp
    // The corner arc is anti-aliased: partly covered pixels keep the full colour at partial alpha.
    int partial = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            Color4B c = image.getPixel(x, y);
            if (c.a > 20 && c.a < 235) {
                ++partial;
                EXPECT_EQ(c.r, 255);
            }
        }
    EXPECT_GT(partial, 4);
}

TEST_F(ArtCanvasTest, OutlineLiesInsideTheEdgeAndScalesWithTheFrame) {
    const std::string recipe = "picture,p.png,40,40\nrect,0,0,40,40,fill=#FFFFFF,stroke=#000080,sw=3\n";
    Image one = draw(recipe, 1);
    expectColor(one.getPixel(0, 20), Color4B(0, 0, 128, 255), 0);
    expectColor(one.getPixel(2, 20), Color4B(0, 0, 128, 255), 0);
    expectColor(one.getPixel(3, 20), Color4B(255, 255, 255, 255), 0);
    expectColor(one.getPixel(20, 39), Color4B(0, 0, 128, 255), 0);

    Image two = draw(recipe, 2);
    ASSERT_EQ(two.getWidth(), 80);
    expectColor(two.getPixel(5, 40), Color4B(0, 0, 128, 255), 0);
    expectColor(two.getPixel(6, 40), Color4B(255, 255, 255, 255), 0);
}

TEST_F(ArtCanvasTest, GradientRunsFromFillToItsEndColour) {
    struct Case {
        const char* dir;
        int x0, y0, x1, y1;  // the pixels at the start and at the end of the run
    };
    for (const Case& c : {Case{"right", 0, 50, 99, 50}, Case{"up", 50, 99, 50, 0}, Case{"down", 50, 0, 50, 99}}) {
        SCOPED_TRACE(c.dir);
        Image image =
            draw(std::string("picture,p.png,100,100\nrect,0,0,100,100,fill=#FF0000,to=#0000FF,dir=") + c.dir + "\n");
        expectColor(image.getPixel(c.x0, c.y0), Color4B(255, 0, 0, 255), 3);
        expectColor(image.getPixel(c.x1, c.y1), Color4B(0, 0, 255, 255), 3);
        expectColor(image.getPixel(50, 50), Color4B(128, 0, 128, 255), 3);
    }
}

TEST_F(ArtCanvasTest, LayersCompositeOverWithStraightAlphaOut) {
    Image image = draw(
        "picture,p.png,20,10\n"
        "rect,0,0,10,10,fill=#FF0000\n"
        "rect,0,0,20,10,fill=#FFFFFF80\n");
    expectColor(image.getPixel(5, 5), Color4B(255, 127, 127, 255));
    // Over nothing, a half-transparent white stays white: no darkening from premultiplying.
    expectColor(image.getPixel(15, 5), Color4B(255, 255, 255, 128));
}

TEST_F(ArtCanvasTest, ClearFillCutsASeeThroughHoleThatLaterLayersCanFrame) {
    // A wall with a window cut out of it; the window gets a frame drawn round the hole and a bar across it.
    Image image = draw(
        "picture,p.png,60,40\n"
        "rect,0,0,60,40,fill=#C08040\n"
        "rect,10,10,30,20,fill=clear,stroke=#402000,sw=2\n"
        "rect,24,10,2,20,fill=#402000\n"
        "ellipse,50,20,6,6,fill=clear,opacity=0.5\n");
    expectColor(image.getPixel(2, 2), Color4B(192, 128, 64, 255), 0);  // the wall round the hole
    EXPECT_EQ(image.getPixel(15, 20).a, 0);                            // the hole
    EXPECT_EQ(image.getPixel(35, 20).a, 0);
    expectColor(image.getPixel(10, 20), Color4B(64, 32, 0, 255), 0);  // its frame
    expectColor(image.getPixel(24, 20), Color4B(64, 32, 0, 255), 0);  // the bar drawn after the cut
    // A half-opaque cut leaves the wall half see-through, its colour unchanged.
    expectColor(image.getPixel(50, 20), Color4B(192, 128, 64, 128), 1);
}

TEST_F(ArtCanvasTest, PolygonEllipseAndPathCoverTheirShapes) {
    Image image = draw(
        "picture,p.png,100,40\n"
        "poly,0 0 30 0 0 30,fill=#00FF00\n"
        "ellipse,60,20,15,8,fill=#0000FF\n"
        "path,80 5 95 5 95 35,stroke=#FF0000,sw=4\n");
    EXPECT_EQ(image.getPixel(5, 5).g, 255);
    EXPECT_EQ(image.getPixel(25, 25).a, 0);  // beyond the triangle's long side
    EXPECT_EQ(image.getPixel(72, 20).b, 255);
    EXPECT_EQ(image.getPixel(60, 30).a, 0);  // below the flat ellipse
    expectColor(image.getPixel(88, 5), Color4B(255, 0, 0, 255), 0);
    expectColor(image.getPixel(95, 20), Color4B(255, 0, 0, 255), 0);
    EXPECT_EQ(image.getPixel(85, 20).a, 0);  // the path is open: its inside stays clear
}

TEST_F(ArtCanvasTest, EmojiFrameHasColouredOpaquePixelsInTheMiddle) {
    Image image = draw("picture,p.png,64,64\nemoji,\xF0\x9F\x8D\x85,2,2,60,60\n");  // tomato
    int opaqueColoured = 0;
    for (int y = 20; y < 44; ++y)
        for (int x = 20; x < 44; ++x) {
            Color4B c = image.getPixel(x, y);
            if (c.a == 255 && c.r > c.b + 60) ++opaqueColoured;
        }
    EXPECT_GT(opaqueColoured, 200);
    // The glyph is fitted inside its box, which lies inside the frame.
    EXPECT_EQ(image.getPixel(0, 32).a, 0);
    EXPECT_EQ(image.getPixel(63, 32).a, 0);
}

TEST_F(ArtCanvasTest, CaptionIsWrittenInItsColourInsideItsBox) {
    Image image = draw("picture,p.png,120,40\ntext,Pizza,10,5,100,30,color=#102030,size=20\n");
    int ink = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            Color4B c = image.getPixel(x, y);
            if (c.a > 200) {
                ++ink;
                expectColor(c, Color4B(0x10, 0x20, 0x30, c.a), 1);
                EXPECT_TRUE(x >= 10 && x < 110 && y >= 5 && y < 35) << x << "," << y;
            }
        }
    EXPECT_GT(ink, 50);
}

TEST_F(ArtCanvasTest, TallPicturesDrawnInBandsMatchAcrossBandEdges) {
    // A picture wider than one working band: a gradient must come out continuous from top to bottom.
    Image image = draw("picture,p.png,1400,300\nrect,0,0,1400,300,fill=#000000,to=#FFFFFF\n");
    ASSERT_EQ(image.getHeight(), 300);
    for (int y = 1; y < 300; ++y) {
        int step = image.getPixel(700, y).r - image.getPixel(700, y - 1).r;
        ASSERT_GE(step, 0) << y;
        ASSERT_LE(step, 2) << y;
    }
}

TEST_F(ArtCanvasTest, ResampleAveragesWhenShrinkingAndKeepsFlatAreasFlat) {
    engine::ArtBitmap checker;
    checker.width = checker.height = 4;
    checker.rgba.assign(4 * 4 * 4, 0.0f);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            for (int k = 0; k < 4; ++k) checker.rgba[(y * 4 + x) * 4 + k] = 1.0f;  // left half opaque white
    engine::ArtBitmap half = engine::ArtCanvas::resample(checker, 2, 2);
    EXPECT_FLOAT_EQ(half.rgba[3], 1.0f);
    EXPECT_FLOAT_EQ(half.rgba[7], 0.0f);
    engine::ArtBitmap one = engine::ArtCanvas::resample(checker, 1, 1);
    EXPECT_NEAR(one.rgba[3], 0.5f, 1e-6);
    engine::ArtBitmap big = engine::ArtCanvas::resample(checker, 12, 12);
    EXPECT_FLOAT_EQ(big.rgba[(5 * 12 + 0) * 4 + 3], 1.0f);
    EXPECT_FLOAT_EQ(big.rgba[(5 * 12 + 11) * 4 + 3], 0.0f);
}

TEST_F(ArtCanvasTest, TrimmedFrameStoresOnlyItsPartWithCanvasGeometry) {
    engine::ArtLibrary* art = engine::ArtLibrary::getInstance();
    art->loadRecipesFromText(
        "sheet,S\n"
        "frame,t,80,80,trim=10 20 50 40\n"
        "circle,40,40,5,fill=#FF0000\n");
    const engine::ArtRecipe* recipe = art->findFrame("t");
    ASSERT_NE(recipe, nullptr);
    engine::ArtLibrary::BakedFrame geometry = art->measure(*recipe);
    EXPECT_EQ(geometry.rectInPixels.size, engine::Size(50, 40));
    EXPECT_EQ(geometry.originalSizeInPixels, engine::Size(80, 80));
    // The stored part's centre (35, 40) sits 5 left of the canvas centre, level with it.
    EXPECT_EQ(geometry.offsetInPixels, engine::Vec2(-5, 0));
    Image image;
    art->renderRecipe(*recipe, image);
    ASSERT_EQ(image.getWidth(), 50);
    EXPECT_EQ(image.getPixel(30, 20).r, 255);  // the circle at canvas (40, 40)
    EXPECT_EQ(image.getPixel(30, 20).a, 255);
}

}  // namespace
