#include "platform/StoreCallbackQueue.h"

#include <algorithm>
#include <utility>

namespace platform {

StoreCallId StoreCallbackQueue::post(std::function<void()> deliver) {
    StoreCallId id = nextId_++;
    pending_.push_back({id, std::move(deliver)});
    return id;
}

bool StoreCallbackQueue::cancel(StoreCallId id) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [id](const Pending& p) { return p.id == id; });
    if (it == pending_.end()) return false;
    pending_.erase(it);
    return true;
}

void StoreCallbackQueue::runCallbacks() {
    // Deliver one at a time from the front, up to the last id queued before the pump began, so that an
    // answer cancelled or cleared by an earlier delivery is not run, and new posts wait for the next pump.
    if (pending_.empty()) return;
    const StoreCallId last = pending_.back().id;
    while (!pending_.empty() && pending_.front().id <= last) {
        std::function<void()> deliver = std::move(pending_.front().deliver);
        pending_.erase(pending_.begin());
        if (deliver) deliver();
    }
}

void StoreCallbackQueue::clear() { pending_.clear(); }

}  // namespace platform
