/*
 * Checks how sprite frames are found, drawn from recipes and let go again, using a small recipe
 * text with two sheets. Most tests load a sheet into the cache, look frames up by name and then
 * compare their rectangles, sizes, offsets or pixels. Two lookups are compared throughout: one by
 * name, which finds frames the cache has loaded, and one for sprites, which also draws a frame
 * from its recipe or falls back to a placeholder. The fixture gives each test a new cache and art
 * library, with pixel data kept so that colours can be read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/base/RefPtr.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine_art/ArtTestSupport.h"

namespace {

using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;

// Tests below rely on details of this text: the gap at coin_4, the 80 by 80 canvas trimmed to its
// top-left 40 by 40, the 10-pixel slice of the panel, and the panel being in a sheet of its own.
const char* kRecipes = R"(
sheet,Food
frame,tomato.png,32,32
circle,16,16,14,fill=#C82D23
frame,coin_1,20,20
circle,10,10,9,fill=#FFCC00
frame,coin_2,20,20
circle,10,10,9,fill=#FFCC00
frame,coin_3,20,20
circle,10,10,9,fill=#FFCC00
frame,coin_5,20,20
circle,10,10,9,fill=#FFCC00
frame,trimmed,80,80,trim=0 0 40 40
rect,0,0,40,40,fill=#FFFFFF

sheet,UI
frame,ui/panel,60,40,slice=10
rrect,0,0,60,40,fill=#FAD5B9
)";

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        art_test::resetArt();
        engine::Texture2D::setKeepPixelData(true);
        engine::ArtLibrary::getInstance()->loadRecipesFromText(kRecipes, "test.csv");
        // Fetched after the reset, which makes the singletons afresh; a pointer taken before it
        // would belong to the old cache.
        cache = SpriteFrameCache::getInstance();
    }
    void TearDown() override {
        // Two tests change this factor, which turns pixels into points; the sizes and offsets
        // other tests expect hold for a factor of 1.
        engine::Director::getInstance()->setContentScaleFactor(1);
        engine::Texture2D::setKeepPixelData(false);
        art_test::resetArt();
    }
    // The straight alpha of a frame's pixel at a point of the frame's rectangle (in pixels).
    static int alphaAt(SpriteFrame* frame, float fx, float fy) {
        // Frames share an atlas page, so the frame's origin is added to reach its own pixels. The
        // point is counted along the page's axes, which suits frames stored unrotated.
        const Rect& r = frame->getRectInPixels();
        uint32_t rgba = frame->getTexture()->getPixelRGBA(int(r.origin.x + fx), int(r.origin.y + fy));
        return int(rgba & 0xFF);
    }
    SpriteFrameCache* cache = nullptr;
};

TEST_F(SpriteFrameCacheTest, LookupFollowsWhetherTheSheetIsLoaded) {
    art_test::LogCapture logs;
    // Defined but not loaded: no frame by name, yet a sprite still gets the real picture, logged once.
    EXPECT_EQ(cache->getSpriteFrameByName("tomato.png"), nullptr);
    // The frame is drawn from its recipe here, without loading the rest of the sheet. Asking again
    // below must return the same object and add no second log line.
    SpriteFrame* early = cache->getSpriteFrameForSprite("tomato.png");
    ASSERT_NE(early, nullptr);
    EXPECT_FALSE(early->isPlaceholder());
    EXPECT_EQ(early->getRectInPixels().size, Size(32, 32));
    EXPECT_EQ(alphaAt(early, 16, 16), 255);
    EXPECT_EQ(cache->getSpriteFrameForSprite("tomato.png"), early);
    EXPECT_EQ(logs.lines.size(), 1u);
    EXPECT_TRUE(logs.contains("frame tomato.png used before its sheet Food was loaded"));

    cache->addSpriteFramesWithFile("Food#0.ccz");
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded("Food#0.ccz"));
    SpriteFrame* loaded = cache->getSpriteFrameByName("tomato.png");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getName(), "tomato.png");
    EXPECT_EQ(cache->getSpriteFrameByName("tomato"), loaded);  // with or without ".png"
    EXPECT_EQ(cache->getSpriteFrameForSprite("tomato.png"), loaded);
    EXPECT_EQ(alphaAt(loaded, 16, 16), 255);
    // The circle has radius 14 around (16, 16). The corner is about 22.6 away from that centre, so
    // it stays transparent.
    EXPECT_EQ(alphaAt(loaded, 0, 0), 0);
    // The whole sheet shares one atlas page.
    EXPECT_EQ(cache->getSpriteFrameByName("coin_1")->getTexture(), loaded->getTexture());
    EXPECT_EQ(cache->getSpriteFrameByName("ui/panel"), nullptr);  // another sheet

    // This reference keeps the texture alive after the sheet is removed, so that its count can
    // still be read at the end.
    RefPtr<engine::Texture2D> atlas(loaded->getTexture());
    cache->removeSpriteFramesFromFile("Food#0.ccz");
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("Food#0.ccz"));
    EXPECT_EQ(cache->getSpriteFrameByName("tomato.png"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("coin_1"), nullptr);
    // Objects released earlier may still wait in the pool and hold the texture. Once it is
    // drained, the count of 1 can only be the reference held by this test.
    engine::AutoreleasePool::current().drain();
    EXPECT_EQ(atlas->getReferenceCount(), 1u);  // the texture cache let go of the atlas too
}

TEST_F(SpriteFrameCacheTest, NameDefinedNowhereGetsAFlaggedPlaceholderLoggedOnce) {
    art_test::LogCapture logs;
    SpriteFrame* frame = cache->getSpriteFrameForSprite("ui/nothing_like_this");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isPlaceholder());
    EXPECT_EQ(frame->getOriginalSize(), engine::ArtLibrary::placeholderSize());
    EXPECT_EQ(alphaAt(frame, 32, 32), 255);
    EXPECT_EQ(cache->getSpriteFrameForSprite("ui/nothing_like_this"), frame);
    // A placeholder stays invisible to the lookup by name even after it was made, so that lookup
    // still tells whether a real frame is loaded.
    EXPECT_EQ(cache->getSpriteFrameByName("ui/nothing_like_this"), nullptr);
    // One line covers both requests for a sprite frame and the failed lookup by name.
    ASSERT_EQ(logs.lines.size(), 1u);
    EXPECT_TRUE(logs.contains("ui/nothing_like_this"));
    // Placeholders of different names differ in colour.
    SpriteFrame* other = cache->getSpriteFrameForSprite("ui/something_else");
    EXPECT_NE(frame->getTexture()->getPixelRGBA(32, 10), other->getTexture()->getPixelRGBA(32, 10));
    // The art library keeps count: each name drawn as a placeholder once, in order.
    EXPECT_EQ(engine::ArtLibrary::getInstance()->getPlaceholderNames(),
              (std::vector<std::string>{"ui/nothing_like_this", "ui/something_else"}));
}

TEST_F(SpriteFrameCacheTest, NumberedFramesRunUntilTheFirstMissingOne) {
    cache->addSpriteFramesWithFile("Food#0.ccz");
    // The count is also the number of the last frame found. coin_1 to coin_3 raise it to 3, then
    // the lookup of coin_4 gives null and ends the loop.
    int count = 0;
    while (cache->getSpriteFrameByName("coin_" + std::to_string(count + 1))) ++count;
    EXPECT_EQ(count, 3);  // coin_5 exists but coin_4 does not
}

TEST_F(SpriteFrameCacheTest, TrimmedFrameKeepsItsCanvasSizeAndOffset) {
    cache->addSpriteFramesWithFile("Food.plist");  // the sheet by its plain name works too
    SpriteFrame* frame = cache->getSpriteFrameByName("trimmed");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRectInPixels().size, Size(40, 40));
    EXPECT_EQ(frame->getOriginalSize(), Size(80, 80));
    // The offset runs from the canvas centre to the centre of the kept part, with y pointing up.
    // The recipe counts y downwards, so the kept part is centred on (20, 20) and the canvas on
    // (40, 40): 20 to the left and 20 up.
    EXPECT_EQ(frame->getOffset(), Vec2(-20, 20));  // the top-left quarter: left of and above the centre
}

TEST_F(SpriteFrameCacheTest, NineSliceFrameCarriesItsCentreRect) {
    cache->addSpriteFramesWithFile("UI#0.ccz");
    SpriteFrame* panel = cache->getSpriteFrameByName("ui/panel");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->hasCenterRect());
    // The slice takes 10 off each side of the 60 by 40 frame, leaving a centre of 40 by 20 that
    // starts at (10, 10).
    EXPECT_EQ(panel->getCenterRect(), Rect(10, 10, 40, 20));
}

// The large-screen art (twice the pixels, on a screen of 1080 rows drawn as 1536) measures frames in larger
// points; the stretchable centre grows with them, or the caps would leave part of a button's rim to stretch.
TEST_F(SpriteFrameCacheTest, NineSliceCentreGrowsWithTheLargeScreenArt) {
    // The recipes are already loaded, but the scale counts when a sheet is drawn, so it has to be
    // set before the sheet is asked for.
    engine::ArtLibrary::getInstance()->setScale(2);
    engine::Director::getInstance()->setContentScaleFactor(1536.0f / 1080.0f);
    cache->addSpriteFramesWithFile("UI#0.ccz");
    SpriteFrame* panel = cache->getSpriteFrameByName("ui/panel");
    ASSERT_NE(panel, nullptr);
    const float k = panel->getOriginalSize().width / 60.0f;
    // The panel is 60 * 2 = 120 pixels wide. Divided by 1536 / 1080 that is 84.375 points, so k is
    // 1.40625 and the centre should be 40 * k = 56.25 points wide.
    EXPECT_NEAR(k, 2 * 1080.0f / 1536.0f, 0.01f);
    const Rect centre = panel->getCenterRect();
    EXPECT_NEAR(centre.origin.x, 10 * k, 0.01f);
    EXPECT_NEAR(centre.origin.y, 10 * k, 0.01f);
    EXPECT_NEAR(centre.size.width, 40 * k, 0.01f);
    EXPECT_NEAR(centre.size.height, 20 * k, 0.01f);
    // The lookup for sprites must give the same enlarged centre as the lookup by name.
    EXPECT_NEAR(cache->getSpriteFrameForSprite("ui/panel")->getCenterRect().size.width, 40 * k, 0.01f);
}

TEST_F(SpriteFrameCacheTest, DoubleScaleDoublesPixelsAndKeepsPoints) {
    engine::ArtLibrary::getInstance()->setScale(2);
    engine::Director::getInstance()->setContentScaleFactor(2);
    cache->addSpriteFramesWithFile("Food#0.ccz");
    SpriteFrame* tomato = cache->getSpriteFrameByName("tomato.png");
    ASSERT_NE(tomato, nullptr);
    // The frame is drawn with 32 * 2 = 64 pixels a side, and dividing by the content scale of 2
    // gives back 32 points, so a layout in points does not move.
    EXPECT_EQ(tomato->getRectInPixels().size, Size(64, 64));
    EXPECT_EQ(tomato->getRect().size, Size(32, 32));
    EXPECT_EQ(alphaAt(tomato, 32, 32), 255);
    SpriteFrame* trimmed = cache->getSpriteFrameByName("trimmed");
    EXPECT_EQ(trimmed->getOriginalSizeInPixels(), Size(160, 160));
    EXPECT_EQ(trimmed->getOffsetInPixels(), Vec2(-40, 40));
    EXPECT_EQ(trimmed->getOffset(), Vec2(-20, 20));
    // Stand-ins are drawn at the same scale.
    EXPECT_EQ(cache->getSpriteFrameForSprite("ui/panel")->getRectInPixels().size, Size(120, 80));
    // No recipe defines this name. The placeholder has the same size in points here as at scale 1,
    // so it takes up the same room on screen.
    EXPECT_EQ(cache->getSpriteFrameForSprite("missing")->getOriginalSize(), engine::ArtLibrary::placeholderSize());
}

TEST_F(SpriteFrameCacheTest, FramesHeldBySpritesOutliveTheirSheet) {
    cache->addSpriteFramesWithFile("Food#0.ccz");
    // Removing the sheet drops the cache's own reference; this one must keep both the frame and,
    // through it, the texture.
    RefPtr<SpriteFrame> held(cache->getSpriteFrameByName("coin_1"));
    cache->removeSpriteFramesFromFile("Food#0.ccz");
    ASSERT_NE(held->getTexture(), nullptr);
    EXPECT_EQ(alphaAt(held.get(), 10, 10), 255);

    // Unused-frame sweep: frames nobody holds go, and their sheet must load in full again.
    cache->addSpriteFramesWithFile("Food#0.ccz");
    RefPtr<SpriteFrame> kept(cache->getSpriteFrameByName("coin_2"));
    // References still waiting in the pool would make frames look used, so the pool is emptied
    // before the sweep decides what to drop.
    engine::AutoreleasePool::current().drain();  // the end of the frame
    cache->removeUnusedSpriteFrames();
    // The coin_1 held above comes from the first load, so it does not keep the one from the second
    // load in the cache.
    EXPECT_EQ(cache->getSpriteFrameByName("coin_1"), nullptr);
    EXPECT_EQ(cache->getSpriteFrameByName("coin_2"), kept.get());
    // A sheet that has lost frames no longer counts as loaded, which lets the next call bring
    // coin_1 back.
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("Food#0.ccz"));
    cache->addSpriteFramesWithFile("Food#0.ccz");
    EXPECT_NE(cache->getSpriteFrameByName("coin_1"), nullptr);
}

TEST_F(SpriteFrameCacheTest, FramesAddedByHandAndClones) {
    cache->addSpriteFramesWithFile("UI#0.ccz");
    SpriteFrame* panel = cache->getSpriteFrameByName("ui/panel");
    RefPtr<SpriteFrame> copy(panel->clone());
    EXPECT_NE(copy.get(), panel);
    EXPECT_EQ(copy->getTexture(), panel->getTexture());
    EXPECT_EQ(copy->getRectInPixels(), panel->getRectInPixels());
    EXPECT_EQ(copy->getCenterRect(), panel->getCenterRect());
    EXPECT_EQ(copy->getName(), "ui/panel");

    // The cache files the frame under the name given here, although the copy's own name is that of
    // the panel.
    cache->addSpriteFrame(copy.get(), "ui/panel_copy");
    EXPECT_EQ(cache->getSpriteFrameByName("ui/panel_copy"), copy.get());
    // Removal goes by the names that belong to the sheet, not by texture: the copy draws from the
    // same texture and still stays.
    cache->removeSpriteFramesFromFile("UI#0.ccz");
    EXPECT_EQ(cache->getSpriteFrameByName("ui/panel_copy"), copy.get());  // not the sheet's own
    cache->removeSpriteFrameByName("ui/panel_copy");
    EXPECT_EQ(cache->getSpriteFrameByName("ui/panel_copy"), nullptr);
}

TEST_F(SpriteFrameCacheTest, UnknownSheetLoadsNothingAndSaysSoOnce) {
    art_test::LogCapture logs;
    cache->addSpriteFramesWithFile("Nowhere#0.ccz");
    cache->addSpriteFramesWithFile("Nowhere#0.ccz");
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("Nowhere#0.ccz"));
    EXPECT_EQ(logs.lines.size(), 1u);
    // A later part of a recipe sheet is not the sheet itself.
    cache->addSpriteFramesWithFile("Food#1.ccz");
    // Food#0.ccz and Food.plist both stand for the recipe sheet Food. With #1 none of its frames
    // may appear.
    EXPECT_EQ(cache->getSpriteFrameByName("tomato.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, ShippedPlistAndPngPairWinsOverTheRecipe) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps test runs at the same time from writing over each
    // other's files.
    fs::path dir = fs::temp_directory_path() / ("fornalia_art_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::Image picture(8, 4);
    // Only the right half, x from 4 to 7, is painted blue; the frame blue.png below covers exactly
    // that half.
    for (int x = 4; x < 8; ++x)
        for (int y = 0; y < 4; ++y) picture.setPixel(x, y, engine::Color4B(0, 0, 255, 255));
    ASSERT_TRUE(picture.saveToFile((dir / "Food#0.png").string()));
    // The two frames spell their keys differently, one with frame and rotated, the other with
    // textureRect and textureRotated, and both spellings must be read from one file. The stream is
    // a temporary, so the file is closed and complete once this statement ends.
    std::ofstream((dir / "Food#0.plist").string()) << R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "x">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>blue.png</key>
    <dict>
      <key>frame</key><string>{{4,0},{4,4}}</string>
      <key>offset</key><string>{1,-1}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{6,6}</string>
    </dict>
    <key>clear.png</key>
    <dict>
      <key>textureRect</key><string>{{0,0},{4,4}}</string>
      <key>textureRotated</key><true/>
    </dict>
  </dict>
  <key>metadata</key>
  <dict><key>format</key><integer>2</integer></dict>
</dict>
</plist>
)";
    // The new folder goes to the front of the search paths, which is why the clean-up at the end
    // erases the first entry.
    engine::FileUtils::getInstance()->addSearchPath(dir.string(), true);
    cache->addSpriteFramesWithFile("Food#0.ccz");
    SpriteFrame* blue = cache->getSpriteFrameByName("blue.png");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->getRectInPixels(), Rect(4, 0, 4, 4));
    EXPECT_EQ(blue->getOffsetInPixels(), Vec2(1, -1));
    EXPECT_EQ(blue->getOriginalSizeInPixels(), Size(6, 6));
    // Point (5, 1) lies in the blue half. The colour is packed as red, green, blue, alpha from the
    // high byte down, so opaque blue reads 0x0000FFFF.
    EXPECT_EQ(blue->getTexture()->getPixelRGBA(5, 1), 0x0000FFFFu);
    EXPECT_TRUE(cache->getSpriteFrameByName("clear.png")->isRotated());
    EXPECT_EQ(cache->getSpriteFrameByName("tomato.png"), nullptr);  // the recipe sheet was not used

    // The folder leaves the search paths before it is deleted, so no lookup is sent to a place
    // that is gone.
    auto paths = engine::FileUtils::getInstance()->getSearchPaths();
    paths.erase(paths.begin());
    engine::FileUtils::getInstance()->setSearchPaths(paths);
    fs::remove_all(dir);
}

}  // namespace
