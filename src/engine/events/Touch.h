#pragma once
// One finger (here: the left mouse button) on the screen, from press to release. The window's input code
// creates a Touch when the button goes down and updates it as the pointer moves; listeners read where it is,
// where it was on the previous update and where it started. World points have y up (scene space); "in view"
// points are window points with y down from the top.
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create();
    Touch() = default;
    bool init() { return true; }

    // Moves the touch. The first call also fixes the start point; later calls keep the previous point.
    void setTouchInfo(int id, const Vec2& viewPoint, const Vec2& worldPoint);

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previousLocation_; }
    Vec2 getStartLocation() const { return startLocation_; }
    // Movement since the previous update, in world points.
    Vec2 getDelta() const { return location_ - previousLocation_; }
    Vec2 getLocationInView() const { return viewLocation_; }
    Vec2 getPreviousLocationInView() const { return previousViewLocation_; }
    Vec2 getStartLocationInView() const { return startViewLocation_; }

private:
    int id_ = 0;
    bool started_ = false;
    Vec2 location_, previousLocation_, startLocation_;
    Vec2 viewLocation_, previousViewLocation_, startViewLocation_;
};

}  // namespace engine
