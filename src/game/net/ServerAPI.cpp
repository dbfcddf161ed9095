#include "game/net/ServerAPI.h"

#include <utility>

#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/services/UserDefault.h"

ServerAPI::ServerAPI() = default;

void ServerAPI::setTransport(std::unique_ptr<ServerTransport> transport) { transport_ = std::move(transport); }

ServerTransport& ServerAPI::transport() {
    if (!transport_) transport_ = ServerTransport::createDefault();
    return *transport_;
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

void ServerAPI::ping(std::function<void(const ServerAnswer&)> onAnswer) {
    const std::string session = getSession();
    if (session.empty()) return;
    secondsSinceLastPing_ = 0.0f;
    ServerRequest request;
    request.messageId = kPingMessageId;
    request.fields["session"] = session;
    request.timeoutSeconds = 15;
    transport().send(request, [onAnswer = std::move(onAnswer)](const ServerAnswer& answer) {
        if (onAnswer) onAnswer(answer);
    });
}

void ServerAPI::checkVersion(const std::string& platformName, const std::string& version, const std::string& language,
                             VersionCallback callback) {
    ServerRequest request;
    request.messageId = kCheckVersionMessageId;
    request.fields["platform"] = platformName;
    request.fields["version"] = version;
    request.fields["language"] = language;
    request.timeoutSeconds = 5;
    transport().send(request, [callback = std::move(callback)](const ServerAnswer& answer) {
        if (!callback) return;
        if (answer.messageId == ServerAnswer::kCheckVersionResultId) callback(answer.number, answer.text);
        else callback(0, std::string());
    });
}

void ServerAPI::sendLoginRequest(const ServerRequest& request, LoginSuccess onSuccess, LoginFailure onError) {
    transport().send(request,
                     [onSuccess = std::move(onSuccess), onError = std::move(onError)](const ServerAnswer& answer) {
                         if (answer.messageId == ServerAnswer::kLoginResultId) {
                             if (onSuccess) onSuccess(answer.number, answer.data);
                         } else if (onError) {
                             onError(answer.text, answer.isError() ? answer.errorCode : ServerAnswer::kNoAnswerCode);
                         }
                     });
}

void ServerAPI::loginWithSession(const std::string& session, LoginSuccess onSuccess, LoginFailure onError) {
    if (refuseWithoutGameId()) return;
    ServerRequest request;
    request.messageId = kLoginWithSessionMessageId;
    request.fields["game"] = gameId_;
    request.fields["session"] = session;
    request.fields["platform"] = "win32";
    request.fields["device"] = "";
    request.timeoutSeconds = 15;
    sendLoginRequest(request, std::move(onSuccess), std::move(onError));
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
                          std::function<void(const ServerAnswer&)> callback) {
    ServerRequest request;
    request.messageId = kLinkSteamMessageId;
    request.fields["session"] = getSession();
    request.fields["store_user"] = storeUserId;
    request.fields["ticket"] = ticketHex;
    request.fields["connecting"] = connecting ? "1" : "0";
    request.timeoutSeconds = 15;
    transport().send(request, [callback = std::move(callback)](const ServerAnswer& answer) {
        if (callback) callback(answer);
    });
}

void ServerAPI::loadLeaderboardScores(const std::function<void(bool ok)>& done) {
    if (done) done(false);
}
