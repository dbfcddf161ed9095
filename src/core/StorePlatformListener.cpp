/*
 * Keeps the process-wide list of listeners that constructors join and the destructor leaves.
 */
#include "core/StorePlatformListener.h"

#include <algorithm>

namespace store_platform_listener_detail {

// The function-local static exists before the first listener is added, even for a listener built
// during static initialisation.
std::vector<StorePlatformListener*>& registry() {
    static std::vector<StorePlatformListener*> listeners;
    return listeners;
}

void add(StorePlatformListener* listener) {
    auto& listeners = registry();
    if (std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) listeners.push_back(listener);
}

}  // namespace store_platform_listener_detail

StorePlatformListener::StorePlatformListener() { store_platform_listener_detail::add(this); }

// Without this the copy would be missing from the list, since the source's entry holds only its
// own address.
StorePlatformListener::StorePlatformListener(const StorePlatformListener&) {
    store_platform_listener_detail::add(this);
}

StorePlatformListener::~StorePlatformListener() {
    auto& listeners = store_platform_listener_detail::registry();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), this), listeners.end());
}

// This is the live list, so a walk whose calls may create or destroy listeners needs a copy.
const std::vector<StorePlatformListener*>& StorePlatformListener::getListeners() {
    return store_platform_listener_detail::registry();
}
