/*
 * Sends the configuration request through the shared connection and sorts what comes back into a
 * configuration, an error or no answer. No failure callback is given, so the connection reports
 * failures as an ErrorMessage to the same callback, and answerFrom tells them apart by their code.
 */
#include "game/net/ServerConfigTransport.h"

#include <memory>
#include <utility>

#include "game/net/ServerConnection.h"
#include "game/net/ServerMessageKinds.h"
#include "platform/GameSettings.h"

namespace server_config_transport_detail {

// The owner the connection retains while a configuration request is out.
class RequestOwner : public engine::Ref {
public:
    bool init() { return true; }
};

}  // namespace server_config_transport_detail

ServerConfigTransport::ServerConfigTransport()
    : owner_(engine::createOwned<server_config_transport_detail::RequestOwner>()) {}

ServerConfigTransport::~ServerConfigTransport() = default;

RemoteConfigTransport::Answer ServerConfigTransport::answerFrom(const ServerMessage* message) {
    Answer answer;
    if (!message) return answer;
    if (message->getMessageId() == RemoteConfigData::kMessageId) {
        const auto* config = static_cast<const RemoteConfigData*>(message);
        answer.kind = Answer::Kind::Config;
        answer.values = config->getValues();
        answer.serverTime = config->getTime();
        return answer;
    }
    if (message->getMessageId() == ErrorMessage::kMessageId) {
        const int code = static_cast<const ErrorMessage*>(message)->getCode();
        // Returning here leaves the answer as constructed, which stands for no answer; other
        // codes, such as that of a damaged reply, go on to become an error.
        if (code == ErrorMessage::kNoAnswerCode) return answer;
        answer.errorCode = code;
    }
    answer.kind = Answer::Kind::Error;
    return answer;
}

void ServerConfigTransport::requestConfig(int connectTimeoutSeconds, AnswerCallback onAnswer) {
    // The callback captures onAnswer alone and the connection retains the owner itself, so an
    // answer may still arrive after this transport is destroyed.
    ServerConnection::getInstance()->send(GetRemoteConfig(), owner_.get(), connectTimeoutSeconds,
                                          platform::GameSettings::getInstance().serverUrl(),
                                          [onAnswer = std::move(onAnswer)](ServerMessage* message) {
                                              if (onAnswer) onAnswer(answerFrom(message));
                                              return true;
                                          });
}

void ServerConfigTransport::installForRemoteConfig() {
    // The factory makes a new transport, with its own owner, at each call.
    RemoteConfigTransport::installDefault([] { return std::make_unique<ServerConfigTransport>(); });
}
