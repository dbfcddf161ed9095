#pragma once
// Listens for custom events of one name. Usually made through EventDispatcher::addCustomEventListener, which
// registers it with fixed priority 1 and hands it back so the owner can remove it later.
#include <functional>
#include <string>

#include "engine/events/EventListener.h"

namespace engine {

class EventCustom;

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName, const std::function<void(EventCustom*)>& callback);
    EventListenerCustom() = default;
    bool init(const std::string& eventName, const std::function<void(EventCustom*)>& callback);

    bool checkAvailable() override { return static_cast<bool>(callback_); }
    EventListenerCustom* clone() override;

private:
    std::function<void(EventCustom*)> callback_;
};

}  // namespace engine
