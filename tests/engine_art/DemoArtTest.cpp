/*
 * Loads the sheet the demo ships, looks its pictures up by name, then renders the background as a
 * single image and checks that nothing was logged on the way. The fixture starts and ends with
 * fresh singletons and keeps pixel data on in between, because the checks read texture pixels
 * back.
 */
#include <gtest/gtest.h>

#include "engine_art/ArtTestSupport.h"

namespace {

// The recipes shipped in assets/art: they must parse cleanly and give the demo its pictures.
class DemoArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        art_test::resetArt();
        engine::Texture2D::setKeepPixelData(true);
    }
    void TearDown() override {
        engine::Texture2D::setKeepPixelData(false);
        art_test::resetArt();
    }
};

TEST_F(DemoArtTest, ShippedRecipesLoadCleanlyIntoTheDemoSheet) {
    art_test::LogCapture logs;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    ASSERT_FALSE(engine::ArtLibrary::getInstance()->getArtDirectory().empty());
    cache->addSpriteFramesWithFile("Demo.plist");
    for (const char* name :
         {"demo_pizza.png", "demo_tomato.png", "demo_cheese.png", "demo_button.png", "demo_panel.png"}) {
        SCOPED_TRACE(name);
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr);
        const engine::Rect& r = frame->getRectInPixels();
        // The packed colour has alpha in its low byte, so the mask leaves only the opacity.
        uint32_t centre = frame->getTexture()->getPixelRGBA(int(r.getMidX()), int(r.getMidY()));
        EXPECT_EQ(centre & 0xFF, 0xFFu);  // something solid in the middle of every picture
    }
    EXPECT_TRUE(cache->getSpriteFrameByName("demo_button.png")->hasCenterRect());
    EXPECT_TRUE(cache->getSpriteFrameByName("demo_panel.png")->hasCenterRect());

    engine::Image background;
    ASSERT_TRUE(engine::ArtLibrary::getInstance()->renderImage("demo_bg.ccz", background));
    EXPECT_EQ(background.getWidth(), 1366);
    EXPECT_EQ(background.getHeight(), 768);
    EXPECT_EQ(background.getPixel(0, 0).a, 255);
    // Asked before the log check, so refusing an unknown name has to be silent too.
    EXPECT_FALSE(engine::ArtLibrary::getInstance()->renderImage("no_such_picture.png", background));
    // front() runs only when the check fails, so there is a line to show.
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
}

}  // namespace
