// The shipped pictures of the shop view fit the view they are drawn for: every wall the catalogue sells is the
// left half of the back wall with the shop window and the doorway see-through (the street, the hydrant and
// the door frame lie behind it), and every floor reaches down to the counter's worktop, so no bare band opens
// between floor and counter on a 4:3 window, where the counter stands at the view's foot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Image.h"
#include "support/FreshSingletons.h"

namespace {

// The view's geometry: a 1366-wide street makes the view 1366 x 1024.5; the floor starts 0.272 of the width
// below its top; the counter's near edge is the line at 42.4 % of its height from its foot.
constexpr float kViewWidth = 1366.0f;
constexpr float kViewHeight = kViewWidth * 768.0f / 1024.0f;
constexpr float kFloorTop = 0.272f * kViewWidth;
constexpr float kCounterEdgeShare = 0.424f;

// The sprite names of the catalogue's rows in one category ("<sprite>.ccz" is the picture).
std::vector<std::string> catalogueSprites(const std::string& category) {
    const char* source = std::getenv("FORNALIA_SOURCE_DIR");
    std::ifstream file(std::string(source ? source : ".") + "/data/tables/items.csv");
    std::vector<std::string> names;
    std::string line;
    while (std::getline(file, line)) {
        std::vector<std::string> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, '#');) fields.push_back(field);
        if (fields.size() > 15 && fields[1] == category) names.push_back(fields[15]);
    }
    return names;
}

class ShopArtTest : public ::testing::Test {
protected:
    void SetUp() override { test_support::resetSingletons(); }
    void TearDown() override {
        test_support::resetSingletons();
        engine::AutoreleasePool::current().drain();
    }
    static engine::Image picture(const std::string& file) {
        engine::Image image;
        EXPECT_TRUE(engine::ArtLibrary::getInstance()->renderImage(file, image)) << file;
        return image;
    }
};

TEST_F(ShopArtTest, EveryWallIsHalfTheBackWallOpenWhereTheStreetShows) {
    const std::vector<std::string> walls = catalogueSprites("1_SHOP_WALL");
    ASSERT_FALSE(walls.empty());
    struct Spot {
        int x, y;
        bool open;
        const char* what;
    };
    const Spot spots[] = {{302, 300, true, "the hydrant"},          {400, 230, true, "a passer-by in the window"},
                          {640, 200, true, "the doorway"},          {680, 370, true, "the doorway's foot"},
                          {20, 20, false, "the wall's top corner"}, {100, 340, false, "the wall under the chair rail"},
                          {520, 200, false, "the pier by the door"}};
    for (const std::string& wall : walls) {
        SCOPED_TRACE(wall);
        const engine::Image image = picture(wall + ".ccz");
        EXPECT_EQ(image.getWidth(), int(kViewWidth / 2)) << "the view mirrors the wall for its right half";
        if (image.getWidth() < 683 || image.getHeight() < 371) continue;
        for (const Spot& spot : spots) {
            const int alpha = image.getPixel(spot.x, spot.y).a;
            if (spot.open) {
                EXPECT_EQ(alpha, 0) << spot.what;
            } else {
                EXPECT_EQ(alpha, 255) << spot.what;
            }
        }
    }
}

TEST_F(ShopArtTest, TheFloorReachesTheCounterWhereverTheCounterStands) {
    engine::ArtLibrary* art = engine::ArtLibrary::getInstance();
    const engine::ArtRecipe* recipe = art->findFrame("counter_default");
    ASSERT_NE(recipe, nullptr);
    engine::Image counter;
    art->renderRecipe(*recipe, counter);
    const int height = counter.getHeight();
    ASSERT_GT(height, 0);
    // The counter is solid from its worktop's far edge down to its foot, across its whole width.
    const int nearEdge = int((1.0f - kCounterEdgeShare) * float(height));
    int worktopTop = nearEdge;
    while (worktopTop > 0 && counter.getPixel(counter.getWidth() / 2, worktopTop - 1).a == 255) --worktopTop;
    EXPECT_LT(worktopTop, nearEdge - 60) << "the worktop shows above the near edge, deep enough for the props";
    for (int y = worktopTop; y < height; ++y)
        for (int x : {2, counter.getWidth() / 2, counter.getWidth() - 3})
            ASSERT_EQ(counter.getPixel(x, y).a, 255) << "counter row " << y << " column " << x;

    // On a 4:3 window the counter stands at the view's foot; a wider window only lifts it.
    const float counterTopInView = kViewHeight - float(height) + float(worktopTop);
    const std::vector<std::string> floors = catalogueSprites("2_SHOP_FLOOR");
    ASSERT_FALSE(floors.empty());
    for (const std::string& floor : floors) {
        SCOPED_TRACE(floor);
        const engine::Image image = picture(floor + ".ccz");
        EXPECT_EQ(image.getWidth(), int(kViewWidth));
        EXPECT_GE(kFloorTop + float(image.getHeight()), counterTopInView);
        EXPECT_EQ(image.getPixel(image.getWidth() / 2, image.getHeight() - 1).a, 255);
    }
}

// On a window wider than 4:3 the view lifts the counter until its near-edge line is the screen's last row: what
// shows down to that row must be worktop, not the counter's pale lip, or a light band runs along the screen's foot.
TEST_F(ShopArtTest, EveryCounterIsWorktopDownToTheLineAWideWindowCutsAt) {
    engine::ArtLibrary* art = engine::ArtLibrary::getInstance();
    std::vector<std::string> frames = {"counter_default"};
    for (const std::string& sprite : catalogueSprites("0_SHOP_ITEM"))
        if (sprite.size() > 8 && sprite.compare(sprite.size() - 8, 8, "_counter") == 0)
            frames.push_back("sprites/" + sprite);
    ASSERT_GE(frames.size(), 3u) << "the starting counter and the counters the shop sells";
    for (const std::string& frame : frames) {
        SCOPED_TRACE(frame);
        const engine::ArtRecipe* recipe = art->findFrame(frame);
        ASSERT_NE(recipe, nullptr);
        engine::Image counter;
        art->renderRecipe(*recipe, counter);
        const int lastShown = int((1.0f - kCounterEdgeShare) * float(counter.getHeight()));
        const int middle = counter.getWidth() / 2;
        const auto worktop = counter.getPixel(middle, lastShown - 20);
        int firstOther = -1;
        for (int y = lastShown - 10; y <= lastShown + 1 && firstOther < 0; ++y) {
            const auto pixel = counter.getPixel(middle, y);
            if (std::abs(int(pixel.r) - int(worktop.r)) + std::abs(int(pixel.g) - int(worktop.g)) +
                    std::abs(int(pixel.b) - int(worktop.b)) >=
                40)
                firstOther = y;
        }
        EXPECT_EQ(firstOther, -1) << "that row is not the worktop's wood";
    }
}

}  // namespace
