/*
 * Wraps a callback taking EventCustom in the generic handler the dispatcher calls, with the event
 * name as listener id.
 */
#include "engine/events/EventListenerCustom.h"

#include "engine/events/EventCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName,
                                                 const std::function<void(EventCustom*)>& callback) {
    return createAndInit<EventListenerCustom>(eventName, callback);
}

bool EventListenerCustom::init(const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
    callback_ = callback;
    return EventListener::init(Type::CUSTOM, eventName, [this](Event* event) {
        if (callback_) callback_(static_cast<EventCustom*>(event));
    });
}

// Goes through create so that the copy's handler captures the copy, not this object.
EventListenerCustom* EventListenerCustom::clone() { return create(getListenerID(), callback_); }

}  // namespace engine
