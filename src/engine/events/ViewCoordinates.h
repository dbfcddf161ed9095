#pragma once
// The two coordinate systems of pointer input. The window reports "view" points: x to the right and y down
// from the top-left corner of the visible area. The scene graph works in "world" points: y up from the
// bottom-left. Every conversion between the two goes through these functions so the window and the test
// harness agree to the pixel.
#include "engine/base/Geometry.h"

namespace engine {

// Window point (y down) -> world point (y up), for a visible area of the given size.
inline Vec2 viewToWorld(const Vec2& viewPoint, const Size& visibleSize) {
    return Vec2(viewPoint.x, visibleSize.height - viewPoint.y);
}

// World point (y up) -> window point (y down).
inline Vec2 worldToView(const Vec2& worldPoint, const Size& visibleSize) {
    return Vec2(worldPoint.x, visibleSize.height - worldPoint.y);
}

}  // namespace engine
