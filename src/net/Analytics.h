#pragma once
// The statistics client of the game: one instance, created on first use and kept until exit.
//
// Only the immediate diagnostic event is here (the profile store reports storage problems through it).
// stand-in: the server-communication work completes this class with the batches, the cache files, the
// timers and the transport to the analytics server.
#include <string>

#include "engine/base/Ref.h"

class Analytics : public engine::Ref {
public:
    static Analytics* getInstance();

    // Sends the text at once as one diagnostic event; the answer is never looked at.
    static void sendGenericEvent(const std::string& text);

private:
    Analytics() = default;
};
