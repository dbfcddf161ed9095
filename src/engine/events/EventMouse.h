#pragma once
// A mouse button, pointer move or wheel event. Positions come in two forms: the cursor/location in world points
// (y up from the bottom), and the location in view, whose y is the negative distance from the top of the window
// (so visible height + in-view y is the world y, which is how the hover code reads it).
// Wheel amounts: scroll y is positive when the wheel rolls towards the player (lists move on to later rows).
#include "engine/base/Geometry.h"
#include "engine/events/Event.h"

namespace engine {

class EventMouse : public Event {
public:
    enum class MouseEventType { MOUSE_NONE, MOUSE_DOWN, MOUSE_UP, MOUSE_MOVE, MOUSE_SCROLL };
    // The right button is button number 1, as the hover code expects.
    enum class MouseButton { BUTTON_UNSET = -1, BUTTON_LEFT = 0, BUTTON_RIGHT = 1, BUTTON_MIDDLE = 2 };

    explicit EventMouse(MouseEventType mouseEventType) : Event(Type::MOUSE), mouseEventType_(mouseEventType) {}

    MouseEventType getMouseEventType() const { return mouseEventType_; }

    // Sets the pointer position from a window point (y down) and the world point it maps to.
    void setPosition(const Vec2& viewPoint, const Vec2& worldPoint) {
        viewPoint_ = viewPoint;
        worldPoint_ = worldPoint;
    }
    float getCursorX() const { return worldPoint_.x; }
    float getCursorY() const { return worldPoint_.y; }
    Vec2 getLocation() const { return worldPoint_; }
    Vec2 getLocationInView() const { return Vec2(viewPoint_.x, -viewPoint_.y); }

    void setMouseButton(MouseButton button) { mouseButton_ = button; }
    MouseButton getMouseButton() const { return mouseButton_; }

    void setScrollData(float scrollX, float scrollY) {
        scrollX_ = scrollX;
        scrollY_ = scrollY;
    }
    float getScrollX() const { return scrollX_; }
    float getScrollY() const { return scrollY_; }

private:
    MouseEventType mouseEventType_;
    MouseButton mouseButton_ = MouseButton::BUTTON_UNSET;
    Vec2 viewPoint_, worldPoint_;
    float scrollX_ = 0, scrollY_ = 0;
};

}  // namespace engine
