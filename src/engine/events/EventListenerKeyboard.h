#pragma once
// Hears keys going down and up. Scenes and popups register one with their own scene-graph priority, so the
// front-most popup hears Escape first and can stop it from reaching the scene below.
#include <functional>
#include <string>

#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    static const std::string LISTENER_ID;

    static EventListenerKeyboard* create();
    EventListenerKeyboard() = default;
    bool init();

    bool checkAvailable() override { return true; }
    EventListenerKeyboard* clone() override;

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
