// Clipping by stencil (ClippingNode) and by scissor (ClippingRectangleNode), drawn in the hidden window.
#include "DrawNodesSupport.h"
#include "engine/actions/MotionActions.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HarnessTest.h"

namespace {

using namespace drawnodes_test;

class ClippingGLTest : public DrawNodeGLTest {};

// A clipping node placed at (50, 50) whose stencil covers world 100..200 both ways, holding a red square
// over world 0..400.
engine::ClippingNode* clipOverRed(engine::Node* root, engine::Node* stencil) {
    auto* clip = engine::ClippingNode::create(stencil);
    clip->setPosition(50, 50);
    clip->addChild(solidSprite(400, 400, kRed, Vec2(150, 150)));
    root->addChild(clip);
    return clip;
}

TEST_F(ClippingGLTest, ChildrenShowOnlyInsideTheStencilOrOutsideWhenInverted) {
    struct Case {
        const char* name;
        bool withStencil, inverted;
        Color4B inside, outside;
    };
    const Case cases[] = {
        {"normal", true, false, kRed, kBlack},
        {"inverted", true, true, kBlack, kRed},
        {"no stencil", false, false, kBlack, kBlack},
        {"no stencil, inverted", false, true, kRed, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<engine::Node> root(engine::Node::create());
        // The stencil is drawn with the clipping node's transform: local 100 is world 150.
        auto* clip = clipOverRed(root, c.withStencil ? solidSprite(100, 100, kWhite, Vec2(100, 100)) : nullptr);
        clip->setInverted(c.inverted);
        engine::Image shot = render(root);
        EXPECT_TRUE(near(at(shot, 150, 150), c.inside));
        EXPECT_TRUE(near(at(shot, 105, 195), c.inside));
        EXPECT_TRUE(near(at(shot, 95, 150), c.outside));
        EXPECT_TRUE(near(at(shot, 300, 300), c.outside));
        EXPECT_EQ(renderer_->getStencilDepth(), 0);
    }
}

TEST_F(ClippingGLTest, AlphaThresholdLeavesOutTheStencilsTransparentPixels) {
    // Left half transparent, right half opaque; the sprite covers world 100..200.
    engine::Image mask(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) mask.setPixel(x, y, Color4B(255, 255, 255, x < 10 ? 0 : 255));
    struct Case {
        float threshold;
        Color4B left, right;
    };
    // At 1 (the default) every pixel of the stencil's quad counts.
    const Case cases[] = {{0.5f, kBlack, kRed}, {0.0f, kBlack, kRed}, {1.0f, kRed, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "threshold " << c.threshold);
        engine::RefPtr<engine::Node> root(engine::Node::create());
        engine::Sprite* stencil = engine::Sprite::createWithTexture(render_test::crispTexture(mask));
        stencil->setScale(5);
        stencil->setPosition(100, 100);
        auto* clip = clipOverRed(root, stencil);
        clip->setAlphaThreshold(c.threshold);
        engine::Image shot = render(root);
        EXPECT_TRUE(near(at(shot, 125, 150), c.left));
        EXPECT_TRUE(near(at(shot, 175, 150), c.right));
        EXPECT_TRUE(near(at(shot, 250, 150), kBlack));
    }
}

TEST_F(ClippingGLTest, NestedClippingShowsOnlyWhereBothMasksAre) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    auto* outer = engine::ClippingNode::create(solidSprite(100, 100, kWhite, Vec2(150, 150)));  // 100..200
    root->addChild(outer);
    auto* inner = engine::ClippingNode::create(solidSprite(100, 100, kWhite, Vec2(200, 200)));  // 150..250
    inner->addChild(solidSprite(400, 400, kRed, Vec2(200, 200)));
    outer->addChild(inner);
    // Drawn after the inner clip closes: only the outer mask applies.
    outer->addChild(solidSprite(30, 30, kGreen, Vec2(115, 115)));

    engine::Image shot = render(root);
    EXPECT_TRUE(near(at(shot, 175, 175), kRed));
    EXPECT_TRUE(near(at(shot, 140, 175), kBlack));  // inside the outer mask only
    EXPECT_TRUE(near(at(shot, 225, 225), kBlack));  // inside the inner mask only
    EXPECT_TRUE(near(at(shot, 110, 110), kGreen));
    EXPECT_TRUE(near(at(shot, 95, 110), kBlack));  // the green square is cut by the outer mask
}

TEST_F(ClippingGLTest, RectangleClipFollowsTheNodeAndCanBeSwitchedOff) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    auto* clip = engine::ClippingRectangleNode::create(Rect(10, 10, 50, 50));
    clip->setPosition(100, 100);
    clip->setScale(2);  // the region becomes world 120..220
    clip->addChild(solidSprite(400, 400, kRed, Vec2(50, 50)));
    root->addChild(clip);

    engine::Image shot = render(root);
    EXPECT_TRUE(near(at(shot, 125, 125), kRed));
    EXPECT_TRUE(near(at(shot, 215, 215), kRed));
    EXPECT_TRUE(near(at(shot, 115, 150), kBlack));
    EXPECT_TRUE(near(at(shot, 150, 225), kBlack));

    clip->setClippingRegion(Rect(0, 0, 100, 100));  // what the clip-resize action does
    shot = render(root);
    EXPECT_TRUE(near(at(shot, 105, 105), kRed));
    EXPECT_TRUE(near(at(shot, 295, 295), kRed));

    clip->setClippingEnabled(false);
    shot = render(root);
    EXPECT_TRUE(near(at(shot, 95, 95), kRed));
    EXPECT_FALSE(renderer_->isScissorEnabled());
}

// The stencil is not a child, yet it enters and leaves the stage with its clipping node so its actions run.
class ClippingStageTest : public engine::testing::HarnessTest {};

TEST_F(ClippingStageTest, StencilActionsRunWhileTheClippingNodeIsOnStage) {
    expectNoLeaks();
    engine::Scene* scene = engine::Scene::create();
    engine::testing::Harness::runScene(scene);
    engine::RefPtr<engine::Node> stencil(engine::Node::create());
    stencil->setScale(1.2f);
    engine::RefPtr<engine::ClippingNode> clip(engine::ClippingNode::create(stencil));
    scene->addChild(clip);
    stencil->runAction(engine::ScaleTo::create(0.2f, 1.0f));
    step(0.3f);
    EXPECT_FLOAT_EQ(stencil->getScale(), 1.0f);
    EXPECT_TRUE(stencil->isRunning());

    // A stencil set later joins at once; the one it replaces leaves the stage.
    engine::RefPtr<engine::Node> replacement(engine::Node::create());
    clip->setStencil(replacement);
    EXPECT_TRUE(replacement->isRunning());
    EXPECT_FALSE(stencil->isRunning());

    clip->removeFromParent();
    EXPECT_FALSE(replacement->isRunning());
}

}  // namespace
