/*
 * Keeps a touch's start, previous and current points in step, in view and world space alike.
 */
#include "engine/events/Touch.h"

namespace engine {

Touch* Touch::create() { return createAndInit<Touch>(); }

void Touch::setTouchInfo(int id, const Vec2& viewPoint, const Vec2& worldPoint) {
    id_ = id;
    if (!started_) {
        started_ = true;
        startLocation_ = previousLocation_ = worldPoint;
        startViewLocation_ = previousViewLocation_ = viewPoint;
    } else {
        // Saved before the current points are overwritten below; otherwise getDelta() would come
        // out as zero.
        previousLocation_ = location_;
        previousViewLocation_ = viewLocation_;
    }
    location_ = worldPoint;
    viewLocation_ = viewPoint;
}

}  // namespace engine
