// The screenshot of the running scene, drawn through the real OpenGL renderer: everything in the scene, where it
// stands, over transparent black.
#include "core/ScreenHelpers.h"
#include "engine/render/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "engine_render/RenderTestSupport.h"

namespace {

class ScreenshotTest : public render_test::GLRenderTest {};

TEST_F(ScreenshotTest, ThePictureHoldsTheRunningSceneWhereItStandsOverTransparency) {
    EXPECT_EQ(takeScreenshot(), nullptr) << "no running scene";
    engine::Director::getInstance()->setRenderer(renderer_);
    engine::Scene* scene = engine::Scene::create();
    const engine::Color4B sauce(200, 45, 35, 255);
    scene->addChild(engine::LayerColor::create(sauce, 683, 768));  // the left half of the window
    engine::testing::Harness::runScene(scene);

    engine::RenderTexture* picture = takeScreenshot();
    ASSERT_NE(picture, nullptr);
    engine::Image image;
    ASSERT_TRUE(picture->readImage(image));
    EXPECT_EQ(image.getWidth(), 1366);
    EXPECT_EQ(image.getHeight(), 768);
    EXPECT_TRUE(render_test::near(image.getPixel(300, 400), sauce));
    EXPECT_EQ(image.getPixel(1000, 400).a, 0);
}

}  // namespace
