#pragma once
// Turns the window's raw input into engine events, so the real window and the test harness feed the game
// the same way. Points come in as window points (x right, y down from the window's top-left) and go back
// through the view's fit (ViewFit: the scene scaled into a window of another size) to view points, x right and
// y down from the top-left of the scene.
// The left mouse button is also the player's finger: pressing it begins touch 0, moving with it held moves
// the touch, releasing it ends the touch; every button, move and wheel turn is also sent as a mouse event
// (touch first, then mouse). Keys go out as keyboard events. Events are sent through the Director's
// dispatcher, with world points computed from the Director's visible size at the moment of the event.
// One instance per window, owned by whoever reads the window's input.
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventMouse.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/events/ViewFit.h"

namespace engine {

class EventDispatcher;

class WindowInput {
public:
    void mouseMove(const Vec2& windowPoint);
    void mouseDown(EventMouse::MouseButton button, const Vec2& windowPoint);
    void mouseUp(EventMouse::MouseButton button, const Vec2& windowPoint);
    // A wheel turn at the last pointer position; positive y rolls towards the player.
    void mouseWheel(float scrollX, float scrollY);
    void keyDown(EventKeyboard::KeyCode key);
    void keyUp(EventKeyboard::KeyCode key);
    // Cancels the touch in progress (the window lost focus with the button held); nothing when none is.
    void cancelTouch();

    // How the scene is fitted into the window now (the window calls it at every resize).
    void setFit(const ViewFit& fit) { fit_ = fit; }
    const ViewFit& getFit() const { return fit_; }

    bool isTouchActive() const { return touch_ != nullptr; }
    const Vec2& getPointerInView() const { return pointer_; }

    // Translations for the SDL window: key codes (unknown keys become KEY_NONE), button numbers, and the
    // wheel, whose y SDL counts positive away from the player.
    static EventKeyboard::KeyCode keyCodeFromSdl(int sdlKeycode);
    static EventMouse::MouseButton mouseButtonFromSdl(int sdlButton);
    static float scrollYFromSdl(float sdlWheelY) { return -sdlWheelY; }

private:
    void dispatchTouch(EventTouch::EventCode code);
    void dispatchMouse(EventMouse::MouseEventType type, EventMouse::MouseButton button);
    void moveTouch(const Vec2& viewPoint);

    RefPtr<Touch> touch_;
    Vec2 pointer_;
    ViewFit fit_;
};

}  // namespace engine
