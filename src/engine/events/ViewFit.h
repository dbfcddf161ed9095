#pragma once
// How the scene is shown in a window of another size: the scene keeps the size in points it was laid out at
// (the "view"), and is drawn scaled as large as the window allows at its own aspect, centred, with bars on the
// two sides that are left over. The window's input goes back through the same transform, so a click lands on
// what is drawn under it. GLView makes one at every resize; WindowInput and the test harness use it. A value.
#include "engine/base/Geometry.h"

namespace engine {

class ViewFit {
public:
    // Shows the view unchanged (the window is the view's size).
    ViewFit() = default;
    // The view of `viewSize` points fitted into a window of `windowSize` points.
    static ViewFit fit(const Size& viewSize, const Size& windowSize);
    // The largest size of `aspect`'s shape that is at most `wanted` and fits in `area` (a window that fits the
    // screen's usable area); whole points.
    static Size largestWithin(const Size& wanted, const Size& area);
    // The frame the desktop draws round a window, in points on each side.
    struct WindowFrame {
        float left = 0, top = 0, right = 0, bottom = 0;
    };
    // Where a window that would like to be `wanted` goes on a screen whose usable area is `usable` (y down): the
    // largest size of its shape whose frame fits the area, centred with its frame. The window's own area, frame
    // left out; whole points.
    static Rect placeWindow(const Size& wanted, const Rect& usable, const WindowFrame& frame);

    float getScale() const { return scale_; }
    // The top-left corner of the drawn view in the window, and its size, in window points.
    const Vec2& getOffset() const { return offset_; }
    Size getShownSize() const { return Size(viewSize_.width * scale_, viewSize_.height * scale_); }
    const Size& getViewSize() const { return viewSize_; }

    // Window point (y down) -> view point (y down), and back.
    Vec2 windowToView(const Vec2& windowPoint) const;
    Vec2 viewToWindow(const Vec2& viewPoint) const;

private:
    Size viewSize_;
    float scale_ = 1;
    Vec2 offset_;
};

}  // namespace engine
