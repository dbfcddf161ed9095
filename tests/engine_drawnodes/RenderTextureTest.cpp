// Render textures: drawing into an off-screen picture, copying a frame into it, reading it back, showing it and
// saving it.
#include <stdlib.h>

#include <filesystem>

#include "DrawNodesSupport.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/FileUtils.h"

namespace {

using namespace drawnodes_test;
using engine::RenderTexture;

class RenderTextureGLTest : public DrawNodeGLTest {
protected:
    RenderTexture* makeTexture(int w, int h) {
        RenderTexture* rt = RenderTexture::create(w, h, RenderTexture::PixelFormat::RGBA8888,
                                                  RenderTexture::DepthStencilFormat::DEPTH24_STENCIL8);
        EXPECT_NE(rt, nullptr);
        return rt;
    }
    // Draws `node` (at the world's origin) into `rt` over transparent black.
    void capture(RenderTexture* rt, engine::Node* node) {
        rt->beginWithClear(0, 0, 0, 0);
        node->visit(renderer_, engine::AffineTransform::IDENTITY, 0);
        rt->end();
    }
    // The picture's pixel at a point of its world rectangle (y up).
    static Color4B pictureAt(const engine::Image& image, int x, int y) {
        return image.getPixel(x, image.getHeight() - 1 - y);
    }
};

TEST_F(RenderTextureGLTest, SpriteDrawnInIsReadBackUprightOverTransparency) {
    expectNoLeaks();
    RenderTexture* rt = makeTexture(100, 80);
    engine::RefPtr<engine::Node> red(solidSprite(20, 20, kRed, Vec2(25, 60)));  // covers 15..35 x 50..70
    capture(rt, red);

    engine::Image picture;
    ASSERT_TRUE(rt->readImage(picture));
    ASSERT_EQ(picture.getWidth(), 100);
    ASSERT_EQ(picture.getHeight(), 80);
    EXPECT_TRUE(near(pictureAt(picture, 25, 60), kRed));
    EXPECT_TRUE(near(pictureAt(picture, 25, 40), Color4B(0, 0, 0, 0)));
    EXPECT_TRUE(near(picture.getPixel(25, 79 - 60), kRed));  // row 0 is the top

    // newImage(false) gives the rows bottom-up.
    std::unique_ptr<engine::Image> bottomUp = rt->newImage(false);
    ASSERT_TRUE(bottomUp);
    EXPECT_TRUE(near(bottomUp->getPixel(25, 60), kRed));

    // A clear outside begin/end fills the whole picture.
    rt->clear(0, 1, 0, 1);
    ASSERT_TRUE(rt->readImage(picture));
    EXPECT_TRUE(near(pictureAt(picture, 25, 60), kGreen));
    EXPECT_TRUE(near(pictureAt(picture, 90, 5), kGreen));
}

TEST_F(RenderTextureGLTest, ClippingNodesClipInsideThePicture) {
    RenderTexture* rt = makeTexture(200, 200);
    engine::RefPtr<engine::Node> root(engine::Node::create());
    auto* clip = engine::ClippingNode::create(solidSprite(50, 50, kWhite, Vec2(100, 100)));  // 75..125
    clip->addChild(solidSprite(200, 200, kRed, Vec2(100, 100)));
    root->addChild(clip);

    // Drawn inside a window frame whose own clipping is active: the picture has its own stencil.
    renderer_->beginFrame();
    renderer_->beginStencilMask(-1);
    renderer_->endStencilMask(false);  // an empty mask: nothing on the window would show
    capture(rt, root);
    renderer_->popStencil();
    renderer_->endFrame();

    engine::Image picture;
    ASSERT_TRUE(rt->readImage(picture));
    EXPECT_TRUE(near(pictureAt(picture, 100, 100), kRed));
    EXPECT_TRUE(near(pictureAt(picture, 80, 120), kRed));
    EXPECT_TRUE(near(pictureAt(picture, 60, 100), Color4B(0, 0, 0, 0)));
    EXPECT_TRUE(near(pictureAt(picture, 150, 150), Color4B(0, 0, 0, 0)));
}

TEST_F(RenderTextureGLTest, ShowsItsPictureCentredOnItsPositionThroughItsSprite) {
    RenderTexture* rt = makeTexture(40, 40);
    engine::RefPtr<engine::Node> picture(engine::Node::create());
    picture->addChild(solidSprite(20, 40, kRed, Vec2(10, 20)));   // left half red
    picture->addChild(solidSprite(20, 40, kBlue, Vec2(30, 20)));  // right half blue
    capture(rt, picture);

    engine::RefPtr<engine::Node> root(engine::Node::create());
    rt->setPosition(600, 400);  // shows over 580..620 x 380..420
    root->addChild(rt);
    engine::Image shot = render(root);
    EXPECT_TRUE(near(at(shot, 585, 400), kRed));
    EXPECT_TRUE(near(at(shot, 615, 400), kBlue));
    EXPECT_TRUE(near(at(shot, 625, 400), kBlack));

    // Dimming the backdrop goes through the sprite.
    rt->getSprite()->setColor(engine::Color3B(128, 128, 128));
    shot = render(root);
    EXPECT_TRUE(near(at(shot, 585, 400), Color4B(128, 0, 0, 255)));
}

// A copy of a frame is the frame as the window showed it, the right way up and scaled to the picture, its top
// and bottom rows included (the window's size is read back a band of rows at a time); it is taken of that one
// frame only, so the frames after it leave it alone.
TEST_F(RenderTextureGLTest, CopiesTheNextFrameUprightAndNoOther) {
    engine::RefPtr<engine::Node> frame(engine::Node::create());
    frame->addChild(solidSprite(40, 20, kRed, Vec2(600, 410)));   // the top half of 580..620 x 380..420
    frame->addChild(solidSprite(40, 20, kBlue, Vec2(600, 390)));  // the bottom half
    frame->addChild(solidSprite(100, 8, kRed, Vec2(50, 764)));    // the window's top rows
    frame->addChild(solidSprite(100, 8, kBlue, Vec2(50, 4)));     // its bottom rows
    engine::RefPtr<engine::Node> later(solidSprite(200, 200, kGreen, Vec2(600, 400)));
    struct Case {
        int shrink;  // the view's size, or half of it
        RenderTexture::DepthStencilFormat depthStencil;
    };
    for (const Case& c : {Case{1, RenderTexture::DepthStencilFormat::NONE},
                          Case{2, RenderTexture::DepthStencilFormat::DEPTH24_STENCIL8}}) {
        const int shrink = c.shrink;
        SCOPED_TRACE(shrink);
        RenderTexture* rt =
            RenderTexture::create(1366 / shrink, 768 / shrink, RenderTexture::PixelFormat::RGBA8888, c.depthStencil);
        ASSERT_NE(rt, nullptr);
        rt->copyNextFrame();
        render(frame);
        render(later);
        engine::Image picture;
        ASSERT_TRUE(rt->readImage(picture));
        EXPECT_TRUE(near(pictureAt(picture, 600 / shrink, 415 / shrink), kRed));
        EXPECT_TRUE(near(pictureAt(picture, 600 / shrink, 385 / shrink), kBlue));
        EXPECT_TRUE(near(pictureAt(picture, 700 / shrink, 400 / shrink), kBlack));  // the frame's clear colour
        EXPECT_TRUE(near(pictureAt(picture, 50 / shrink, 764 / shrink), kRed));
        EXPECT_TRUE(near(pictureAt(picture, 50 / shrink, 4 / shrink), kBlue));
        EXPECT_TRUE(near(pictureAt(picture, 150 / shrink, 764 / shrink), kBlack));
    }
}

TEST_F(RenderTextureGLTest, SavesAPngInTheWritableFolderAndRefusesOtherPlaces) {
    char pattern[] = "/tmp/fornalia-rt-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = std::filesystem::path(pattern) / "home";
    std::filesystem::create_directories(folder);
    engine::FileUtils::getInstance()->setWritablePath(folder.string() + "/");

    RenderTexture* rt = makeTexture(30, 30);
    engine::RefPtr<engine::Node> red(solidSprite(30, 30, kRed, Vec2(15, 15)));
    capture(rt, red);

    EXPECT_TRUE(rt->saveToFile("snapshot.png"));
    engine::Image saved;
    ASSERT_TRUE(saved.initWithImageFile((folder / "snapshot.png").string()));
    EXPECT_EQ(saved.getWidth(), 30);
    EXPECT_TRUE(near(saved.getPixel(15, 15), kRed));
    EXPECT_FALSE(std::filesystem::exists(folder / "snapshot.png.part"));

    for (const char* name : {"", "../escape.png", "sub/inside.png", "/tmp/absolute.png", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(rt->saveToFile(name));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escape.png"));
    std::filesystem::remove_all(pattern);
}

}  // namespace
