// The toolkit drawn through the real OpenGL renderer into the hidden window: the cursor stays on top, and a
// snapshot of the screen has the window's size with what nothing covers left transparent.
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine_render/RenderTestSupport.h"
#include "ui/BaseScene.h"
#include "ui/SceneCapture.h"

namespace {

using engine::Color4B;
using engine::Vec2;

class UiPixelTest : public render_test::GLRenderTest {
protected:
    void SetUp() override {
        GLRenderTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI Sprites#0.ccz");
    }
    static engine::Sprite* redSquare(const Vec2& position) {
        engine::Sprite* sprite =
            engine::Sprite::createWithTexture(render_test::crispTexture(render_test::solidImage(20, 20, Color4B::RED)));
        sprite->setPosition(position);
        return sprite;
    }
};

TEST_F(UiPixelTest, TheCursorDrawsAboveAPopupAddedLater) {
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    BaseScene* base = BaseScene::create();
    scene->addChild(base);
    base->resetMouseCursor();  // the arrow's tip in the middle of the screen
    base->addChild(engine::LayerColor::create(Color4B(0, 0, 255, 255)), 100);
    engine::Image shot = render(scene);
    // Inside the arrow, a little right of and below its tip; and the popup everywhere else.
    EXPECT_TRUE(render_test::near(at(shot, 688, 372), Color4B(255, 255, 255, 255), 12));
    EXPECT_TRUE(render_test::near(at(shot, 600, 300), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(render_test::near(at(shot, 676, 372), Color4B(0, 0, 255, 255)));  // left of the arrow
}

TEST_F(UiPixelTest, ASnapshotHasTheWindowsSizeAndLeavesUncoveredAreasTransparent) {
    engine::Director::getInstance()->setRenderer(renderer_);
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    layer->addChild(redSquare(Vec2(100, 100)));
    scene->addChild(redSquare(Vec2(300, 100)));  // a sibling of the layer: the whole scene is drawn

    engine::RenderTexture* picture = captureSceneToTexture(layer);
    ASSERT_NE(picture, nullptr);
    engine::Image image;
    ASSERT_TRUE(picture->readImage(image));
    EXPECT_EQ(image.getWidth(), 1366);
    EXPECT_EQ(image.getHeight(), 768);
    auto pixel = [&](int x, int y) { return image.getPixel(x, image.getHeight() - 1 - y); };
    EXPECT_TRUE(render_test::near(pixel(100, 100), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(render_test::near(pixel(300, 100), Color4B(255, 0, 0, 255)));
    EXPECT_EQ(pixel(700, 500).a, 0);

    // A node on its own is drawn itself.
    engine::RefPtr<engine::Sprite> loose(redSquare(Vec2(500, 200)));
    engine::RenderTexture* alone = captureSceneToTexture(loose.get());
    ASSERT_NE(alone, nullptr);
    ASSERT_TRUE(alone->readImage(image));
    EXPECT_TRUE(render_test::near(pixel(500, 200), Color4B(255, 0, 0, 255)));
    EXPECT_EQ(pixel(100, 100).a, 0);
}

}  // namespace
