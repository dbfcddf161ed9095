#pragma once
// A scene or popup that hears the pointer: hovering over a target, pointer moves, wheel turns and right
// clicks. Scenes and popups inherit it as an extra base to drive their software cursor (an arrow that turns
// into a hand over buttons). Constructing one registers it with the hover dispatcher at the front of the
// list (the newest listener hears first and owns the hoverable buttons while it is open); destroying it
// unregisters it. Every operation does nothing unless overridden.
#include "core/SelfRegistering.h"

class MouseHoverEventListener : public SelfRegistering<MouseHoverEventListener> {
public:
    // The pointer is over a hover target; sent on every move while it is.
    virtual void onHoverStart() {}
    // The pointer has just left the last hover target (once per leaving).
    virtual void onHoverEnd() {}
    // A wheel turn: the vertical amount, positive when the wheel rolls towards the player.
    virtual void onMouseScroll(float scrollY) {}
    // Every pointer move: the position in world points, origin at the bottom-left of the visible area.
    virtual void onMouseMove(float x, float y) {}
    virtual void onRightClick() {}

protected:
    MouseHoverEventListener() = default;
    MouseHoverEventListener(const MouseHoverEventListener&) = default;
    MouseHoverEventListener& operator=(const MouseHoverEventListener&) = default;
};
