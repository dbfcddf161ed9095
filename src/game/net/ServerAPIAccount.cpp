// The account's requests of the server API: deleting the player, erasing the play data, resetting the
// social data and leaving the account on this computer.
#include <memory>
#include <string>

#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "game/net/Analytics.h"
#include "game/net/RemoteProfileSummary.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerConnection.h"
#include "game/net/ServerMessageKinds.h"
#include "platform/GameSettings.h"

namespace serverapi_account_detail {
constexpr int kTimeoutSeconds = 15;
constexpr int kEraseTimeoutSeconds = 60;
}  // namespace serverapi_account_detail

const RemoteProfileSummary* ServerAPI::getRemoteProfileSummary() const { return remoteSummary_.get(); }

void ServerAPI::setRemoteProfileSummary(const RemoteProfileSummary* summary) {
    remoteSummary_ = summary ? std::make_unique<RemoteProfileSummary>(*summary) : nullptr;
}

void ServerAPI::deletePlayer(std::function<void(bool)> callback) {
    const std::string session = getSession();
    if (session.empty()) {
        // Nothing on the server belongs to this computer: there is nothing to delete.
        if (callback) callback(true);
        return;
    }
    sendToGameServer(DeletePlayerRequest(session), serverapi_account_detail::kTimeoutSeconds,
                     [callback = std::move(callback)](ServerMessage* answer) {
                         // Only the server's "done" is a deletion; its plain acknowledgement with any other
                         // result is not.
                         auto* result = dynamic_cast<StatisticsResult*>(answer);
                         if (callback) callback(result && result->number(0) == 1);
                     });
}

void ServerAPI::removeAllUserData(std::function<void(bool)> callback) {
    RemoveAllUserDataRequest request;
    request.setUserId(Analytics::getInstance()->getUserId());
    ServerConnection::getInstance()->send(request, this, serverapi_account_detail::kEraseTimeoutSeconds,
                                          platform::GameSettings::getInstance().secondaryServerUrl(),
                                          [this](ServerMessage* answer) {
                                              onGenericAnswer(answer);
                                              return true;
                                          });
    deletePlayer(std::move(callback));
}

void ServerAPI::resetSocialData(std::function<void(bool)> callback) {
    // What this computer knows of the account's social life goes first, whatever the server answers.
    friends_ = SocialNeighborsListMessage();
    neighbors_ = SocialNeighborsListMessage();
    receivedRequests_.clear();
    sentRequests_.clear();
    blockedPlayers_.clear();
    receivedCount_ = sentCount_ = blockedCount_ = 0;
    limits_.clear();
    newsAnswered_ = false;
    const std::string session = getSession();
    if (session.empty()) {
        if (callback) callback(false);
        return;
    }
    ResetSocialDataRequest request;
    request.setText(0, session);
    sendToGameServer(request, serverapi_account_detail::kTimeoutSeconds,
                     [callback = std::move(callback)](ServerMessage* answer) {
                         auto* result = dynamic_cast<StatisticsResult*>(answer);
                         if (callback) callback(result && result->number(0) == 1);
                     });
}

void ServerAPI::resetLocalAccount(bool logout) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->endProvisionalSession(false);
    clearAccount();
    remoteSummary_.reset();
    if (logout) {
        // The account's game left with the account: a new game here, in the same language, for the same player.
        this->logout();
    } else {
        // The progress stays on this computer without an account.
        profile->save();
        profile->saveCopyAs("profile.dat.bak");
    }
    if (accountChanges_.reloadData) accountChanges_.reloadData();
}
