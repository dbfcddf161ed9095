#pragma once
// Shared pieces of the drawing-node tests: the hidden-window OpenGL fixture of the renderer tests, with the
// Director drawing through it too (render textures make their pictures with the Director's renderer), and
// small solid-colour sprites.
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine_render/RenderTestSupport.h"

namespace drawnodes_test {

using engine::Color4B;
using engine::Color4F;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using render_test::near;

inline const Color4B kBlack(0, 0, 0, 255);
inline const Color4B kRed(255, 0, 0, 255);
inline const Color4B kGreen(0, 255, 0, 255);
inline const Color4B kBlue(0, 0, 255, 255);
inline const Color4B kWhite(255, 255, 255, 255);

class DrawNodeGLTest : public render_test::GLRenderTest {
protected:
    void SetUp() override {
        GLRenderTest::SetUp();
        if (IsSkipped()) return;
        engine::Director::getInstance()->setRenderer(renderer_);
    }
};

// A crisp w x h sprite of one colour, centred on `position`.
inline engine::Sprite* solidSprite(int w, int h, const Color4B& color, const Vec2& position = Vec2()) {
    engine::Sprite* sprite =
        engine::Sprite::createWithTexture(render_test::crispTexture(render_test::solidImage(w, h, color)));
    sprite->setPosition(position);
    return sprite;
}

}  // namespace drawnodes_test
