// A tutorial hint drawn through the real OpenGL renderer: the screen is dimmed except in the cut-out around
// the highlighted control, and the hand that taps it is drawn undimmed over everything.
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine_render/RenderTestSupport.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"

namespace tutorial_test {

class TutorialOverlayPixelTest : public render_test::GLRenderTest {
protected:
    void SetUp() override {
        GLRenderTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI Sprites#0.ccz");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI Sprites#1.ccz");
    }
};

TEST_F(TutorialOverlayPixelTest, TheScreenIsDimmedAroundTheCutOutAndTheHandTapsInIt) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)));
    const engine::Vec2 target(683, 384);
    scene->addChild(TutorialOverlay::create(target, engine::Size(200, 100), nullptr));
    engine::Sprite* hand = showTutorialHandRepeat(scene, {target}, 1.0f);
    ASSERT_NE(hand, nullptr);
    engine::testing::Harness::runScene(scene);
    // The delay, the wait before the tap, and the press: the hand rests on the point, fully shown.
    step(1.0f + 0.5f + 0.66f);
    ASSERT_EQ(hand->getPosition(), target);
    engine::Image shot = render(scene);

    // White under black at opacity 127: about 128 left, everywhere but the cut-out.
    for (const engine::Vec2& point : {engine::Vec2(5, 5), engine::Vec2(1360, 762), engine::Vec2(683, 200)}) {
        EXPECT_TRUE(render_test::near(at(shot, int(point.x), int(point.y)), engine::Color4B(128, 128, 128, 255), 4))
            << point.x << "," << point.y;
    }
    EXPECT_TRUE(render_test::near(at(shot, 600, 420), engine::Color4B(255, 255, 255, 255)));
    // The hand hangs below its fingertip: some of its warm pixels lie in the box below and right of the point,
    // not darkened by the overlay.
    int handPixels = 0;
    for (int y = int(target.y) - 90; y < int(target.y); ++y)
        for (int x = int(target.x) - 20; x < int(target.x) + 90; ++x) {
            const engine::Color4B pixel = at(shot, x, y);
            if (pixel.r > 200 && pixel.b < 150 && pixel.r > pixel.b + 80) ++handPixels;
        }
    EXPECT_GT(handPixels, 400);
}

}  // namespace tutorial_test
