#include "game/net/ServerAPI.h"

#include <utility>

#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/services/UserDefault.h"
#include "game/net/ServerConnection.h"
#include "game/net/ServerMessageKinds.h"
#include "platform/GameSettings.h"

namespace server_api_detail {
// The connect time-outs of the requests sent here.
constexpr int kShortTimeoutSeconds = 5;
constexpr int kTimeoutSeconds = 15;
}  // namespace server_api_detail

ServerAPI::ServerAPI() = default;

int ServerAPI::errorCodeOf(const ServerMessage* answer) {
    const auto* error = dynamic_cast<const ErrorMessage*>(answer);
    return error ? error->getCode() : 0;
}

void ServerAPI::sendToGameServer(const ServerMessage& message, int timeoutSeconds, AnswerCallback onAnswer) {
    // This object owns every request it sends: it stays alive until each answer has been handled.
    ServerConnection::getInstance()->send(message, this, timeoutSeconds,
                                          platform::GameSettings::getInstance().serverUrl(),
                                          [onAnswer = std::move(onAnswer)](ServerMessage* answer) {
                                              if (onAnswer) onAnswer(answer);
                                              return true;
                                          });
}

bool ServerAPI::refuseWithoutGameId() const {
    if (!gameId_.empty()) return false;
    engine::log("Error: you need set game ID first!");
    return true;
}

std::string ServerAPI::getSession() const {
    // stand-in: the server work keeps the session enciphered at rest.
    return engine::UserDefault::getInstance()->getStringForKey(kSessionDefaultKey, "");
}

void ServerAPI::clearAccount() {
    emailLogin_ = false;
    linkedToSteam_ = false;
    earlyAccess_ = false;
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    defaults->setStringForKey(kSessionDefaultKey, "");
    defaults->flush();
    PlayerProfile::getInstance()->setBrindlexId("");
}

void ServerAPI::update(float dt) {
    secondsSinceLastPing_ += dt;
    if (secondsSinceLastPing_ >= kPingIntervalSeconds && hasSession()) ping(nullptr);
}

void ServerAPI::ping(AnswerCallback onAnswer) {
    const std::string session = getSession();
    if (session.empty()) return;
    secondsSinceLastPing_ = 0.0f;
    sendToGameServer(PingMessage(session), server_api_detail::kTimeoutSeconds, std::move(onAnswer));
}

void ServerAPI::checkVersion(const std::string& platformName, const std::string& version, const std::string& language,
                             VersionCallback callback) {
    sendToGameServer(CheckVersionMessage(platformName, version, language), server_api_detail::kShortTimeoutSeconds,
                     [callback = std::move(callback)](ServerMessage* answer) {
                         if (!callback) return;
                         if (auto* result = dynamic_cast<CheckVersionResult*>(answer))
                             callback(result->getSupportType(), result->getText());
                         else callback(0, std::string());
                     });
}

void ServerAPI::sendLoginRequest(const ServerMessage& request, int timeoutSeconds, LoginSuccess onSuccess,
                                 LoginFailure onError) {
    sendToGameServer(request, timeoutSeconds,
                     [onSuccess = std::move(onSuccess), onError = std::move(onError)](ServerMessage* answer) {
                         if (auto* login = dynamic_cast<LoginResultMessage*>(answer)) {
                             if (onSuccess) onSuccess(login->getDataRevision(), login->getData());
                         } else if (onError) {
                             auto* error = dynamic_cast<ErrorMessage*>(answer);
                             onError(error ? error->getText() : std::string(),
                                     error ? error->getCode() : ErrorMessage::kNoAnswerCode);
                         }
                     });
}

void ServerAPI::loginWithSession(const std::string& session, LoginSuccess onSuccess, LoginFailure onError) {
    if (refuseWithoutGameId()) return;
    sendLoginRequest(LoginWithSessionMessage(gameId_, session, "win32", ""), server_api_detail::kTimeoutSeconds,
                     std::move(onSuccess), std::move(onError));
}

void ServerAPI::handleLoginData(const std::map<std::string, std::string>& data, uint32_t dataRevision) {
    auto flag = [&data](const char* key) {
        auto it = data.find(key);
        return it != data.end() && it->second == "1";
    };
    emailLogin_ = flag("email");
    linkedToSteam_ = flag("steam");
    // Early access is switched only by an answer that names it; one that says nothing leaves it as it was.
    if (data.count("early_access")) earlyAccess_ = flag("early_access");
}

void ServerAPI::linkSteam(const std::string& storeUserId, const std::string& ticketHex, bool connecting,
                          AnswerCallback callback) {
    sendToGameServer(LinkSteamMessage(getSession(), storeUserId, ticketHex, connecting),
                     server_api_detail::kTimeoutSeconds, std::move(callback));
}

void ServerAPI::loadLeaderboardScores(const std::function<void(bool ok)>& done) {
    if (done) done(false);
}
