// The requests the title scene sends: server commands, the inbox, the store login, the social news and the
// time-attack rank rewards.
#include <memory>
#include <utility>

#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "game/net/Analytics.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerMessageKinds.h"

namespace server_api_title_detail {
// The connect time-outs of the title's requests.
constexpr int kCommandsTimeoutSeconds = 20;
constexpr int kOfferWallTimeoutSeconds = 120;
constexpr int kStoreLoginTimeoutSeconds = 5;
constexpr int kListTimeoutSeconds = 15;
constexpr int kNewsTimeoutSeconds = 30;
}  // namespace server_api_title_detail

void ServerAPI::requestServerCommands(uint8_t messageId) {
    namespace d = server_api_title_detail;
    // stand-in: the title applies the commands of the answer.
    std::unique_ptr<ServerMessage> request;
    if (messageId == kServerCommandsByAccountMessageId)
        request = std::make_unique<GetServerCommandsByBrindlexID>(getSession());
    else if (messageId == kCustomServerCommandsByAccountMessageId)
        request = std::make_unique<GetServerCommandsCustomByBrindlexID>(getSession());
    else request = ServerMessage::create(messageId);
    if (!request) return;
    // The requests by user name the statistics user.
    if (messageId != kServerCommandsByAccountMessageId && messageId != kCustomServerCommandsByAccountMessageId)
        request->setUserId(Analytics::getInstance()->getUserId());
    sendToGameServer(*request,
                     messageId == kOfferWallCommandsMessageId ? d::kOfferWallTimeoutSeconds : d::kCommandsTimeoutSeconds,
                     nullptr);
}

void ServerAPI::requestNotifications() {
    notificationsAnswered_ = false;
    // This object owns the request, so it is alive when the answer comes.
    sendToGameServer(GetNotificationsRequest(normalizeLanguageCode(getGameLanguageCode(false))),
                     server_api_title_detail::kNewsTimeoutSeconds,
                     [this](ServerMessage*) { notificationsAnswered_ = true; });
}

void ServerAPI::loginWithSteam(const std::string& storeUserId, const std::string& ticketHex, LoginSuccess onSuccess,
                               LoginFailure onError) {
    if (refuseWithoutGameId()) return;
    sendLoginRequest(LoginWithSteamMessage(gameId_, storeUserId, ticketHex, getSession()),
                     server_api_title_detail::kStoreLoginTimeoutSeconds, std::move(onSuccess), std::move(onError));
}

void ServerAPI::requestNewsData(std::function<void(bool)> callback) {
    if (!hasSession()) return;
    sendToGameServer(NewsDataRequest(getSession()), server_api_title_detail::kNewsTimeoutSeconds,
                     [callback = std::move(callback)](ServerMessage* answer) {
                         if (callback) callback(answer->getMessageId() != ErrorMessage::kMessageId);
                     });
}

void ServerAPI::requestRankRewards(std::function<void(const std::vector<RankReward>&)> callback) {
    if (!hasSession()) return;
    sendToGameServer(LeaderboardGetRewards(getSession()), server_api_title_detail::kListTimeoutSeconds,
                     [callback = std::move(callback)](ServerMessage* answer) {
                         auto* rewards = dynamic_cast<LeaderboardGetRewardsResponse*>(answer);
                         if (!callback || !rewards) return;
                         std::vector<RankReward> list;
                         for (const wire::Record& record : rewards->getRewards())
                             list.push_back({recordNumber(record, 0), static_cast<int32_t>(recordNumber(record, 2)),
                                             recordText(record, 3)});
                         callback(list);
                     });
}

void ServerAPI::claimRankRewards(const std::vector<uint32_t>& ids, std::function<void(bool)> callback) {
    sendToGameServer(LeaderboardClaimRewards(getSession(), ids), server_api_title_detail::kListTimeoutSeconds,
                     [callback = std::move(callback)](ServerMessage* answer) {
                         if (callback) callback(answer->getMessageId() != ErrorMessage::kMessageId);
                     });
}
