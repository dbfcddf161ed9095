#pragma once
// The one engine mouse listener behind hovering and the software cursor. Installed once at launch (right
// after the content scale factor is set), it serves every scene for the rest of the run at fixed priority 1.
// On each pointer move it finds the hover target under the pointer (MouseHoverEventTarget: the newest
// qualifying one wins, and while two or more listeners live only targets inside the newest listener count),
// grows it and snaps the previous one back, then tells every listener (MouseHoverEventListener) newest
// first. Right clicks and wheel turns go to every listener as well. Presses are not handled here: they reach
// widgets as touches.
#include "engine/base/Geometry.h"

namespace engine {
class EventMouse;
}

class MouseHoverDispatcher {
public:
    // How much a hovered target grows, and over how long.
    static constexpr float HOVER_SCALE = 1.05f;
    static constexpr float HOVER_SECONDS = 0.15f;

    // Creates the engine mouse listener on the first call; later calls do nothing (a fresh engine event
    // dispatcher, as after a test's reset, gets a fresh listener).
    static void install();

    // The pointer moved: picks the hovered target and notifies the listeners.
    static void onMouseMoved(engine::EventMouse* event);
    // The same with the pointer at a world point (origin bottom-left of the visible area).
    static void onPointerAt(const engine::Vec2& point);
    // A button came up: a right button (number 1) sends onRightClick to every listener.
    static void onMouseReleased(engine::EventMouse* event);
    // A wheel turn: onMouseScroll with the vertical amount to every listener.
    static void onMouseScrolled(engine::EventMouse* event);
};
