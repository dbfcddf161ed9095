/*
 * Draws a scroll view's position indicator as a capsule and fades it out when scrolling stops. The
 * bar's rectangle is not stored: each draw works it out again from the view's size and content
 * rectangle, so it follows the content without being told. Only the overshoot past an edge is
 * handed in, through onScrolled, and it shortens the bar. Visibility is a countdown that scrolling
 * and touches refill and step drains, and applyOpacity turns it into the node's opacity.
 */
#include "engine/ui/ScrollViewBar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

namespace scroll_bar_detail {
constexpr int CAP_SEGMENTS = 8;
constexpr float PI = 3.14159265358979323846f;
}  // namespace scroll_bar_detail

ScrollViewBar* ScrollViewBar::create(ScrollView* parent, Orientation orientation) {
    return createAndInit<ScrollViewBar>(parent, orientation);
}

bool ScrollViewBar::init(ScrollView* parent, Orientation orientation) {
    if (!Node::init() || !parent) return false;
    view_ = parent;
    orientation_ = orientation;
    setColor(Color3B(52, 65, 87));
    setCascadeOpacityEnabled(false);
    applyOpacity();
    return true;
}

void ScrollViewBar::setAutoHideEnabled(bool enabled) {
    autoHideEnabled_ = enabled;
    applyOpacity();
}

void ScrollViewBar::setBarOpacity(uint8_t opacity) {
    barOpacity_ = opacity;
    applyOpacity();
}

// Without auto-hide, or during a touch, the bar has its full opacity. Otherwise opacity falls
// linearly with the time left: a bar opacity of 102 with 0.1 s left of 0.2 s gives 51. A hide time
// of zero gives a share of 0, which also avoids the division.
void ScrollViewBar::applyOpacity() {
    if (!autoHideEnabled_ || touching_) {
        setOpacity(barOpacity_);
        return;
    }
    const float share = autoHideTime_ > 0 ? std::clamp(autoHideRemaining_ / autoHideTime_, 0.0f, 1.0f) : 0.0f;
    setOpacity(static_cast<uint8_t>(std::lround(barOpacity_ * share)));
}

void ScrollViewBar::show() {
    autoHideRemaining_ = autoHideTime_;
    applyOpacity();
}

// The overshoot is kept until the next call, so a call with zero is what gives the bar its normal
// length back.
void ScrollViewBar::onScrolled(const Vec2& outOfBoundary) {
    outOfBoundary_ = outOfBoundary;
    show();
}

void ScrollViewBar::onTouchBegan() {
    touching_ = true;
    show();
}

void ScrollViewBar::onTouchEnded() {
    touching_ = false;
    show();
}

// The countdown stands still during a touch. The step that reaches 0 still applies the opacity,
// leaving the bar fully transparent before later calls return early.
void ScrollViewBar::step(float dt) {
    if (!autoHideEnabled_ || touching_ || autoHideRemaining_ <= 0) return;
    autoHideRemaining_ = std::max(0.0f, autoHideRemaining_ - dt);
    applyOpacity();
}

Rect ScrollViewBar::computeBarRect() const {
    const Size view = view_->getContentSize();
    const Size inner = view_->getInnerContainerSize();
    const Rect content = view_->getInnerContainerRect();
    if (orientation_ == Orientation::VERTICAL) {
        const float range = inner.height - view.height;
        // Content that exceeds the view by half a point or less gets an empty rectangle, which
        // draw skips.
        if (range <= 0.5f) return Rect();
        float track = view.height - 2 * positionFromCorner_.y;
        float trackStart = positionFromCorner_.y;
        if (track <= width_) {
            track = view.height;
            trackStart = 0;
        }
        // With a view height of 400, content of 1000 and a corner inset of 20, the track is 360
        // and the bar 144 long. Its top edge then runs from 380 at the start of the content down
        // to 164 at its end, where the bar's bottom rests at 20.
        float length = track * view.height / inner.height - std::fabs(outOfBoundary_.y);
        length = std::clamp(length, width_, track);
        // 0 with the top of the content in view, 1 with its bottom.
        const float f = std::clamp((content.getMaxY() - view.height) / range, 0.0f, 1.0f);
        const float top = trackStart + track - f * (track - length);
        return Rect(view.width - positionFromCorner_.x - width_ / 2, top - length, width_, length);
    }
    const float range = inner.width - view.width;
    if (range <= 0.5f) return Rect();
    float track = view.width - 2 * positionFromCorner_.x;
    float trackStart = positionFromCorner_.x;
    if (track <= width_) {
        track = view.width;
        trackStart = 0;
    }
    float length = track * view.width / inner.width - std::fabs(outOfBoundary_.x);
    length = std::clamp(length, width_, track);
    // The container's x goes from 0 to -range as the view scrolls right, hence the negation.
    const float f = std::clamp(-content.getMinX() / range, 0.0f, 1.0f);
    const float left = trackStart + f * (track - length);
    return Rect(left, positionFromCorner_.y - width_ / 2, length, width_);
}

void ScrollViewBar::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (!renderer || displayedOpacity_ == 0) return;
    const Rect bar = computeBarRect();
    if (bar.size.width <= 0 || bar.size.height <= 0) return;

    // A capsule: two half circles joined along the bar, drawn as a fan around the centre.
    const bool vertical = orientation_ == Orientation::VERTICAL;
    const float r = (vertical ? bar.size.width : bar.size.height) / 2;
    const Vec2 centre(bar.getMidX(), bar.getMidY());
    const float half = std::max(0.0f, (vertical ? bar.size.height : bar.size.width) / 2 - r);
    const Vec2 axis = vertical ? Vec2(0, 1) : Vec2(1, 0);
    const Color4B color = premultipliedColor(displayedColor_, displayedOpacity_);

    std::vector<Vertex> vertices;
    vertices.push_back({transform.apply(centre), Vec2(0.5f, 0.5f), color});
    // The starting angle makes the first half circle face the positive end of the axis. The second
    // continues from where it stopped, so the rim points run once round the outline in order, as
    // the fan needs.
    const float base = vertical ? 0.0f : -scroll_bar_detail::PI / 2;
    for (int end = 0; end < 2; ++end) {
        const Vec2 capCentre = centre + axis * (end == 0 ? half : -half);
        for (int i = 0; i <= scroll_bar_detail::CAP_SEGMENTS; ++i) {
            const float a = base + scroll_bar_detail::PI * (end + float(i) / scroll_bar_detail::CAP_SEGMENTS);
            const Vec2 p = capCentre + Vec2(std::cos(a), std::sin(a)) * r;
            vertices.push_back({transform.apply(p), Vec2(0.5f, 0.5f), color});
        }
    }
    std::vector<uint32_t> indices;
    const auto rim = static_cast<uint32_t>(vertices.size() - 1);
    for (uint32_t i = 1; i <= rim; ++i) {
        indices.push_back(0);
        indices.push_back(i);
        // The last triangle returns to rim point 1, not to the centre at index 0, and so closes
        // the outline.
        indices.push_back(i == rim ? 1 : i + 1);
    }
    renderer->drawTriangles(nullptr, BlendFunc::ALPHA_PREMULTIPLIED, vertices.data(), vertices.size(), indices.data(),
                            indices.size());
}

}  // namespace engine::ui
