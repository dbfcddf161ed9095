// A popup drawn through the real OpenGL renderer: the scene below is darkened to the corners, and the
// window and its ribbon are drawn over it.
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine_render/RenderTestSupport.h"
#include "ui/CustomizedPopupLayer.h"

namespace {

class PopupPixelTest : public render_test::GLRenderTest {
protected:
    void SetUp() override {
        GLRenderTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI Sprites#0.ccz");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI Sprites#1.ccz");
    }
};

TEST_F(PopupPixelTest, APopupDarkensTheCornersAndDrawsItsWindowAndRibbon) {
    engine::RefPtr<engine::Scene> scene(engine::Scene::create());
    scene->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)));
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    ASSERT_NE(popup, nullptr);
    popup->setTitle("Hello");
    popup->minimumWidth = 500;
    popup->addText(engine::TextHAlignment::CENTER, "A short message.");
    popup->layout();
    scene->addChild(popup);
    engine::Image shot = render(scene);

    // White under a black layer of opacity 216: about 39 of 255 left.
    for (const engine::Vec2& corner :
         {engine::Vec2(5, 5), engine::Vec2(1360, 5), engine::Vec2(5, 762), engine::Vec2(1360, 762)}) {
        const engine::Color4B pixel = at(shot, int(corner.x), int(corner.y));
        EXPECT_TRUE(render_test::near(pixel, engine::Color4B(39, 39, 39, 255), 6)) << corner.x << "," << corner.y;
    }
    // The window's cream body, well inside it and below the text.
    const engine::Vec2 body = popup->getWindow()->convertToWorldSpace(engine::Vec2(40, 20));
    const engine::Color4B cream = at(shot, int(body.x), int(body.y));
    EXPECT_GT(cream.r, 200);
    EXPECT_GT(cream.g, 180);
    // The ribbon's red body, left of the title.
    const engine::Vec2 ribbon = popup->getRibbon()->convertToWorldSpace(engine::Vec2(40, 35));
    const engine::Color4B red = at(shot, int(ribbon.x), int(ribbon.y));
    EXPECT_GT(int(red.r), int(red.g) + 60);
}

}  // namespace
