/*
 * Turns window pointer, wheel and key input into events and sends them at once through the
 * Director's dispatcher. Pointer calls first map the window point through the fit and store it in
 * pointer_, which later mouse and wheel events read. The left button also drives touch_, which
 * exists from press to release or cancellation and decides whether a move or release produces a
 * touch event. Within each call the touch event goes out before the mouse event. The two SDL
 * translators are stateless lookups that give a neutral value for input they don't know.
 */
#include "engine/events/WindowInput.h"

#include <SDL_keycode.h>
#include <SDL_mouse.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/ViewCoordinates.h"
#include "engine/services/Director.h"

namespace engine {

namespace window_input_detail {
// The finger the left mouse button plays.
constexpr int kMouseTouchId = 0;
}  // namespace window_input_detail

// Needs a touch in progress: callers check or create touch_ first. The world point is worked out
// from the visible size at this moment, so with a height of 600 a view y of 100 becomes a world y
// of 500.
void WindowInput::moveTouch(const Vec2& viewPoint) {
    touch_->setTouchInfo(window_input_detail::kMouseTouchId, viewPoint,
                         viewToWorld(viewPoint, Director::getInstance()->getVisibleSize()));
}

// The event carries bare pointers, so the local reference is what keeps the touch alive until the
// dispatch returns, even if a handler clears or replaces touch_.
void WindowInput::dispatchTouch(EventTouch::EventCode code) {
    RefPtr<Touch> touch = touch_;  // a handler may start or cancel touches of its own
    EventTouch event;
    event.setEventCode(code);
    event.setTouches({touch.get()});
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

// Takes its position from pointer_, so callers must store the new point before calling.
void WindowInput::dispatchMouse(EventMouse::MouseEventType type, EventMouse::MouseButton button) {
    EventMouse event(type);
    event.setPosition(pointer_, viewToWorld(pointer_, Director::getInstance()->getVisibleSize()));
    event.setMouseButton(button);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void WindowInput::mouseMove(const Vec2& windowPoint) {
    const Vec2 viewPoint = fit_.windowToView(windowPoint);
    pointer_ = viewPoint;
    // With no touch in progress, a move is sent as a mouse event only.
    if (touch_) {
        moveTouch(viewPoint);
        dispatchTouch(EventTouch::EventCode::MOVED);
    }
    dispatchMouse(EventMouse::MouseEventType::MOUSE_MOVE, EventMouse::MouseButton::BUTTON_UNSET);
}

void WindowInput::mouseDown(EventMouse::MouseButton button, const Vec2& windowPoint) {
    const Vec2 viewPoint = fit_.windowToView(windowPoint);
    pointer_ = viewPoint;
    if (button == EventMouse::MouseButton::BUTTON_LEFT) {
        cancelTouch();  // a release we never saw (outside the window) must not leave the old touch claimed
        touch_ = Touch::create();
        // The start point is fixed here, before BEGAN goes out, so handlers already read a valid
        // location.
        moveTouch(viewPoint);
        dispatchTouch(EventTouch::EventCode::BEGAN);
    }
    dispatchMouse(EventMouse::MouseEventType::MOUSE_DOWN, button);
}

void WindowInput::mouseUp(EventMouse::MouseButton button, const Vec2& windowPoint) {
    const Vec2 viewPoint = fit_.windowToView(windowPoint);
    pointer_ = viewPoint;
    // A left release with no touch, for instance after cancelTouch(), sends only the mouse event.
    if (button == EventMouse::MouseButton::BUTTON_LEFT && touch_) {
        // Recording the release point first lets ENDED handlers read where the button came up,
        // with the delta measured from the last update.
        moveTouch(viewPoint);
        dispatchTouch(EventTouch::EventCode::ENDED);
        touch_ = nullptr;
    }
    dispatchMouse(EventMouse::MouseEventType::MOUSE_UP, button);
}

// Builds its own event because dispatchMouse() has no scroll amounts to pass; the button stays
// BUTTON_UNSET.
void WindowInput::mouseWheel(float scrollX, float scrollY) {
    EventMouse event(EventMouse::MouseEventType::MOUSE_SCROLL);
    event.setPosition(pointer_, viewToWorld(pointer_, Director::getInstance()->getVisibleSize()));
    event.setScrollData(scrollX, scrollY);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void WindowInput::keyDown(EventKeyboard::KeyCode key) {
    EventKeyboard event(key, true);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

void WindowInput::keyUp(EventKeyboard::KeyCode key) {
    EventKeyboard event(key, false);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

// The touch is not moved first, so CANCELLED handlers see its last recorded location.
void WindowInput::cancelTouch() {
    if (!touch_) return;
    dispatchTouch(EventTouch::EventCode::CANCELLED);
    touch_ = nullptr;
}

// Letters, digits and F1 to F12 are mapped by their distance from the first key of the run, which
// relies on KeyCode listing each run in the same unbroken order as SDL. For example, SDLK_c is 2
// past SDLK_a and becomes KEY_A + 2. The remaining keys have no such shared order and are matched
// one by one.
EventKeyboard::KeyCode WindowInput::keyCodeFromSdl(int sdlKeycode) {
    using K = EventKeyboard::KeyCode;
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) {
        return static_cast<K>(static_cast<int>(K::KEY_A) + (sdlKeycode - SDLK_a));
    }
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) {
        return static_cast<K>(static_cast<int>(K::KEY_0) + (sdlKeycode - SDLK_0));
    }
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) {
        return static_cast<K>(static_cast<int>(K::KEY_F1) + (sdlKeycode - SDLK_F1));
    }
    switch (sdlKeycode) {
    case SDLK_ESCAPE: return K::KEY_ESCAPE;
    case SDLK_AC_BACK: return K::KEY_BACK;
    case SDLK_BACKSPACE: return K::KEY_BACKSPACE;
    case SDLK_TAB: return K::KEY_TAB;
    case SDLK_RETURN: return K::KEY_ENTER;
    case SDLK_KP_ENTER: return K::KEY_KP_ENTER;
    case SDLK_SPACE: return K::KEY_SPACE;
    case SDLK_LSHIFT: return K::KEY_LEFT_SHIFT;
    case SDLK_RSHIFT: return K::KEY_RIGHT_SHIFT;
    case SDLK_LCTRL: return K::KEY_LEFT_CTRL;
    case SDLK_RCTRL: return K::KEY_RIGHT_CTRL;
    case SDLK_LALT: return K::KEY_LEFT_ALT;
    case SDLK_RALT: return K::KEY_RIGHT_ALT;
    case SDLK_INSERT: return K::KEY_INSERT;
    case SDLK_DELETE: return K::KEY_DELETE;
    case SDLK_HOME: return K::KEY_HOME;
    case SDLK_END: return K::KEY_END;
    case SDLK_PAGEUP: return K::KEY_PG_UP;
    case SDLK_PAGEDOWN: return K::KEY_PG_DOWN;
    case SDLK_LEFT: return K::KEY_LEFT_ARROW;
    case SDLK_RIGHT: return K::KEY_RIGHT_ARROW;
    case SDLK_UP: return K::KEY_UP_ARROW;
    case SDLK_DOWN: return K::KEY_DOWN_ARROW;
    case SDLK_PAUSE: return K::KEY_PAUSE;
    case SDLK_PRINTSCREEN: return K::KEY_PRINT;
    case SDLK_SCROLLLOCK: return K::KEY_SCROLL_LOCK;
    case SDLK_CAPSLOCK: return K::KEY_CAPS_LOCK;
    case SDLK_NUMLOCKCLEAR: return K::KEY_NUM_LOCK;
    default: return K::KEY_NONE;
    }
}

// A cast would not do, because the numbering differs: SDL counts left 1, middle 2, right 3, while
// the engine has left 0, right 1, middle 2.
EventMouse::MouseButton WindowInput::mouseButtonFromSdl(int sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return EventMouse::MouseButton::BUTTON_LEFT;
    case SDL_BUTTON_RIGHT: return EventMouse::MouseButton::BUTTON_RIGHT;
    case SDL_BUTTON_MIDDLE: return EventMouse::MouseButton::BUTTON_MIDDLE;
    // Extra buttons end up here; passed to mouseDown() they give a mouse event but no touch.
    default: return EventMouse::MouseButton::BUTTON_UNSET;
    }
}

}  // namespace engine
