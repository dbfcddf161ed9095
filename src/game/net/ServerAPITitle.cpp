// The requests the title scene sends: the server commands kept for the account, the inbox, the store login
// and the time-attack rank rewards.
#include <cstddef>
#include <string>
#include <utility>

#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/base/Utf8.h"
#include "game/net/NotificationInfo.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerMessageKinds.h"

namespace server_api_title_detail {
// The connect time-outs of the title's requests.
constexpr int kCommandsTimeoutSeconds = 20;
constexpr int kStoreLoginTimeoutSeconds = 5;
constexpr int kListTimeoutSeconds = 15;
constexpr int kNewsTimeoutSeconds = 30;

// An inbox title is a heading: the reminder bubble over the title's top row shows it on one line. A longer
// one (a faulty or hostile server's) is cut at a whole character, with "...", so the bubble keeps its size.
constexpr size_t kMostTitleCharacters = 48;
std::string boundedTitle(const std::string& title) {
    // The limit counts characters but substr counts bytes, so prefixBytes turns the first 48
    // characters into their byte length and no multi-byte character is split. A title of exactly
    // 48 comes back unchanged; one of 60 becomes 48 characters plus three dots, 51 in all.
    if (engine::utf8::characterCount(title) <= kMostTitleCharacters) return title;
    return title.substr(0, engine::utf8::prefixBytes(title, kMostTitleCharacters)) + "...";
}
}  // namespace server_api_title_detail

void ServerAPI::requestCommandsForAccount(AnswerCallback callback) {
    const std::string session = getSession();
    if (session.empty()) {
        // Without a session the callback runs with null before this method returns, so a caller
        // must have its own state ready before it calls.
        if (callback) callback(nullptr);
        return;
    }
    sendToGameServer(GetServerCommandsByBrindlexID(session), server_api_title_detail::kCommandsTimeoutSeconds,
                     std::move(callback));
}

void ServerAPI::requestCustomCommandsForAccount(AnswerCallback callback) {
    // This request is keyed by the account id from the profile, not by the session, so it can go
    // out when requestCommandsForAccount cannot, and the other way round.
    const std::string accountId = PlayerProfile::getInstance()->getBrindlexId();
    if (accountId.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    sendToGameServer(GetServerCommandsCustomByBrindlexID(accountId), server_api_title_detail::kCommandsTimeoutSeconds,
                     std::move(callback));
}

void ServerAPI::requestNotifications() {
    // Lowered before the send: if the answer came while sendToGameServer was still running,
    // lowering it afterwards would wipe out the true set below.
    notificationsAnswered_ = false;
    // This object owns the request, so it is alive when the answer comes.
    sendToGameServer(GetNotificationsRequest(normalizeLanguageCode(getGameLanguageCode(false))),
                     server_api_title_detail::kNewsTimeoutSeconds, [this](ServerMessage* answer) {
                         // The cast gives null for a missing answer or one of another type; the
                         // list from an earlier request then stays as it was.
                         if (auto* inbox = dynamic_cast<GetNotificationsResult*>(answer)) {
                             notifications_ = inbox->getNotifications();
                             for (NotificationInfo& message : notifications_)
                                 message.title = server_api_title_detail::boundedTitle(message.title);
                         }
                         // Raised after a failed answer too, so true means that the request is
                         // over, not that an inbox was received.
                         notificationsAnswered_ = true;
                     });
}

void ServerAPI::loginWithSteam(const std::string& storeUserId, const std::string& ticketHex, LoginSuccess onSuccess,
                               LoginFailure onError) {
    if (refuseWithoutGameId()) return;
    // The session is passed as it stands, empty or not: unlike the reward requests below, a login
    // is not refused here for lack of one.
    sendLoginRequest(LoginWithSteamMessage(gameId_, storeUserId, ticketHex, getSession()),
                     server_api_title_detail::kStoreLoginTimeoutSeconds, std::move(onSuccess), std::move(onError));
}

void ServerAPI::getLeaderboardRewards(std::function<void(const std::vector<RankReward>&)> callback) {
    const std::string session = getSession();
    if (session.empty()) {
        // A failed answer gives an empty list as well, so the callback cannot tell a missing
        // session or answer from having no rewards.
        if (callback) callback({});
        return;
    }
    LeaderboardGetRewards request(session);
    request.setNumber(1, kTimeAttackLeaderboardKind);
    sendToGameServer(request, server_api_title_detail::kListTimeoutSeconds,
                     [callback = std::move(callback)](ServerMessage* answer) {
                         if (!callback) return;
                         std::vector<RankReward> list;
                         // Cells 0, 2 and 3 of a record fill the reward in that order; cell 1 is
                         // not read.
                         if (auto* rewards = dynamic_cast<LeaderboardGetRewardsResponse*>(answer))
                             for (const wire::Record& record : rewards->getRewards())
                                 list.push_back({recordNumber(record, 0), static_cast<int32_t>(recordNumber(record, 2)),
                                                 recordText(record, 3)});
                         callback(list);
                     });
}

void ServerAPI::claimLeaderboardRewards(const std::vector<uint32_t>& ids, std::function<void(bool)> callback) {
    const std::string session = getSession();
    if (session.empty()) {
        if (callback) callback(false);
        return;
    }
    sendToGameServer(LeaderboardClaimRewards(session, ids), server_api_title_detail::kListTimeoutSeconds,
                     [callback = std::move(callback)](ServerMessage* answer) {
                         auto* result = dynamic_cast<StatisticsResult*>(answer);
                         // Only a StatisticsResult whose number 0 is exactly 1 counts as claimed;
                         // null, another message type or a value such as 2 reports false.
                         if (callback) callback(result && result->number(0) == 1);
                     });
}
