/*
 * Finds one uniform scale and a centring offset that carry view points to window points, and
 * undoes them for input; window placement separately shrinks a wanted size and centres it with its
 * frame.
 */
#include "engine/events/ViewFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

ViewFit ViewFit::fit(const Size& viewSize, const Size& windowSize) {
    ViewFit fit;
    fit.viewSize_ = viewSize;
    // An empty view or window keeps scale 1 and a zero offset, so no division by zero happens.
    if (viewSize.width <= 0 || viewSize.height <= 0 || windowSize.width <= 0 || windowSize.height <= 0) return fit;
    // The smaller ratio wins, so neither side overflows: a 400x300 view in a 1000x600 window gets
    // min(2.5, 2) = 2, is shown at 800x600 and sits at offset (100, 0).
    fit.scale_ = std::min(windowSize.width / viewSize.width, windowSize.height / viewSize.height);
    const Size shown = fit.getShownSize();
    fit.offset_ = Vec2((windowSize.width - shown.width) / 2, (windowSize.height - shown.height) / 2);
    return fit;
}

Size ViewFit::largestWithin(const Size& wanted, const Size& area) {
    if (wanted.width <= 0 || wanted.height <= 0 || area.width <= 0 || area.height <= 0) return wanted;
    // The 1.0 stops enlargement: 1000x600 wanted in 500x400 scales by 0.5 to 500x300.
    const float scale = std::min({1.0f, area.width / wanted.width, area.height / wanted.height});
    return Size(std::floor(wanted.width * scale), std::floor(wanted.height * scale));
}

Rect ViewFit::placeWindow(const Size& wanted, const Rect& usable, const WindowFrame& frame) {
    const float frameWide = frame.left + frame.right, frameHigh = frame.top + frame.bottom;
    const Size size = largestWithin(wanted, Size(usable.size.width - frameWide, usable.size.height - frameHigh));
    const float x = usable.origin.x + frame.left + std::floor((usable.size.width - frameWide - size.width) / 2);
    const float y = usable.origin.y + frame.top + std::floor((usable.size.height - frameHigh - size.height) / 2);
    // When the frame leaves no room, the size comes back unshrunk and centring goes negative; the
    // max keeps the top-left corner inside the area.
    return Rect(std::max(usable.origin.x + frame.left, x), std::max(usable.origin.y + frame.top, y), size.width,
                size.height);
}

Vec2 ViewFit::windowToView(const Vec2& windowPoint) const {
    if (scale_ <= 0) return windowPoint;
    return Vec2((windowPoint.x - offset_.x) / scale_, (windowPoint.y - offset_.y) / scale_);
}

Vec2 ViewFit::viewToWindow(const Vec2& viewPoint) const {
    return Vec2(viewPoint.x * scale_ + offset_.x, viewPoint.y * scale_ + offset_.y);
}

}  // namespace engine
