#pragma once
// Shared pieces of the renderer tests: small test pictures, and a fixture that draws into one hidden
// OpenGL window kept for the whole test program and reads the frame back.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Color.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "engine/testing/HarnessTest.h"

namespace render_test {

// A w x h picture filled with one colour.
inline engine::Image solidImage(int w, int h, const engine::Color4B& color) {
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, color);
    return image;
}

// A 20x20 picture in four colours: red top-left, green top-right, blue bottom-left, yellow bottom-right.
inline engine::Image quadrantImage() {
    engine::Image image(20, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            bool right = x >= 10, bottom = y >= 10;
            engine::Color4B c = !bottom ? (right ? engine::Color4B::GREEN : engine::Color4B::RED)
                                        : (right ? engine::Color4B::YELLOW : engine::Color4B::BLUE);
            image.setPixel(x, y, c);
        }
    return image;
}

inline engine::Texture2D* crispTexture(const engine::Image& image) {
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image);
    texture->setAliasTexParameters();
    return texture;
}

// Colours compare with a small tolerance (filtering and blending round).
inline ::testing::AssertionResult near(const engine::Color4B& actual, const engine::Color4B& expected,
                                       int tolerance = 3) {
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << "," << int(actual.a)
               << ") want (" << int(expected.r) << "," << int(expected.g) << "," << int(expected.b) << ","
               << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}

// Draws through the real OpenGL renderer of a hidden 1366x768 window. Skips when the machine has no
// OpenGL 3.3 (the build machine must have it: Mesa's llvmpipe).
class GLRenderTest : public engine::testing::HarnessTest {
protected:
    static void SetUpTestSuite() {
        static bool tried = false;
        if (tried) return;
        tried = true;
        setenv("FORNALIA_HEADLESS", "1", 0);
        // Kept for the whole program: one context, so textures from any test stay valid.
        view_ = engine::GLView::createWithScreenSize("render tests");
        if (view_) view_->retain();
    }

    void SetUp() override {
        HarnessTest::SetUp();
        if (!view_ || !view_->isDrawingPixels()) GTEST_SKIP() << "no OpenGL 3.3 context on this machine";
        renderer_ = view_->getRenderer();
        renderer_->setViewSize(engine::Size(1366, 768), 1366, 768);
    }

    // One frame of `root` over `clear`, read back (row 0 at the top).
    engine::Image render(engine::Node* root, const engine::Color4F& clear = engine::Color4F(0, 0, 0, 1)) {
        engine::Image shot;
        renderer_->setClearColor(clear);
        renderer_->requestScreenshot([&](const engine::Image& image) { shot = image; });
        renderer_->drawScene(root);
        return shot;
    }

    // The pixel at a world point (y up from the bottom of the window).
    static engine::Color4B at(const engine::Image& shot, int x, int y) {
        return shot.getPixel(x, shot.getHeight() - 1 - y);
    }

    static inline engine::GLView* view_ = nullptr;
    engine::Renderer* renderer_ = nullptr;
};

}  // namespace render_test
