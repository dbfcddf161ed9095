/*
 * Stores the type, id and generic handler that concrete listeners pass from their own init.
 */
#include "engine/events/EventListener.h"

#include <utility>

namespace engine {

bool EventListener::init(Type type, const ListenerID& listenerID, std::function<void(Event*)> onEvent) {
    type_ = type;
    listenerID_ = listenerID;
    onEvent_ = std::move(onEvent);
    return true;
}

}  // namespace engine
