/*
 * Draws a container with an optional colour fill and optional clipping around the normal widget
 * visit. Colours, opacity and direction live in the layout's own fields, and updateBackground
 * copies them with the current size into whichever fill layer exists. Settings can therefore be
 * made in any order, before or after the fill type is chosen.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/LayerGradient.h"

namespace engine::ui {

namespace layout_detail {
// Behind every child: the game's own negative z-orders stay in front of the fill.
constexpr int BACKGROUND_Z = -1000;
}  // namespace layout_detail

Layout::Layout() = default;

Layout::~Layout() = default;

Layout* Layout::create() { return createAndInit<Layout>(); }

bool Layout::init() {
    if (!Widget::init()) return false;
    ignoreContentAdaptWithSize(false);
    setContentSize(Size::ZERO);
    setAnchorPoint(Vec2::ZERO);
    return true;
}

Rect Layout::getWorldRect() const { return getNodeToWorldTransform().applyRect(Rect(Vec2::ZERO, contentSize_)); }

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!visible_) return;
    if (!clippingEnabled_ || !renderer) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // Built from the transform handed down in this visit, and used for the scissor alone; the base
    // visit receives the parent's transform unchanged. An unscaled 200x80 layout whose corner
    // lands at (100, 50) clips to that corner and size.
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    renderer->pushScissor(world.applyRect(Rect(Vec2::ZERO, contentSize_)));
    Widget::visit(renderer, parentTransform, parentFlags);
    // Must match the push above, or the clip would stay in force for whatever is drawn next.
    renderer->popScissor();
}

// --- background ------------------------------------------------------------------------------------------

void Layout::setBackGroundColorType(BackGroundColorType type) {
    // Choosing the same type again keeps the existing layer.
    if (colorType_ == type) return;
    colorType_ = type;
    // Both old layers go before a new one is made, so at most one fill exists; NONE leaves
    // neither.
    if (colorRender_) {
        removeProtectedChild(colorRender_);
        colorRender_ = nullptr;
    }
    if (gradientRender_) {
        removeProtectedChild(gradientRender_);
        gradientRender_ = nullptr;
    }
    if (type == BackGroundColorType::SOLID) {
        colorRender_ = LayerColor::create();
        addProtectedChild(colorRender_, layout_detail::BACKGROUND_Z);
    } else if (type == BackGroundColorType::GRADIENT) {
        gradientRender_ = LayerGradient::create();
        addProtectedChild(gradientRender_, layout_detail::BACKGROUND_Z);
    }
    // A new layer knows nothing of colours set earlier, so they are copied in now.
    updateBackground();
}

// Affects the SOLID fill; under a gradient the colour is stored and shows after a switch to SOLID.
void Layout::setBackGroundColor(const Color3B& color) {
    color_ = color;
    updateBackground();
}

void Layout::setBackGroundColor(const Color3B& startColor, const Color3B& endColor) {
    startColor_ = startColor;
    endColor_ = endColor;
    updateBackground();
}

void Layout::setBackGroundColorOpacity(uint8_t opacity) {
    colorOpacity_ = opacity;
    updateBackground();
}

void Layout::setBackGroundColorVector(const Vec2& vector) {
    colorVector_ = vector;
    updateBackground();
}

void Layout::onSizeChanged() {
    Widget::onSizeChanged();
    updateBackground();
}

// Does nothing while there is no fill layer, so setters and size changes may call it at any time.
// Opacity is shared by both fill types.
void Layout::updateBackground() {
    if (colorRender_) {
        colorRender_->setContentSize(contentSize_);
        colorRender_->setColor(color_);
        colorRender_->setOpacity(colorOpacity_);
    }
    if (gradientRender_) {
        gradientRender_->setContentSize(contentSize_);
        gradientRender_->setStartColor(startColor_);
        gradientRender_->setEndColor(endColor_);
        gradientRender_->setOpacity(colorOpacity_);
        gradientRender_->setVector(colorVector_);
    }
}

}  // namespace engine::ui
