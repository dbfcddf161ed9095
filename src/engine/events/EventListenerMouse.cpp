/*
 * Sorts mouse events by kind and passes each to the matching handler, if one is set.
 */
#include "engine/events/EventListenerMouse.h"

namespace engine {

const std::string EventListenerMouse::LISTENER_ID = "__engine_mouse";

EventListenerMouse* EventListenerMouse::create() { return createAndInit<EventListenerMouse>(); }

bool EventListenerMouse::init() {
    // Captures this, so handlers assigned after create are found when the event arrives.
    return EventListener::init(Type::MOUSE, LISTENER_ID, [this](Event* event) {
        auto* mouse = static_cast<EventMouse*>(event);
        // Points at the chosen member instead of copying it; it stays null for MOUSE_NONE, which
        // therefore reaches no handler.
        const std::function<void(EventMouse*)>* handler = nullptr;
        switch (mouse->getMouseEventType()) {
        case EventMouse::MouseEventType::MOUSE_DOWN: handler = &onMouseDown; break;
        case EventMouse::MouseEventType::MOUSE_UP: handler = &onMouseUp; break;
        case EventMouse::MouseEventType::MOUSE_MOVE: handler = &onMouseMove; break;
        case EventMouse::MouseEventType::MOUSE_SCROLL: handler = &onMouseScroll; break;
        case EventMouse::MouseEventType::MOUSE_NONE: break;
        }
        if (handler && *handler) (*handler)(mouse);
    });
}

EventListenerMouse* EventListenerMouse::clone() {
    // Assigning onEvent_ too would tie the copy to this object, so only the four public handlers
    // are copied.
    EventListenerMouse* copy = create();
    copy->onMouseDown = onMouseDown;
    copy->onMouseUp = onMouseUp;
    copy->onMouseMove = onMouseMove;
    copy->onMouseScroll = onMouseScroll;
    return copy;
}

}  // namespace engine
