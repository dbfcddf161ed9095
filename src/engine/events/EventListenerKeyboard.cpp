/*
 * Turns a generic key event into a call of the pressed or the released handler.
 */
#include "engine/events/EventListenerKeyboard.h"

namespace engine {

const std::string EventListenerKeyboard::LISTENER_ID = "__engine_keyboard";

EventListenerKeyboard* EventListenerKeyboard::create() { return createAndInit<EventListenerKeyboard>(); }

bool EventListenerKeyboard::init() {
    // Reads the handlers through this at call time, so they can be set or replaced after create.
    return EventListener::init(Type::KEYBOARD, LISTENER_ID, [this](Event* event) {
        auto* key = static_cast<EventKeyboard*>(event);
        if (key->isPressed()) {
            if (onKeyPressed) onKeyPressed(key->getKeyCode(), event);
        } else if (onKeyReleased) {
            onKeyReleased(key->getKeyCode(), event);
        }
    });
}

EventListenerKeyboard* EventListenerKeyboard::clone() {
    // The copy's init has already bound the generic handler to the copy, so just the public ones
    // are carried over.
    EventListenerKeyboard* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

}  // namespace engine
