/*
 * Makes a clipping node whose stencil is the window's own nine-slice picture, shrunk by the border
 * on every side.
 */
#include "ui/WindowShapeClip.h"

#include <algorithm>

#include "engine/scene/ClippingNode.h"
#include "engine/ui/Scale9Sprite.h"

namespace WindowShapeClip {

namespace {
// The window's soft rim counts as outside: only pixels this opaque keep a child's.
constexpr float kSolidAlpha = 0.5f;
}  // namespace

engine::ClippingNode* create(const engine::Size& size, const std::string& windowFrame, float border) {
    engine::ui::Scale9Sprite* shape = engine::ui::Scale9Sprite::createWithSpriteFrameName(windowFrame);
    if (!shape) return nullptr;
    shape->setAnchorPoint(engine::Vec2::ZERO);
    // A 200 x 100 window with border 3 gives a 194 x 94 shape placed at (3, 3). A window smaller
    // than two borders gets size 0, not a negative one.
    shape->setContentSize(
        engine::Size(std::max(0.0f, size.width - 2 * border), std::max(0.0f, size.height - 2 * border)));
    shape->setPosition(engine::Vec2(border, border));
    engine::ClippingNode* clip = engine::ClippingNode::create(shape);
    if (!clip) return nullptr;
    clip->setAlphaThreshold(kSolidAlpha);
    clip->setCascadeOpacityEnabled(true);
    return clip;
}

}  // namespace WindowShapeClip
