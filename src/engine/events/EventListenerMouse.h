#pragma once
// Hears mouse buttons, pointer moves and the wheel. The hover code keeps one at a fixed priority for the whole
// run; the kitchen registers one with its layer for wheel and edge scrolling.
#include <functional>
#include <string>

#include "engine/events/EventListener.h"
#include "engine/events/EventMouse.h"

namespace engine {

class EventListenerMouse : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerMouse* create();
    EventListenerMouse() = default;
    bool init();

    bool checkAvailable() override { return true; }
    EventListenerMouse* clone() override;

    std::function<void(EventMouse*)> onMouseDown;
    std::function<void(EventMouse*)> onMouseUp;
    std::function<void(EventMouse*)> onMouseMove;
    std::function<void(EventMouse*)> onMouseScroll;
};

}  // namespace engine
