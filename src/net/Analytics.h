#pragma once
// The statistics client of the game: one instance, created on first use and kept until exit.
//
// Only the immediate diagnostic event is here (the profile store reports storage problems through it).
// stand-in: the server-communication work completes this class with the batches, the cache files, the
// timers and the transport to the analytics server.
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Singleton.h"

class Analytics : public engine::Ref, public engine::Singleton<Analytics> {
public:
    // Sends the text at once as one diagnostic event; the answer is never looked at.
    static void sendGenericEvent(const std::string& text);

private:
    friend class engine::Singleton<Analytics>;
    Analytics() = default;
};
