#pragma once
// The statistics client of the game: one instance, created on first use and kept until exit.
//
// Only the immediate diagnostic event is here so far (the profile store reports storage problems through
// it). The batches, the cache files, the timers and the transport to the analytics server arrive with the
// server-communication work, which completes this class; until then a diagnostic goes to the engine log.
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
