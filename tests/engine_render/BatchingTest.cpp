// Batching, state commands and counters of the renderer, through the null backend.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace {

using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// Checks how draws are grouped into batches and how sprites and nine-slice panels become vertices,
// using a renderer that needs no window. Tests either hang nodes under the shared root and draw it
// as a scene, or open a frame and submit quads and state commands by hand. The results are read
// from the renderer's counters and from the state and vertices of its last batch. Hand-made frames
// need beginFrame before the commands and endFrame before the last-frame counters are read.
class BatchingTest : public engine::testing::HarnessTest {
protected:
    // Two calls give two separate textures, even for the same colour. The 4 by 4 size is what the
    // positions and insets in the tests are worked out from.
    engine::Texture2D* texture(const Color4B& color) {
        return engine::Texture2D::createWithImage(render_test::solidImage(4, 4, color));
    }

    // Children of equal z order draw in the order they are added, so the order of calls sets the
    // order of textures in the frame.
    engine::Sprite* sprite(engine::Texture2D* tex) {
        engine::Sprite* s = engine::Sprite::createWithTexture(tex);
        root_->addChild(s);
        return s;
    }

    // Returns a reference to the counters, so values to be compared must be read before the next
    // draw.
    const engine::RenderStats& drawRoot() {
        renderer_.drawScene(root_);
        return renderer_.getLastFrameStats();
    }

    engine::NullRenderer renderer_;
    engine::RefPtr<engine::Node> root_{engine::Node::create()};
};

TEST_F(BatchingTest, ConsecutiveDrawsOfOneTextureAndBlendShareADrawCall) {
    engine::Texture2D* a = texture(Color4B::RED);
    engine::Texture2D* b = texture(Color4B::BLUE);
    sprite(a);
    sprite(a);
    EXPECT_EQ(drawRoot().drawCalls, 1);
    // Two sprites of four vertices and two triangles each make 8 and 4.
    EXPECT_EQ(renderer_.getLastFrameStats().vertices, 8);
    EXPECT_EQ(renderer_.getLastFrameStats().triangles, 4);

    // a, a, b, a: the texture changes twice.
    sprite(b);
    sprite(a);
    // Batches follow the drawing order: a a, then b, then a. The last sprite cannot join the first
    // batch although it has the same texture, as that would change what covers what.
    EXPECT_EQ(drawRoot().drawCalls, 3);

    // A different blend function breaks the batch too.
    root_->removeAllChildren();
    sprite(a);
    sprite(a)->setBlendFunc(engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(drawRoot().drawCalls, 2);
    EXPECT_EQ(renderer_.getLastBlendFunc(), engine::BlendFunc::ADDITIVE);

    // Untextured fills (colour layers) batch with each other.
    root_->removeAllChildren();
    root_->addChild(engine::LayerColor::create(Color4B::RED, 10, 10));
    root_->addChild(engine::LayerColor::create(Color4B::GREEN, 10, 10));
    EXPECT_EQ(drawRoot().drawCalls, 1);
    EXPECT_EQ(renderer_.getLastTexture(), nullptr);
}

TEST_F(BatchingTest, StateCommandsFlushThePendingBatchInOrder) {
    engine::Texture2D* a = texture(Color4B::RED);
    engine::Vertex quad[4];
    engine::Sprite* s = engine::Sprite::createWithTexture(a);
    // The quad is built once and submitted by hand, so the frame holds exactly the commands
    // written below.
    s->buildQuad(engine::AffineTransform::IDENTITY, quad);

    renderer_.beginFrame();
    renderer_.drawQuad(a, engine::BlendFunc::ALPHA_PREMULTIPLIED, quad);
    renderer_.pushScissor(Rect(0, 0, 10, 10));
    EXPECT_EQ(renderer_.getStats().drawCalls, 1) << "the quad before the scissor is drawn unclipped";
    renderer_.drawQuad(a, engine::BlendFunc::ALPHA_PREMULTIPLIED, quad);
    renderer_.popScissor();
    // The pop also sends the waiting quad first, while its clip still applies.
    EXPECT_EQ(renderer_.getStats().drawCalls, 2);

    renderer_.beginStencilMask(0.25f);
    renderer_.drawQuad(a, engine::BlendFunc::ALPHA_PREMULTIPLIED, quad);
    renderer_.endStencilMask(false);
    // Read after endStencilMask, because that command is what sends out the waiting mask quad.
    EXPECT_FLOAT_EQ(renderer_.getLastAlphaThreshold(), 0.25f) << "mask geometry carries the threshold";
    renderer_.drawQuad(a, engine::BlendFunc::ALPHA_PREMULTIPLIED, quad);
    renderer_.popStencil();
    // A negative threshold stands for no alpha cut-off.
    EXPECT_LT(renderer_.getLastAlphaThreshold(), 0.0f) << "clipped content is drawn normally";
    renderer_.endFrame();
    // The four quads share a texture and a blend function, so only the state commands between them
    // keep them in separate batches.
    EXPECT_EQ(renderer_.getLastFrameStats().drawCalls, 4);
    // The five are the scissor push and pop, the mask's begin and end, and the stencil pop.
    EXPECT_EQ(renderer_.getLastFrameStats().stateChanges, 5);  // clear is not counted: it opens the frame
}

TEST_F(BatchingTest, ScissorRectanglesIntersectAndUnbalancedPopsAreHarmless) {
    renderer_.beginFrame();
    // Nothing has been pushed yet, so these pops must leave the state as it is.
    renderer_.popScissor();
    renderer_.popStencil();
    renderer_.popRenderTarget();
    EXPECT_FALSE(renderer_.isScissorEnabled());
    renderer_.pushScissor(Rect(0, 0, 100, 100));
    renderer_.pushScissor(Rect(50, 60, 100, 100));
    // The overlap runs from 50 to 100 across and from 60 to 100 up, hence 50 by 40.
    EXPECT_TRUE(renderer_.getScissorRect().equals(Rect(50, 60, 50, 40)));
    renderer_.pushScissor(Rect(500, 500, 10, 10));  // disjoint: nothing may be drawn
    // Rectangles that do not meet give an empty size, not a negative one.
    EXPECT_EQ(renderer_.getScissorRect().size, Size(0, 0));
    renderer_.popScissor();
    renderer_.popScissor();
    EXPECT_TRUE(renderer_.getScissorRect().equals(Rect(0, 0, 100, 100)));
    // A frame left with open levels ends them itself.
    renderer_.beginStencilMask(0.1f);
    renderer_.endFrame();
    EXPECT_FALSE(renderer_.isScissorEnabled());
    EXPECT_EQ(renderer_.getStencilDepth(), 0);
}

TEST_F(BatchingTest, MaskPastTheDeepestStencilLevelIsNeverDrawnAsColour) {
    engine::Vertex quad[4];
    engine::Sprite::createWithTexture(texture(Color4B::RED))->buildQuad(engine::AffineTransform::IDENTITY, quad);
    renderer_.beginFrame();
    // Nine nested masks, one more than the eight levels that get drawn.
    for (int level = 0; level < 9; ++level) {
        renderer_.beginStencilMask(0);
        renderer_.drawQuad(nullptr, engine::BlendFunc::ALPHA_PREMULTIPLIED, quad);
        // Sends the quad while its mask is still open, so the count below covers mask geometry
        // alone.
        renderer_.flush();
        renderer_.endStencilMask(false);
    }
    EXPECT_EQ(renderer_.getStats().drawCalls, 8);
    renderer_.drawQuad(nullptr, engine::BlendFunc::ALPHA_PREMULTIPLIED, quad);  // content still draws
    // The level that was refused is popped as well, so pushes and pops stay paired.
    for (int level = 0; level < 9; ++level) renderer_.popStencil();
    renderer_.endFrame();
    // Eight masks and one content quad.
    EXPECT_EQ(renderer_.getLastFrameStats().drawCalls, 9);
}

TEST_F(BatchingTest, SpriteVerticesArePremultipliedAndPlacedByTheTransform) {
    engine::Sprite* s = sprite(texture(Color4B::WHITE));
    s->setColor(engine::Color3B(255, 128, 0));
    s->setOpacity(128);
    s->setPosition(100, 50);  // 4x4 centred: 98..102 x 48..52
    drawRoot();
    const auto& v = renderer_.getLastVertices();
    ASSERT_EQ(v.size(), 4u);
    // Colour is multiplied by opacity: 255 * 128 / 255 = 128, and 128 * 128 / 255 is about 64.
    EXPECT_EQ(v[0].color, Color4B(128, 64, 0, 128));
    // The first vertex is the bottom-left corner and the fourth the top-right.
    EXPECT_TRUE(v[0].position.equals(Vec2(98, 48)));
    EXPECT_TRUE(v[3].position.equals(Vec2(102, 52)));
    EXPECT_TRUE(v[0].texCoord.equals(Vec2(0, 1)));  // bottom-left corner samples the picture's last row
    EXPECT_TRUE(v[3].texCoord.equals(Vec2(1, 0)));

    s->setOpacity(0);
    EXPECT_EQ(drawRoot().drawCalls, 0) << "invisible sprites submit nothing";
}

TEST_F(BatchingTest, NineSliceShrinksCornersEvenlyWhenTooSmall) {
    engine::Texture2D* tex = texture(Color4B::WHITE);
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(tex, Rect(0, 0, 4, 4));
    // Insets 1 px left, 2 px top, 1 px right, 1 px bottom of a 4x4 frame.
    auto* panel = engine::ui::Scale9Sprite::createWithSpriteFrame(frame, Rect(1, 2, 2, 1));
    // The rectangle is the stretching centre, measured from the top left. The right inset is 4 - 1
    // - 2 = 1 and the bottom one 4 - 2 - 1 = 1.
    EXPECT_FLOAT_EQ(panel->getInsetLeft(), 1);
    EXPECT_FLOAT_EQ(panel->getInsetTop(), 2);
    EXPECT_FLOAT_EQ(panel->getInsetRight(), 1);
    EXPECT_FLOAT_EQ(panel->getInsetBottom(), 1);
    panel->setInsetRight(0.5f);
    // A smaller right inset widens the centre: 4 - 1 - 0.5 = 2.5.
    EXPECT_TRUE(panel->getCapInsets().equals(Rect(1, 2, 2.5f, 1)));

    std::vector<engine::Vertex> vertices;
    std::vector<uint32_t> indices;
    panel->setPreferredSize(Size(40, 40));
    panel->buildGeometry(engine::AffineTransform::IDENTITY, vertices, indices);
    // Nine cells with four vertices and six indices each, not sharing corners.
    EXPECT_EQ(vertices.size(), 36u);
    EXPECT_EQ(indices.size(), 54u);

    // 1.5 px wide asked of 1 + 0.5 px of caps and 3 px high of 2 + 1: the centre vanishes.
    panel->setPreferredSize(Size(0.75f, 1.5f));
    // The same vectors are passed again; the 16 vertices below show that the old geometry is
    // replaced, not added to.
    panel->buildGeometry(engine::AffineTransform::IDENTITY, vertices, indices);
    // Only the four corner cells remain. The caps need 1.5 by 3 and get 0.75 by 1.5, so both
    // directions shrink by half.
    EXPECT_EQ(vertices.size(), 16u);
    float maxX = 0, maxY = 0;
    for (const auto& v : vertices) maxX = std::max(maxX, v.position.x), maxY = std::max(maxY, v.position.y);
    EXPECT_FLOAT_EQ(maxX, 0.75f);
    EXPECT_FLOAT_EQ(maxY, 1.5f);
}

TEST_F(BatchingTest, NineSliceWithACentreOfZeroHeightStretchesOnlySideways) {
    engine::Texture2D* tex = texture(Color4B::WHITE);
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(tex, Rect(0, 0, 4, 4));
    // A ribbon: the middle column stretches, the top and bottom halves keep their height.
    auto* ribbon = engine::ui::Scale9Sprite::createWithSpriteFrame(frame, Rect(1, 2, 2, 0));
    EXPECT_TRUE(ribbon->getCapInsets().equals(Rect(1, 2, 2, 0))) << "a zero-height centre is not 'no insets'";
    EXPECT_FLOAT_EQ(ribbon->getInsetTop(), 2);
    EXPECT_FLOAT_EQ(ribbon->getInsetBottom(), 2);

    std::vector<engine::Vertex> vertices;
    std::vector<uint32_t> indices;
    // The height equals the two caps, 2 + 2, so the middle row has nothing left to fill.
    ribbon->setPreferredSize(Size(40, 4));
    ribbon->buildGeometry(engine::AffineTransform::IDENTITY, vertices, indices);
    EXPECT_EQ(vertices.size(), 24u) << "two rows of three cells; the empty middle row draws nothing";
    float maxX = 0, maxY = 0;
    for (const auto& v : vertices) maxX = std::max(maxX, v.position.x), maxY = std::max(maxY, v.position.y);
    EXPECT_FLOAT_EQ(maxX, 40);
    EXPECT_FLOAT_EQ(maxY, 4);

    auto* unset = engine::ui::Scale9Sprite::createWithSpriteFrame(frame, Rect());
    EXPECT_TRUE(unset->getCapInsets().equals(Rect(4.0f / 3, 4.0f / 3, 4.0f / 3, 4.0f / 3))) << "no insets: thirds";
}

TEST_F(BatchingTest, NullBackendReadsBackATransparentPictureOfTheViewSize) {
    // The view is 320 by 200 points on 640 by 400 pixels; the picture takes the pixel size.
    renderer_.setViewSize(Size(320, 200), 640, 400);
    engine::Image shot;
    // The result is false, yet the image is still filled with a blank picture of the right size.
    EXPECT_FALSE(renderer_.readPixels(shot));
    EXPECT_EQ(shot.getWidth(), 640);
    EXPECT_EQ(shot.getHeight(), 400);
    EXPECT_EQ(shot.getPixel(10, 10).a, 0);

    bool called = false;
    // The request waits until the next scene is drawn.
    renderer_.requestScreenshot([&](const engine::Image& image) { called = image.getWidth() == 640; });
    renderer_.drawScene(root_);
    EXPECT_TRUE(called);
}

TEST_F(BatchingTest, AFrameNobodyReadsIsSkippedButLeavesTheChildrenInDrawingOrder) {
    renderer_.setSkipsUnreadFrames(true);
    engine::Texture2D* tex = texture(Color4B::RED);
    engine::Sprite* back = sprite(tex);
    engine::Sprite* front = sprite(tex);
    // It was added last, so only sorting by z order can put it first in the child list.
    front->setLocalZOrder(-1);  // now drawn first
    EXPECT_EQ(drawRoot().triangles, 0) << "no geometry built";
    EXPECT_EQ(renderer_.getBatchesSubmitted(), 0);
    ASSERT_EQ(root_->getChildren().size(), 2u);
    EXPECT_EQ(root_->getChildren()[0], front) << "sorted as a visit sorts them";
    EXPECT_EQ(root_->getChildren()[1], back);

    // A frame whose picture is asked for is drawn in full.
    bool called = false;
    // The request makes the next frame count as read: two sprites of two triangles give 4. It
    // covers that one frame only.
    renderer_.requestScreenshot([&](const engine::Image&) { called = true; });
    EXPECT_EQ(drawRoot().triangles, 4);
    EXPECT_TRUE(called);
    EXPECT_EQ(drawRoot().triangles, 0) << "and the next one is skipped again";

    renderer_.setSkipsUnreadFrames(false);
    EXPECT_EQ(drawRoot().triangles, 4);
}

}  // namespace
