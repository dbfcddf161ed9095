#pragma once
// The remote configuration's way to the game server: the configuration request goes out as its message
// (GetRemoteConfig) through the ServerConnection with the connect time-out RemoteConfig gives, and the answer
// comes back as the configuration with the server's time, an error with its code, or "no answer" (no address,
// no connection, a time-out). The start-up installs it as RemoteConfig's default (installForRemoteConfig).
#include "core/RemoteConfigTransport.h"
#include "engine/base/Ref.h"

class ServerMessage;

class ServerConfigTransport : public RemoteConfigTransport {
public:
    ServerConfigTransport();
    ~ServerConfigTransport() override;
    void requestConfig(int connectTimeoutSeconds, AnswerCallback onAnswer) override;

    // What an answer message means for the configuration: the values and time of a configuration answer,
    // "no answer" for the connection's no-answer error (code 8), any other message an error.
    static Answer answerFrom(const ServerMessage* message);

    // Makes every RemoteConfig built from now on ask the game server through the connection.
    static void installForRemoteConfig();

private:
    // Keeps the requests in flight alive for the connection, which calls back only requests with an owner.
    engine::RefPtr<engine::Ref> owner_;
};
