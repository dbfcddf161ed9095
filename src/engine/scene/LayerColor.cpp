/*
 * Fills a rectangle using plain node state. The init overloads funnel into the one taking a size,
 * which splits the RGBA value into node colour and opacity. Drawing then reads the displayed
 * values, which already include what the parents cascade down, and sends one untextured quad to
 * the renderer.
 */
#include "engine/scene/LayerColor.h"

#include "engine/render/Renderer.h"
#include "engine/services/Director.h"

namespace engine {

LayerColor* LayerColor::create() { return createAndInit<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    return autoreleaseIfInit(new LayerColor(), [&](LayerColor* layer) { return layer->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return autoreleaseIfInit(new LayerColor(),
                             [&](LayerColor* layer) { return layer->initWithColor(color, width, height); });
}

bool LayerColor::init() { return initWithColor(Color4B::TRANSPARENT_BLACK); }

bool LayerColor::initWithColor(const Color4B& color) {
    const Size& win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // Must follow Layer::init, which sets the window size and would otherwise overwrite the
    // requested one.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, contentSize_.height)); }

void LayerColor::changeHeight(float height) { setContentSize(Size(contentSize_.width, height)); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
    // Displayed opacity is tested, so a layer under a fully faded cascading parent is skipped too.
    if (displayedOpacity_ == 0 || contentSize_.width <= 0 || contentSize_.height <= 0) return;
    Color4B color = premultipliedColor(displayedColor_, displayedOpacity_);
    const float w = contentSize_.width, h = contentSize_.height;
    // Corners run bottom-left, bottom-right, top-left, top-right, already transformed; the second
    // texture coordinate is 1 at the bottom.
    Vertex quad[4] = {{transform.apply(Vec2(0, 0)), Vec2(0, 1), color},
                      {transform.apply(Vec2(w, 0)), Vec2(1, 1), color},
                      {transform.apply(Vec2(0, h)), Vec2(0, 0), color},
                      {transform.apply(Vec2(w, h)), Vec2(1, 0), color}};
    renderer->drawQuad(nullptr, BlendFunc::ALPHA_PREMULTIPLIED, quad);
}

}  // namespace engine
