#pragma once
// A key going down or up. Key codes are the engine's own; the game compares them by name
// (EventKeyboard::KeyCode::KEY_ESCAPE) and a few places store the number, so KEY_ESCAPE must stay 6.
// KEY_BACK is the same key as KEY_ESCAPE: on the desktop the back action is Escape.
#include "engine/events/Event.h"

namespace engine {

class EventKeyboard : public Event {
public:
    enum class KeyCode : int {
        KEY_NONE = 0,
        KEY_PAUSE = 1,
        KEY_PRINT = 2,
        KEY_SCROLL_LOCK = 3,
        KEY_CAPS_LOCK = 4,
        KEY_NUM_LOCK = 5,
        KEY_ESCAPE = 6,
        KEY_BACK = KEY_ESCAPE,
        KEY_BACKSPACE = 7,
        KEY_TAB = 8,
        KEY_ENTER = 9,
        KEY_RETURN = KEY_ENTER,
        KEY_KP_ENTER = 10,
        KEY_SPACE = 11,

        KEY_SHIFT = 20,
        KEY_LEFT_SHIFT = KEY_SHIFT,
        KEY_RIGHT_SHIFT = 21,
        KEY_CTRL = 22,
        KEY_LEFT_CTRL = KEY_CTRL,
        KEY_RIGHT_CTRL = 23,
        KEY_ALT = 24,
        KEY_LEFT_ALT = KEY_ALT,
        KEY_RIGHT_ALT = 25,

        KEY_INSERT = 30,
        KEY_DELETE,
        KEY_HOME,
        KEY_END,
        KEY_PG_UP,
        KEY_PG_DOWN,
        KEY_LEFT_ARROW,
        KEY_RIGHT_ARROW,
        KEY_UP_ARROW,
        KEY_DOWN_ARROW,

        KEY_0 = 50,
        KEY_1,
        KEY_2,
        KEY_3,
        KEY_4,
        KEY_5,
        KEY_6,
        KEY_7,
        KEY_8,
        KEY_9,

        KEY_A = 70,
        KEY_B,
        KEY_C,
        KEY_D,
        KEY_E,
        KEY_F,
        KEY_G,
        KEY_H,
        KEY_I,
        KEY_J,
        KEY_K,
        KEY_L,
        KEY_M,
        KEY_N,
        KEY_O,
        KEY_P,
        KEY_Q,
        KEY_R,
        KEY_S,
        KEY_T,
        KEY_U,
        KEY_V,
        KEY_W,
        KEY_X,
        KEY_Y,
        KEY_Z,

        KEY_F1 = 100,
        KEY_F2,
        KEY_F3,
        KEY_F4,
        KEY_F5,
        KEY_F6,
        KEY_F7,
        KEY_F8,
        KEY_F9,
        KEY_F10,
        KEY_F11,
        KEY_F12,
    };

    EventKeyboard(KeyCode keyCode, bool isPressed) : Event(Type::KEYBOARD), keyCode_(keyCode), pressed_(isPressed) {}

    KeyCode getKeyCode() const { return keyCode_; }
    // True for a key going down (or repeating), false for a release.
    bool isPressed() const { return pressed_; }

private:
    KeyCode keyCode_;
    bool pressed_;
};

}  // namespace engine
