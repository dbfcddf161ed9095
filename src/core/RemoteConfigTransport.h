#pragma once
// How the remote configuration reaches the game server. RemoteConfig sends its one request through the
// transport it holds and gets exactly one answer back, on the main loop. The game's start-up installs the
// transport that sends the configuration request through the server connection (core cannot reach it
// itself); before that, and in tests that install none, the transport answers at once that there is no
// server (unless FORNALIA_REMOTE_CONFIG names a local configuration file): the game then runs on a fresh
// "rc.dat" (if one is held) and on the local clock. Tests put in a fake that answers what they need.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Value.h"

class RemoteConfigTransport {
public:
    // What came back for the configuration request.
    struct Answer {
        enum class Kind {
            NoAnswer,  // no message at all (no server, no connection)
            Config,    // the configuration: its values and the server's time
            Error      // the server answered with an error message
        };
        Kind kind = Kind::NoAnswer;
        engine::ValueMap values;
        uint32_t serverTime = 0;
        int errorCode = 0;
    };
    using AnswerCallback = std::function<void(const Answer&)>;

    virtual ~RemoteConfigTransport() = default;
    // Sends the configuration request; `onAnswer` runs exactly once.
    virtual void requestConfig(int connectTimeoutSeconds, AnswerCallback onAnswer) = 0;

    // The transport the game uses now: with FORNALIA_REMOTE_CONFIG=<file> set, the values of that file (read
    // at each request); otherwise the installed server transport, or, with none installed, NoAnswer at once.
    static std::unique_ptr<RemoteConfigTransport> createDefault();
    // Makes createDefault() build the server's transport with `factory` (the start-up calls it once, before
    // the configuration is first asked for); an empty factory takes it away again.
    using Factory = std::function<std::unique_ptr<RemoteConfigTransport>()>;
    static void installDefault(Factory factory);
    // The values of a configuration file: "key#value" lines; a value "+N" (N up to 366) becomes the month
    // and day N days after `now` ("M/D"). Lines without a key (comments) are skipped.
    static engine::ValueMap parseConfigLines(const std::string& text, int64_t now);
};
