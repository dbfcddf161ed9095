#pragma once
// The store client's mailbox. Every answer the store gives (statistics arrived, a leaderboard found, scores
// downloaded) is posted here and delivered only when the game pumps the store once per frame, never inside
// the call that asked for it. Owned by StoreClient; its user statistics and leaderboards post into it.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/StoreTypes.h"

namespace platform {

class StoreCallbackQueue {
public:
    // Queues `deliver` for the next pump and returns its id.
    StoreCallId post(std::function<void()> deliver);
    // Drops a queued answer; false when it was already delivered or never existed.
    bool cancel(StoreCallId id);
    // Delivers everything queued before this call, in posting order. Answers posted while delivering wait
    // for the next pump.
    void runCallbacks();
    // Forgets every queued answer (the client shut down).
    void clear();
    bool empty() const { return pending_.empty(); }

private:
    struct Pending {
        StoreCallId id;
        std::function<void()> deliver;
    };
    std::vector<Pending> pending_;
    StoreCallId nextId_ = 1;
};

}  // namespace platform
