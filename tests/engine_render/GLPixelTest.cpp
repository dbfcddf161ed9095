// Pixel checks of the OpenGL renderer: tiny scenes drawn into the hidden window and read back.
#include "RenderTestSupport.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using render_test::near;

class GLPixelTest : public render_test::GLRenderTest {};

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255);

engine::Sprite* quadrantSprite(const Vec2& position) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(render_test::crispTexture(render_test::quadrantImage()));
    sprite->setPosition(position);
    return sprite;
}

TEST_F(GLPixelTest, SpriteIsUprightAtItsPositionAndFlipsMirrorIt) {
    struct Case {
        bool flipX, flipY;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {false, false, kRed, kGreen, kBlue, kYellow},
        {true, false, kGreen, kRed, kYellow, kBlue},
        {false, true, kBlue, kYellow, kRed, kGreen},
    };
    for (const Case& c : cases) {
        engine::RefPtr<engine::Node> root(engine::Node::create());
        engine::Sprite* sprite = quadrantSprite(Vec2(100, 100));  // centred: covers 90..110 both ways
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        root->addChild(sprite);
        engine::Image shot = render(root);
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        EXPECT_TRUE(near(at(shot, 95, 105), c.topLeft));
        EXPECT_TRUE(near(at(shot, 105, 105), c.topRight));
        EXPECT_TRUE(near(at(shot, 95, 95), c.bottomLeft));
        EXPECT_TRUE(near(at(shot, 105, 95), c.bottomRight));
        EXPECT_TRUE(near(at(shot, 88, 100), kBlack));
        EXPECT_TRUE(near(at(shot, 112, 100), kBlack));
    }
}

TEST_F(GLPixelTest, SpriteColourAndCascadedOpacityTintThePicture) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    engine::Node* parent = engine::Node::create();
    parent->setCascadeOpacityEnabled(true);
    root->addChild(parent);
    engine::Sprite* sprite =
        engine::Sprite::createWithTexture(render_test::crispTexture(render_test::solidImage(10, 10, Color4B::WHITE)));
    sprite->setPosition(50, 50);
    sprite->setColor(engine::Color3B(255, 128, 0));
    parent->addChild(sprite);
    parent->setOpacity(128);
    engine::Image shot = render(root);
    EXPECT_TRUE(near(at(shot, 50, 50), Color4B(128, 64, 0, 255)));
}

TEST_F(GLPixelTest, TrimmedFrameSitsAtItsOffsetInsideTheOriginalSize) {
    engine::Texture2D* texture = render_test::crispTexture(render_test::quadrantImage());
    // The red quarter as a frame trimmed from a 40x40 original, its centre 5 px right of and 5 px below
    // the original's centre (offsets have y up).
    engine::SpriteFrame* frame =
        engine::SpriteFrame::createWithTexture(texture, Rect(0, 0, 10, 10), false, Vec2(5, -5), Size(40, 40));
    engine::RefPtr<engine::Node> root(engine::Node::create());
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(200, 200);
    root->addChild(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));

    engine::Image shot = render(root);
    // Quad: x 15+5 .. 30+5-5 -> 220..230, y 15-5 .. 20 -> 210..220.
    EXPECT_TRUE(near(at(shot, 225, 215), kRed));
    EXPECT_TRUE(near(at(shot, 217, 215), kBlack));
    EXPECT_TRUE(near(at(shot, 225, 222), kBlack));
    EXPECT_TRUE(near(at(shot, 225, 208), kBlack));

    // Flipped horizontally the quad mirrors about the content centre: x 10..20.
    sprite->setFlippedX(true);
    shot = render(root);
    EXPECT_TRUE(near(at(shot, 215, 215), kRed));
    EXPECT_TRUE(near(at(shot, 225, 215), kBlack));
}

TEST_F(GLPixelTest, NineSliceKeepsCornersUnscaledWhileStretching) {
    // 30x30: 10 px red corners, blue edges, green centre.
    engine::Image image(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            int col = x / 10, row = y / 10;
            bool corner = col != 1 && row != 1, centre = col == 1 && row == 1;
            image.setPixel(x, y, corner ? kRed : centre ? kGreen : kBlue);
        }
    engine::Texture2D* texture = render_test::crispTexture(image);
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture, Rect(0, 0, 30, 30));
    engine::RefPtr<engine::Node> root(engine::Node::create());
    auto* panel = engine::ui::Scale9Sprite::createWithSpriteFrame(frame, Rect(10, 10, 10, 10));
    panel->setAnchorPoint(Vec2(0, 0));
    panel->setPosition(300, 300);
    panel->setPreferredSize(Size(200, 100));
    root->addChild(panel);

    engine::Image shot = render(root);
    EXPECT_TRUE(near(at(shot, 308, 308), kRed));   // bottom-left corner, 10x10
    EXPECT_TRUE(near(at(shot, 312, 305), kBlue));  // bottom edge starts right after it
    EXPECT_TRUE(near(at(shot, 305, 312), kBlue));  // left edge
    EXPECT_TRUE(near(at(shot, 491, 391), kRed));   // top-right corner
    EXPECT_TRUE(near(at(shot, 488, 395), kBlue));
    EXPECT_TRUE(near(at(shot, 400, 350), kGreen));  // stretched centre
    EXPECT_TRUE(near(at(shot, 502, 350), kBlack));

    // A border without its centre: the middle shows what lies beneath, the edges stay.
    panel->setCentreDrawn(false);
    shot = render(root);
    EXPECT_TRUE(near(at(shot, 400, 350), kBlack));
    EXPECT_TRUE(near(at(shot, 305, 312), kBlue));
    EXPECT_TRUE(near(at(shot, 400, 395), kBlue));
    panel->setCentreDrawn(true);

    // Without nine-slicing the whole picture stretches: the corner grows to 66x33.
    panel->setScale9Enabled(false);
    shot = render(root);
    EXPECT_TRUE(near(at(shot, 360, 325), kRed));
}

TEST_F(GLPixelTest, LayerColorAndGradientFillTheirRectangles) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    auto* solid = engine::LayerColor::create(Color4B(255, 0, 0, 128), 100, 100);
    root->addChild(solid);
    auto* vertical = engine::LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
    vertical->setContentSize(Size(100, 200));
    vertical->setPosition(200, 0);
    root->addChild(vertical);
    auto* sideways = engine::LayerGradient::create(Color4B(0, 255, 0, 255), Color4B(0, 255, 0, 0), Vec2(1, 0));
    sideways->setContentSize(Size(200, 50));
    sideways->setPosition(400, 0);
    root->addChild(sideways);

    engine::Image shot = render(root);
    EXPECT_TRUE(near(at(shot, 50, 50), Color4B(128, 0, 0, 255)));       // half-transparent red over black
    EXPECT_TRUE(near(at(shot, 250, 199), Color4B(255, 0, 0, 255), 4));  // start at the top
    EXPECT_TRUE(near(at(shot, 250, 0), Color4B(0, 0, 255, 255), 4));    // end at the bottom
    EXPECT_TRUE(near(at(shot, 250, 100), Color4B(128, 0, 128, 255), 4));
    EXPECT_TRUE(near(at(shot, 400, 25), Color4B(0, 255, 0, 255), 4));  // opaque green on the left ...
    EXPECT_TRUE(near(at(shot, 599, 25), Color4B(0, 0, 0, 255), 4));    // ... fading out to the right
}

// A quad of one colour straight through the renderer.
void fillRect(engine::Renderer* renderer, const Rect& r, const Color4B& color, engine::Texture2D* texture = nullptr) {
    Color4B c = engine::premultipliedColor(Color4F(color));
    engine::Vertex quad[4] = {{r.origin, Vec2(0, 1), c},
                              {Vec2(r.getMaxX(), r.getMinY()), Vec2(1, 1), c},
                              {Vec2(r.getMinX(), r.getMaxY()), Vec2(0, 0), c},
                              {Vec2(r.getMaxX(), r.getMaxY()), Vec2(1, 0), c}};
    renderer->drawQuad(texture, engine::BlendFunc::ALPHA_PREMULTIPLIED, quad);
}

// A clipping level whose mask is the rectangle `r` (the outside of it when `inverted`).
void maskTo(engine::Renderer* renderer, const Rect& r, bool inverted = false) {
    renderer->beginStencilMask(0.05f);
    fillRect(renderer, r, Color4B::WHITE);
    renderer->endStencilMask(inverted);
}

engine::Image readFrame(engine::Renderer* renderer) {
    engine::Image shot;
    EXPECT_TRUE(renderer->readPixels(shot));
    renderer->endFrame();
    return shot;
}

TEST_F(GLPixelTest, NestedScissorRectanglesIntersect) {
    renderer_->setClearColor(Color4F(0, 0, 0, 1));
    renderer_->beginFrame();
    renderer_->pushScissor(Rect(100, 100, 50, 50));
    renderer_->pushScissor(Rect(125, 125, 100, 100));
    fillRect(renderer_, Rect(0, 0, 1366, 768), kRed);
    renderer_->popScissor();
    fillRect(renderer_, Rect(0, 0, 120, 120), kGreen);  // only the outer rectangle clips now
    renderer_->popScissor();
    engine::Image shot = readFrame(renderer_);
    EXPECT_TRUE(near(at(shot, 140, 140), kRed));
    EXPECT_TRUE(near(at(shot, 160, 160), kBlack));
    EXPECT_TRUE(near(at(shot, 110, 140), kBlack));
    EXPECT_TRUE(near(at(shot, 110, 110), kGreen));
    EXPECT_TRUE(near(at(shot, 90, 90), kBlack));
}

TEST_F(GLPixelTest, StencilClipsInsideOutsideAndNested) {
    for (bool inverted : {false, true}) {
        renderer_->beginFrame();
        maskTo(renderer_, Rect(100, 100, 100, 100), inverted);
        fillRect(renderer_, Rect(0, 0, 400, 400), kRed);
        renderer_->popStencil();
        fillRect(renderer_, Rect(500, 0, 10, 10), kGreen);  // after the pop nothing clips
        engine::Image shot = readFrame(renderer_);
        SCOPED_TRACE(inverted ? "inverted" : "normal");
        EXPECT_TRUE(near(at(shot, 150, 150), inverted ? kBlack : kRed));
        EXPECT_TRUE(near(at(shot, 50, 50), inverted ? kRed : kBlack));
        EXPECT_TRUE(near(at(shot, 505, 5), kGreen));
    }

    // Two levels: only where both masks are.
    renderer_->beginFrame();
    maskTo(renderer_, Rect(100, 100, 100, 100));
    maskTo(renderer_, Rect(150, 150, 100, 100));
    fillRect(renderer_, Rect(0, 0, 400, 400), kRed);
    renderer_->popStencil();
    fillRect(renderer_, Rect(110, 110, 10, 10), kGreen);  // back to the outer level only
    renderer_->popStencil();
    engine::Image shot = readFrame(renderer_);
    EXPECT_TRUE(near(at(shot, 175, 175), kRed));
    EXPECT_TRUE(near(at(shot, 125, 125), kBlack));
    EXPECT_TRUE(near(at(shot, 225, 225), kBlack));
    EXPECT_TRUE(near(at(shot, 115, 115), kGreen));
}

// Clipped layers one after another, as a pizza's sauce and cheese: each level starts on clear bits, so one
// level's mask never lets the next level's content through, at the top or nested under another level.
TEST_F(GLPixelTest, EachClippingLevelStartsOnClearBits) {
    for (bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "nested" : "top");
        renderer_->beginFrame();
        if (nested) maskTo(renderer_, Rect(0, 0, 600, 400));
        maskTo(renderer_, Rect(100, 100, 100, 100));
        fillRect(renderer_, Rect(0, 0, 400, 400), kRed);
        renderer_->popStencil();
        maskTo(renderer_, Rect(300, 100, 50, 50));
        fillRect(renderer_, Rect(0, 0, 400, 400), kGreen);
        renderer_->popStencil();
        if (nested) renderer_->popStencil();
        engine::Image shot = readFrame(renderer_);
        EXPECT_TRUE(near(at(shot, 150, 150), kRed));
        EXPECT_TRUE(near(at(shot, 101, 101), kRed));
        EXPECT_TRUE(near(at(shot, 198, 198), kRed));
        EXPECT_TRUE(near(at(shot, 325, 125), kGreen));
        EXPECT_TRUE(near(at(shot, 250, 250), kBlack));
    }
}

TEST_F(GLPixelTest, StencilMaskLeavesOutPixelsAtOrBelowTheAlphaThreshold) {
    // Left half transparent, right half opaque: only the right half lets content through.
    engine::Image mask(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) mask.setPixel(x, y, Color4B(255, 255, 255, x < 10 ? 0 : 255));
    engine::Texture2D* texture = render_test::crispTexture(mask);
    renderer_->beginFrame();
    renderer_->beginStencilMask(0.5f);
    fillRect(renderer_, Rect(100, 100, 100, 100), Color4B::WHITE, texture);
    renderer_->endStencilMask(false);
    fillRect(renderer_, Rect(0, 0, 400, 400), kRed);
    renderer_->popStencil();
    engine::Image shot = readFrame(renderer_);
    EXPECT_TRUE(near(at(shot, 125, 150), kBlack));
    EXPECT_TRUE(near(at(shot, 175, 150), kRed));
}

TEST_F(GLPixelTest, RenderTargetTextureIsUprightLikeALoadedPicture) {
    engine::RefPtr<engine::RenderTarget> target(renderer_->createRenderTarget(40, 40, Size(40, 40)));
    ASSERT_TRUE(target);
    engine::RefPtr<engine::Node> picture(quadrantSprite(Vec2(20, 20)));
    picture->setScale(2);

    renderer_->beginFrame();
    renderer_->pushScissor(Rect(0, 0, 1, 1));  // suspended while the target is pushed
    renderer_->pushRenderTarget(target);
    renderer_->clear(Color4F(0, 0, 0, 0));
    picture->visit(renderer_, engine::AffineTransform::IDENTITY, 0);
    engine::Image inside;
    EXPECT_TRUE(renderer_->readPixels(inside));
    renderer_->popRenderTarget();
    renderer_->popScissor();
    renderer_->endFrame();
    ASSERT_EQ(inside.getWidth(), 40);
    EXPECT_TRUE(near(inside.getPixel(5, 5), kRed));  // row 0 is the top
    EXPECT_TRUE(near(inside.getPixel(35, 35), kYellow));

    engine::RefPtr<engine::Node> root(engine::Node::create());
    engine::Sprite* shown = engine::Sprite::createWithTexture(target->getTexture());
    shown->setPosition(600, 400);  // covers 580..620 x 380..420
    root->addChild(shown);
    engine::Image shot = render(root);
    EXPECT_TRUE(near(at(shot, 585, 415), kRed));
    EXPECT_TRUE(near(at(shot, 615, 415), kGreen));
    EXPECT_TRUE(near(at(shot, 585, 385), kBlue));
}

// A renderer lets the driver drop its shader compiler's tables once its program is built: one made later on
// the same context (as after a lost one) still builds its program and draws.
TEST_F(GLPixelTest, ARendererMadeAfterTheCompilerWasLetGoStillDraws) {
    engine::TextureDevice* device = engine::Texture2D::getDevice();
    {
        engine::GLRenderer again;
        ASSERT_TRUE(again.isReady());
        again.setViewSize(Size(1366, 768), 1366, 768);
        engine::RefPtr<engine::Node> root(engine::Node::create());
        root->addChild(quadrantSprite(Vec2(100, 100)));
        engine::Image shot;
        again.setClearColor(Color4F(0, 0, 0, 1));
        again.requestScreenshot([&](const engine::Image& image) { shot = image; });
        again.drawScene(root);
        EXPECT_TRUE(near(at(shot, 95, 105), kRed));
        EXPECT_TRUE(near(at(shot, 105, 95), kYellow));
    }
    engine::Texture2D::setDevice(device);
}

TEST_F(GLPixelTest, DriverNamesAreReported) {
    EXPECT_FALSE(renderer_->getGpuVendor().empty());
    EXPECT_FALSE(renderer_->getGpuRenderer().empty());
}

}  // namespace
