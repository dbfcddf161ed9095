/*
 * Sends the account's requests (login, ping, version check, Steam link) to the game server and
 * turns the answers into a stored session, account flags and callbacks. Requests leave through
 * sendToGameServer, and each answer is sorted by dynamic_cast, so a null answer simply matches no
 * type. A login stores the session, unpacks the account data and switches the flags before the
 * caller hears of success. The ping timer is shared: update advances it, ping clears it on
 * sending, and onGenericAnswer sets it from the result.
 */
#include "game/net/ServerAPI.h"

#include <utility>

#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "engine/services/UserDefault.h"
#include "game/net/Analytics.h"
#include "game/net/LoginData.h"
#include "game/net/RemoteProfileSummary.h"
#include "game/net/ServerConnection.h"
#include "game/net/ServerMessageKinds.h"
#include "platform/GameSettings.h"

namespace server_api_detail {
// The connect time-outs of the requests sent here.
constexpr int kShortTimeoutSeconds = 5;
constexpr int kTimeoutSeconds = 15;
}  // namespace server_api_detail

ServerAPI::ServerAPI() {
    // A star given on a visit shows on the friend's record at once, before the next friends answer.
    playerRatedDispatcher_ = engine::Director::getInstance()->getEventDispatcher();
    // The callback captures this object, so the listener must not outlive it; the dispatcher and
    // the listener are both kept for the destructor to undo this.
    playerRatedListener_ = playerRatedDispatcher_->addCustomEventListener(
        kPlayerRatedEvent, [this](engine::EventCustom* event) { onPlayerRated(event); });
}

ServerAPI::~ServerAPI() {
    // Taken off the dispatcher it was added to: at the game's end the Director has made a new one before the
    // singletons go, and a listener left on the old one would keep it, and what it holds, alive.
    if (playerRatedDispatcher_) playerRatedDispatcher_->removeEventListener(playerRatedListener_.get());
}

// Gives 0 for a null answer as well as for one that is not an error, so 0 alone does not prove
// that a request succeeded.
int ServerAPI::errorCodeOf(const ServerMessage* answer) {
    const auto* error = dynamic_cast<const ErrorMessage*>(answer);
    return error ? error->getCode() : 0;
}

// An empty callback is allowed: the wrapper tests it before the call, which lets update ping
// without waiting for a result.
void ServerAPI::sendToGameServer(const ServerMessage& message, int timeoutSeconds, AnswerCallback onAnswer) {
    // This object owns every request it sends: it stays alive until each answer has been handled.
    ServerConnection::getInstance()->send(message, this, timeoutSeconds,
                                          platform::GameSettings::getInstance().serverUrl(),
                                          [onAnswer = std::move(onAnswer)](ServerMessage* answer) {
                                              if (onAnswer) onAnswer(answer);
                                              return true;
                                          });
}

// True means refused, and the caller must then return without sending.
bool ServerAPI::refuseWithoutGameId() const {
    if (!gameId_.empty()) return false;
    engine::log("Error: you need set game ID first!");
    return true;
}

std::string ServerAPI::getSession() const { return platform::GameSettings::getInstance().session(); }

void ServerAPI::setSession(const std::string& session) { platform::GameSettings::getInstance().storeSession(session); }

// Forgets the account locally; no request is sent from here. The session has to be emptied in two
// places, the platform settings and the user defaults, or one of them would still hold the old
// one.
void ServerAPI::clearAccount() {
    emailLogin_ = false;
    linkedToSteam_ = false;
    earlyAccess_ = false;
    setSession("");
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    defaults->setStringForKey(kSessionDefaultKey, "");
    defaults->flush();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setBrindlexId("");
    profile->setBrindlexEmail("");
    profile->setDataRevision(0);
}

void ServerAPI::update(float dt) {
    // Nothing is due on most frames: only the timer moves, and the session is looked at only once it ran out.
    secondsSinceLastPing_ += dt;
    // Without a session the timer keeps growing past the interval, so the first update that finds
    // one pings at once.
    if (secondsSinceLastPing_ > kPingIntervalSeconds && hasSession()) ping(nullptr);
}

void ServerAPI::ping(AnswerCallback onAnswer) {
    const std::string session = getSession();
    if (session.empty()) {
        if (onAnswer) onAnswer(nullptr);
        return;
    }
    // Cleared on sending, not on the answer; otherwise update would send another ping on every
    // frame while this one is under way.
    secondsSinceLastPing_ = 0.0f;
    sendToGameServer(PingMessage(session), server_api_detail::kTimeoutSeconds, std::move(onAnswer));
}

void ServerAPI::checkVersion(const std::string& platformName, const std::string& version, const std::string& language,
                             VersionCallback callback) {
    sendToGameServer(CheckVersionMessage(platformName, version, language), server_api_detail::kShortTimeoutSeconds,
                     [callback = std::move(callback)](ServerMessage* answer) {
                         if (!callback) return;
                         // An error, a null answer or any other type reaches the callback as
                         // support type 0 with an empty text, so the caller hears back in those
                         // cases too.
                         if (auto* result = dynamic_cast<CheckVersionResult*>(answer))
                             callback(result->getSupportType(), result->getText());
                         else callback(0, std::string());
                     });
}

// Each answer ends in one of the two callbacks, if it is set: onError for an answer that is no
// login or whose data do not unpack, onSuccess otherwise.
void ServerAPI::sendLoginRequest(const ServerMessage& request, int timeoutSeconds, LoginSuccess onSuccess,
                                 LoginFailure onError) {
    sendToGameServer(request, timeoutSeconds,
                     [this, onSuccess = std::move(onSuccess), onError = std::move(onError)](ServerMessage* answer) {
                         auto* login = dynamic_cast<LoginResultMessage*>(answer);
                         if (!login) {
                             // A null answer, or one of an unexpected type, is reported as
                             // kNoAnswerCode with an empty text; a real error keeps its own code
                             // and text.
                             auto* error = dynamic_cast<ErrorMessage*>(answer);
                             if (onError)
                                 onError(error ? error->getText() : std::string(),
                                         error ? error->getCode() : ErrorMessage::kNoAnswerCode);
                             onGenericAnswer(answer);
                             return;
                         }
                         // Stored before the data are unpacked, so the new session stays in the
                         // settings even when unpacking fails below.
                         setSession(login->getSession());
                         login_data::Unpacked unpacked = login_data::unpack(login->getData(), login->getDataRevision());
                         if (!unpacked.ok) {
                             // Code 0 sets this apart from an unanswered request: the server did
                             // reply, and the text says what was wrong with its data.
                             if (onError) onError(unpacked.errorText, 0);
                             return;
                         }
                         // Only the exact text "1" counts as on. With "email" sent as "0" the
                         // login flag goes off; with no "email" entry it keeps its old value.
                         auto flag = [&unpacked](const char* key) {
                             auto it = unpacked.data.find(key);
                             return it != unpacked.data.end() && it->second == "1";
                         };
                         // Only the flags an answer names are switched; one that says nothing leaves them.
                         if (unpacked.data.count("email")) emailLogin_ = flag("email");
                         if (unpacked.data.count("steam")) linkedToSteam_ = flag("steam");
                         if (unpacked.data.count("early_access")) earlyAccess_ = flag("early_access");
                         // Hands over the unpacked map, not the answer's own, because only the
                         // former has "profile" filled in. The flags are already up to date when
                         // the caller runs.
                         if (onSuccess) onSuccess(login->getDataRevision(), unpacked.data);
                     });
}

void ServerAPI::loginWithSession(const std::string& session, LoginSuccess onSuccess, LoginFailure onError) {
    if (refuseWithoutGameId()) return;
    // Fails in the same form as a request that got no answer, so the caller can treat both alike.
    if (session.empty()) {
        if (onError) onError(std::string(), ErrorMessage::kNoAnswerCode);
        return;
    }
    sendLoginRequest(LoginWithSessionMessage(gameId_, session, "win32", ""), server_api_detail::kTimeoutSeconds,
                     std::move(onSuccess), std::move(onError));
}

void ServerAPI::linkSteam(const std::string& storeUserId, const std::string& ticketHex, bool connecting,
                          AnswerCallback callback) {
    const std::string session = getSession();
    if (session.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    sendToGameServer(LinkSteamMessage(session, storeUserId, ticketHex, connecting), server_api_detail::kTimeoutSeconds,
                     [this, callback = std::move(callback)](ServerMessage* answer) {
                         if (dynamic_cast<StatisticsResult*>(answer)) linkedToSteam_ = true;
                         if (!callback) return;
                         // Only this code gets a new text; other errors, results and a null answer
                         // go to the callback unchanged below.
                         if (ServerAPI::errorCodeOf(answer) == ErrorMessage::kNoAnswerCode) {
                             // Lives on the stack for this one call, so the callback must not keep
                             // the pointer. The code stays the same, and the translated text is
                             // one the player can be shown.
                             ErrorMessage unreachable(
                                 ErrorMessage::kNoAnswerCode,
                                 I18N::translate("Check your internet connection.",
                                                 "Message shown when game receives invalid data package."));
                             callback(&unreachable);
                             return;
                         }
                         callback(answer);
                     });
}

// Handles three kinds of answer and ignores the rest, null included, so a failed login can pass
// its answer on without checking it.
void ServerAPI::onGenericAnswer(ServerMessage* answer) {
    if (auto* error = dynamic_cast<ErrorMessage*>(answer)) {
        engine::log("!!! Request Error: %s", error->getText().c_str());
    } else if (auto* ping = dynamic_cast<StatisticsResult*>(answer)) {
        const bool success = ping->number(0) == 1;
        engine::log("Ping result: %s", success ? "SUCCESS" : "FAIL");
        // A successful ping starts a full interval. A failed one sets the timer to
        // kPingRetrySeconds instead, so the next ping is due once the remainder up to
        // kPingIntervalSeconds has passed.
        secondsSinceLastPing_ = success ? 0.0f : kPingRetrySeconds;
    } else if (auto* erased = dynamic_cast<RemoveAllUserDataResult*>(answer)) {
        engine::log("*** data erased *** Analytics: %s", erased->text(0).c_str());
    }
}
