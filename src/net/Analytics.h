#pragma once
// The statistics client of the game: one instance, created on first use and kept until exit.
//
// Here are the immediate diagnostic event (the profile store reports storage problems through it) and the
// calls the start-up and the background handler make, which do nothing yet.
// stand-in: the server-communication work completes this class with the batches, the cache files, the
// timers and the transport to the analytics server.
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Singleton.h"

class Analytics : public engine::Ref, public engine::Singleton<Analytics> {
public:
    // Sends the text at once as one diagnostic event; the answer is never looked at.
    static void sendGenericEvent(const std::string& text);
    // Asks for a statistics session (once per loading sequence). Does nothing yet.
    void startStatsSession() {}
    // Write the pending normal batch and the fast batch to their cache files. Nothing is batched yet.
    void saveCache() {}
    void saveFastCache() {}
    // Runs the batch timers. No batches yet.
    void update(float dt) {}

private:
    friend class engine::Singleton<Analytics>;
    Analytics() = default;
};
