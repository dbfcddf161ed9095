#pragma once
// A named game event ("RELOAD_KITCHEN", "NEW_ZUZUZ", ...) with an optional pointer to data the sender owns.
// Listeners registered for the same name receive it; the pointer is only valid during the dispatch.
#include <string>

#include "engine/events/Event.h"

namespace engine {

class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& eventName) : Event(Type::CUSTOM), eventName_(eventName) {}

    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    const std::string& getEventName() const { return eventName_; }

private:
    std::string eventName_;
    void* userData_ = nullptr;
};

}  // namespace engine
