/*
 * Answers layout and input questions from the Director's current window size, and draws the
 * running scene into a texture. Nothing is cached between calls, so a resized window counts from
 * the next call on.
 */
#include "core/ScreenHelpers.h"

#include <cmath>

#include "core/CursorFreeDrawing.h"

#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"

float getAspectScale() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Avoids dividing by a zero height; 0.75 is the value for a ratio of 2.1.
    if (win.height <= 0) return 0.75f;
    // At 16:9 the ratio is 0.322 below 2.1, which takes off about 0.105 and gives roughly 0.645.
    // The result is not clamped.
    return 0.75f - (2.1f - win.width / win.height) * 0.25f / 0.7666665f;
}

bool hasSafeAreaInsets() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) return false;
    const engine::Rect safe = view->getSafeAreaRect();
    // Compares just the left and right edges, so an inset at the top or bottom alone gives false.
    return safe.getMinX() > 0.1f || safe.getMaxX() < director->getWinSize().width - 0.1f;
}

namespace screen_helpers_detail {

// The engine does not report the display's density; desktop screens are taken at the common 96 dots.
constexpr float kScreenDpi = 96.0f;
// Pixels of window width per pixel of drag threshold.
constexpr float kDragThresholdDivisor = 106.0f;

}  // namespace screen_helpers_detail

bool isLargeScreen() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    return isLargeScreenSize(window.width, window.height, screen_helpers_detail::kScreenDpi);
}

bool isLargeScreenSize(float widthPixels, float heightPixels, float dpi) {
    if (dpi <= 0.0f) return false;
    // In single precision, so a diagonal that computes to 6.995 rounds up to 7.00.
    const float width = widthPixels / dpi;
    const float height = heightPixels / dpi;
    // A 480 x 320 screen at 96 dpi measures 5 by 3.33 inches, a diagonal of 6.01, and is not
    // large.
    const float diagonal = std::round(std::sqrt(width * width + height * height) * 100.0f) / 100.0f;
    return diagonal >= 7.0f;
}

float dragThreshold() {
    const float width = engine::Director::getInstance()->getWinSizeInPixels().width;
    // A window 1060 pixels wide gives a threshold of 10 pixels.
    return width / screen_helpers_detail::kDragThresholdDivisor;
}

engine::RenderTexture* takeScreenshot() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    if (!scene) return nullptr;
    const engine::Size size = director->getWinSize();
    engine::RenderTexture* picture =
        engine::RenderTexture::create(int(size.width), int(size.height), engine::RenderTexture::PixelFormat::RGBA8888,
                                      engine::RenderTexture::DepthStencilFormat::DEPTH24_STENCIL8);
    if (!picture) return nullptr;
    // Falls back to the current renderer when the director has none. With neither, the caller
    // still gets a picture, holding just the clear colour.
    engine::Renderer* renderer = director->getRenderer() ? director->getRenderer() : engine::Renderer::getCurrent();
    picture->beginWithClear(0, 0, 0, 0, 1.0f);
    if (renderer) drawWithoutCursor(renderer, scene, engine::AffineTransform::IDENTITY);
    // Ending the picture draws what was deferred and flushes the renderer.
    picture->end();
    return picture;
}

// The empty body lets callers hand over a photo without testing the platform first.
void shareImage(const engine::Image&, const std::string&, const std::string&, const engine::Vec2&) {}
