// The requests the title scene sends: server commands, the inbox, the store login, the social news and the
// time-attack rank rewards.
#include <utility>

#include "game/net/ServerAPI.h"

void ServerAPI::requestServerCommands(uint8_t messageId) {
    ServerRequest request;
    request.messageId = messageId;
    request.fields["session"] = getSession();
    // stand-in: the server work applies the commands of the answer.
    transport().send(request, [](const ServerAnswer&) {});
}

void ServerAPI::requestNotifications() {
    notificationsAnswered_ = false;
    ServerRequest request;
    request.messageId = kNotificationsMessageId;
    request.fields["session"] = getSession();
    // The transport belongs to this object, so an answer never outlives it.
    transport().send(request, [this](const ServerAnswer&) { notificationsAnswered_ = true; });
}

void ServerAPI::loginWithSteam(const std::string& storeUserId, const std::string& ticketHex, LoginSuccess onSuccess,
                               LoginFailure onError) {
    if (refuseWithoutGameId()) return;
    ServerRequest request;
    request.messageId = kLoginWithSteamMessageId;
    request.fields["session"] = getSession();
    request.fields["ticket"] = ticketHex;
    request.fields["store_user"] = storeUserId;
    request.fields["game"] = gameId_;
    request.timeoutSeconds = 5;
    sendLoginRequest(request, std::move(onSuccess), std::move(onError));
}

void ServerAPI::requestNewsData(std::function<void(bool)> callback) {
    if (!hasSession()) return;
    ServerRequest request;
    request.messageId = kNewsDataMessageId;
    request.fields["session"] = getSession();
    transport().send(request, [callback = std::move(callback)](const ServerAnswer& answer) {
        if (callback) callback(!answer.isError());
    });
}

void ServerAPI::requestRankRewards(std::function<void(const std::vector<RankReward>&)> callback) {
    if (!hasSession()) return;
    ServerRequest request;
    request.messageId = kLeaderboardRewardsMessageId;
    request.fields["session"] = getSession();
    // stand-in: the server work reads the reward entries of the answer; none are read yet.
    transport().send(request, [callback = std::move(callback)](const ServerAnswer& answer) {
        if (callback && !answer.isError()) callback({});
    });
}

void ServerAPI::claimRankRewards(const std::vector<uint32_t>& ids, std::function<void(bool)> callback) {
    ServerRequest request;
    request.messageId = kLeaderboardClaimMessageId;
    request.fields["session"] = getSession();
    std::string joined;
    for (uint32_t id : ids) joined += (joined.empty() ? "" : ",") + std::to_string(id);
    request.fields["ids"] = joined;
    transport().send(request, [callback = std::move(callback)](const ServerAnswer& answer) {
        if (callback) callback(!answer.isError());
    });
}
