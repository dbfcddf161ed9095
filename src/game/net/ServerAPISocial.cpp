// The social requests and the caches they keep: friends, suggested players, the three friend-request lists and
// their counts, the social limits. Counts always follow their lists' sizes after a change.
#include <algorithm>
#include <utility>

#include "core/I18nUtils.h"
#include "engine/events/EventCustom.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerMessageKinds.h"

namespace server_api_social_detail {

// Seconds to wait on requests that only read, such as lists and the player search. The requests
// that change something on the server use the longer limit below, 120 against 15.
constexpr int kListTimeoutSeconds = 15;
constexpr int kActionTimeoutSeconds = 120;
// What the answer to a friend-request answer carries in its action byte.
constexpr uint32_t kAccept = 1;
constexpr uint32_t kDecline = 2;

// Only a StatisticsResult whose first number is 1 counts as success. The dynamic_cast gives null
// for a null answer and for a message of another type, an error for instance, so those come out as
// false without a check of their own.
bool succeeded(const ServerMessage* answer) {
    const auto* result = dynamic_cast<const StatisticsResult*>(answer);
    return result && result->number(0) == 1;
}

// The one player whose invites the sent count leaves out.
constexpr uint32_t kUncountedInvitee = 3;

// Kept apart from succeeded() because a failure has two forms: an answer that says no, and no
// answer at all. sendFriendInvite counts the first and not the second, and the list requests swap
// the second for a text the player can read.
bool unreachable(const ServerMessage* answer) { return ServerAPI::errorCodeOf(answer) == ErrorMessage::kNoAnswerCode; }

// The player-facing text of a request that reached no server.
ErrorMessage noConnection() {
    // Translated on each call, so the text is in the language in use when the request fails. The
    // callers keep the result on their stack and pass its address on, so a callback must not hold
    // on to that pointer after it returns.
    return ErrorMessage(
        ErrorMessage::kNoAnswerCode,
        I18N::translate("Check your internet connection.", "Message shown when game receives invalid data package."));
}

// Fills a plain request of the session and, where it has one, a number.
void fill(FieldMessage& message, const std::string& session, uint32_t number = 0) {
    message.setText(0, session);
    // A message with field 0 alone has a size of 1, so its number is dropped and field 1 is never
    // touched. Requests with more fields, or with a text in field 1, set their fields one by one
    // instead.
    if (message.fields().size() > 1) message.setNumber(1, number);
}

void eraseRequest(std::vector<FriendRequestInfo>& list, uint32_t requestId) {
    auto it = std::find_if(list.begin(), list.end(),
                           [requestId](const FriendRequestInfo& r) { return r.requestId == requestId; });
    // An id that is not in the list changes nothing; the check is needed because erasing end() is
    // undefined. At most one record goes, the first with this id.
    if (it != list.end()) list.erase(it);
}

// Every record of the player goes (a blocked or removed player may have sent more than one request).
void erasePlayer(std::vector<FriendRequestInfo>& list, uint32_t playerId) {
    // remove_if moves the records to keep to the front in their old order and erase cuts off the
    // rest: with players 7, 9, 7 and playerId 7, only 9 is left.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [playerId](const FriendRequestInfo& r) { return r.playerId == playerId; }),
               list.end());
}

}  // namespace server_api_social_detail

// The answer updates friends_ before the callback runs, so the callback can already read the new
// cache. Without a session nothing is sent and the callback hears null before this method returns,
// a rule the other requests here share, with false in place of null where they report a bool.
void ServerAPI::requestFriendsList(uint32_t continuation, AnswerCallback callback) {
    namespace d = server_api_social_detail;
    const std::string session = getSession();
    if (session.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    SocialGetFriendsListMessage request;
    d::fill(request, session, continuation);
    sendToGameServer(request, d::kListTimeoutSeconds, [this, callback = std::move(callback)](ServerMessage* answer) {
        if (auto* page = dynamic_cast<SocialNeighborsListMessage*>(answer)) {
            // A later page joins the list; a first page starts it again.
            if (page->getContinuation() > 1) friends_.appendList(page);
            else friends_ = *page;
        }
        if (!callback) return;
        if (d::unreachable(answer)) {
            ErrorMessage error = d::noConnection();
            callback(&error);
            return;
        }
        // Everything else goes on unchanged, a server's own error message included, so the
        // callback has to check the type of what it gets.
        callback(answer);
    });
}

// The list of another player goes to the callback alone. It never enters friends_, which holds
// this player's own friends, and so the lambda does not need this object.
void ServerAPI::requestOtherPlayerFriends(uint32_t playerId, AnswerCallback callback) {
    namespace d = server_api_social_detail;
    const std::string session = getSession();
    if (session.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    SocialGetOtherPlayerFriendsMessage request;
    request.setText(0, session);
    request.setNumber(1, playerId);
    request.setNumber(2, 0);
    sendToGameServer(request, d::kListTimeoutSeconds, [callback = std::move(callback)](ServerMessage* answer) {
        if (!callback) return;
        if (d::unreachable(answer)) {
            ErrorMessage error = d::noConnection();
            callback(&error);
            return;
        }
        callback(answer);
    });
}

// The shared path of the received, sent and blocked lists. The list and its count are captured by
// reference and written when the answer arrives, so they must outlive the request; the three
// callers pass members of this object, and a local variable would not do.
void ServerAPI::requestFriendRequestList(FieldMessage& request, std::vector<FriendRequestInfo>& list, uint32_t& count,
                                         bool blocked, std::function<void(bool)> callback) {
    namespace d = server_api_social_detail;
    const std::string session = getSession();
    if (session.empty()) {
        if (callback) callback(false);
        return;
    }
    d::fill(request, session);
    sendToGameServer(request, d::kListTimeoutSeconds,
                     [&list, &count, blocked, callback = std::move(callback)](ServerMessage* answer) {
                         auto* requests = dynamic_cast<FriendRequestResponse*>(answer);
                         if (requests) {
                             // The answer replaces the list whole, so records added or removed
                             // here since the request went out give way to the server's. A failed
                             // request leaves the old list and count in place.
                             list = requests->getRequests();
                             // The status is set here for each record of the blocked list,
                             // whatever the answer carried, so these records match those that
                             // blockRequestSender adds itself.
                             if (blocked)
                                 for (FriendRequestInfo& record : list) record.status = FriendRequestInfo::kBlocked;
                             count = static_cast<uint32_t>(list.size());
                         }
                         if (callback) callback(requests != nullptr);
                     });
}

void ServerAPI::requestReceivedFriendRequests(std::function<void(bool)> callback) {
    GetReceivedFriendRequestsMessage request;
    requestFriendRequestList(request, receivedRequests_, receivedCount_, false, std::move(callback));
}

void ServerAPI::requestSentFriendRequests(std::function<void(bool)> callback) {
    GetSentFriendRequestsMessage request;
    requestFriendRequestList(request, sentRequests_, sentCount_, false, std::move(callback));
}

void ServerAPI::requestBlockedList(std::function<void(bool)> callback) {
    GetBlockedListRequestsMessage request;
    requestFriendRequestList(request, blockedPlayers_, blockedCount_, true, std::move(callback));
}

// The text sits in field 2, after the player's number, so the fields are set by hand. The sent
// count goes up without a record in sentRequests_: with 4 records it reads 5 after an invite,
// until a new list or a change to the cached one sets it to the list's size again.
void ServerAPI::sendFriendInvite(uint32_t playerId, const std::string& text, std::function<void(bool)> callback) {
    namespace d = server_api_social_detail;
    const std::string session = getSession();
    if (session.empty()) {
        if (callback) callback(false);
        return;
    }
    SocialFriendInviteMessage request;
    request.setText(0, session);
    request.setNumber(1, playerId);
    request.setText(2, text);
    sendToGameServer(request, d::kActionTimeoutSeconds,
                     [this, playerId, callback = std::move(callback)](ServerMessage* answer) {
                         // Every invite the server answered counts as sent, taken or not, but one to player 3;
                         // one that reached no server changes nothing.
                         const bool success = d::succeeded(answer);
                         // A player who has been invited leaves the suggestions; after a refusal
                         // they stay there and can be invited again.
                         if (success) neighbors_.removePlayer(playerId);
                         if (!d::unreachable(answer) && playerId != d::kUncountedInvitee) ++sentCount_;
                         if (callback) callback(success);
                     });
}

void ServerAPI::unblockPlayer(uint32_t playerId, std::function<void(bool)> callback) {
    namespace d = server_api_social_detail;
    const std::string session = getSession();
    if (session.empty()) {
        if (callback) callback(false);
        return;
    }
    SocialUnblockPlayerMessage request;
    d::fill(request, session, playerId);
    sendToGameServer(request, d::kActionTimeoutSeconds,
                     [this, playerId, callback = std::move(callback)](ServerMessage* answer) {
                         const bool success = d::succeeded(answer);
                         // Dropped only once the server agrees, so a failed unblock leaves the
                         // player in the list. All of the player's records go, and the count
                         // follows.
                         if (success) removeBlockedPlayer(playerId);
                         if (callback) callback(success);
                     });
}

// Takes the id of the request, not of the player. The cached request is not removed here;
// removeReceivedRequest does that separately.
void ServerAPI::acceptFriendRequest(uint32_t requestId, std::function<void(bool)> callback) {
    namespace d = server_api_social_detail;
    const std::string session = getSession();
    if (session.empty()) {
        if (callback) callback(false);
        return;
    }
    SocialFriendProcessInviteRequest request;
    request.setText(0, session);
    request.setNumber(1, requestId);
    request.setNumber(2, d::kAccept);
    sendToGameServer(request, d::kActionTimeoutSeconds, [this, callback = std::move(callback)](ServerMessage* answer) {
        auto* list = dynamic_cast<SocialNeighborsListMessage*>(answer);
        // The new friend comes as a list of exactly one; any other list is not trusted to be them.
        if (list && list->size() == 1) friends_.addPlayer(list->getPlayers().front());
        // True means that a list came back, which is a wider test than the one above: a list of 0
        // or 2 players also reports true but adds no one to friends_.
        if (callback) callback(list != nullptr);
    });
}

// The same message as acceptFriendRequest with 2 instead of 1 in its last field. The answer is a
// plain result rather than a list, and no cache changes here.
void ServerAPI::declineFriendRequest(uint32_t requestId, std::function<void(bool)> callback) {
    namespace d = server_api_social_detail;
    const std::string session = getSession();
    if (session.empty()) {
        if (callback) callback(false);
        return;
    }
    SocialFriendProcessInviteRequest request;
    request.setText(0, session);
    request.setNumber(1, requestId);
    request.setNumber(2, d::kDecline);
    sendToGameServer(request, d::kActionTimeoutSeconds, [callback = std::move(callback)](ServerMessage* answer) {
        if (callback) callback(d::succeeded(answer));
    });
}

void ServerAPI::blockPlayer(uint32_t playerId, std::function<void(bool)> callback) {
    namespace d = server_api_social_detail;
    const std::string session = getSession();
    if (session.empty()) {
        if (callback) callback(false);
        return;
    }
    BlockPlayerRequest request;
    d::fill(request, session, playerId);
    sendToGameServer(request, d::kActionTimeoutSeconds,
                     [this, playerId, callback = std::move(callback)](ServerMessage* answer) {
                         const bool success = d::succeeded(answer);
                         // The caches change before the callback, so a screen that redraws from it
                         // no longer finds the player. Received requests are erased by player and
                         // not by request id, and the count is then read from what is left.
                         if (success) {
                             friends_.removePlayer(playerId);
                             neighbors_.removePlayer(playerId);
                             d::erasePlayer(receivedRequests_, playerId);
                             receivedCount_ = static_cast<uint32_t>(receivedRequests_.size());
                         }
                         if (callback) callback(success);
                     });
}

void ServerAPI::removeFriend(uint32_t playerId, std::function<void(bool)> callback) {
    namespace d = server_api_social_detail;
    const std::string session = getSession();
    if (session.empty()) {
        if (callback) callback(false);
        return;
    }
    SocialFriendRemoveMessage request;
    d::fill(request, session, playerId);
    sendToGameServer(request, d::kActionTimeoutSeconds,
                     [this, playerId, callback = std::move(callback)](ServerMessage* answer) {
                         const bool success = d::succeeded(answer);
                         if (success) {
                             friends_.removePlayer(playerId);
                             // The local figure follows the removal without a new request to the
                             // server: a stored 12 becomes 11.
                             limits_["friends"] = getLimit("friends", 0) - 1;
                         }
                         if (callback) callback(success);
                     });
}

void ServerAPI::giveRatingStar(uint32_t playerId, AnswerCallback callback) {
    namespace d = server_api_social_detail;
    const std::string session = getSession();
    if (session.empty()) {
        // Nothing to send; a waiting visit hears "no answer" at once and lets its button go.
        if (callback) callback(nullptr);
        return;
    }
    GiveRatingStarRequest request;
    d::fill(request, session, playerId);
    sendToGameServer(request, d::kActionTimeoutSeconds, [this, callback = std::move(callback)](ServerMessage* answer) {
        // Only a star the server accepted uses one up. The floor keeps the figure from going
        // negative: 1 becomes 0, and 0 stays 0.
        if (d::succeeded(answer)) limits_["stars_limit"] = std::max(0, getStarsLimit() - 1);
        if (!callback) return;
        if (d::unreachable(answer)) {
            ErrorMessage error = d::noConnection();
            callback(&error);
            return;
        }
        callback(answer);
    });
}

void ServerAPI::searchFriend(const std::string& text, AnswerCallback callback, uint32_t number) {
    namespace d = server_api_social_detail;
    const std::string session = getSession();
    if (session.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    SocialFriendSearchMessage request;
    request.setText(0, session);
    request.setText(1, text);
    request.setNumber(2, number);
    sendToGameServer(request, d::kListTimeoutSeconds, [callback = std::move(callback)](ServerMessage* answer) {
        if (!callback) return;
        if (d::unreachable(answer)) {
            // Carries the same code as noConnection() but a fixed text that is not translated, so
            // a caller should recognise this case by the code and not by the words.
            ErrorMessage error(ErrorMessage::kNoAnswerCode, "Invalid buffer received");
            callback(&error);
            return;
        }
        callback(answer);
    });
}

// The fallback is for a key that is missing; a stored 0 comes back as 0. The lookup uses find
// because operator[] would add the key and cannot be used in a const method.
int32_t ServerAPI::getLimit(const std::string& key, int32_t fallback) const {
    auto it = limits_.find(key);
    return it == limits_.end() ? fallback : it->second;
}

void ServerAPI::addFriendToCache(const SocialPlayerInfo& player) {
    // A player already in the cache is left as they are: the record is neither doubled nor
    // refreshed with the newer data.
    if (!friends_.findPlayer(player.playerId)) friends_.addPlayer(player);
}

void ServerAPI::removeReceivedRequest(uint32_t requestId) {
    server_api_social_detail::eraseRequest(receivedRequests_, requestId);
    // Set from the list's size and not lowered by one, so an id that was not found cannot push the
    // count below the real number of records.
    receivedCount_ = static_cast<uint32_t>(receivedRequests_.size());
}

void ServerAPI::removeSentRequest(uint32_t requestId) {
    server_api_social_detail::eraseRequest(sentRequests_, requestId);
    sentCount_ = static_cast<uint32_t>(sentRequests_.size());
}

// Changes the local lists only and sends nothing; blockPlayer is the request to the server. An
// unknown id leaves both lists and both counts alone.
void ServerAPI::blockRequestSender(uint32_t requestId) {
    auto it = std::find_if(receivedRequests_.begin(), receivedRequests_.end(),
                           [requestId](const FriendRequestInfo& r) { return r.requestId == requestId; });
    if (it == receivedRequests_.end()) return;
    // Copied before the erase, which destroys the record and makes the iterator invalid.
    FriendRequestInfo blocked = *it;
    blocked.status = FriendRequestInfo::kBlocked;
    receivedRequests_.erase(it);
    blockedPlayers_.push_back(std::move(blocked));
    receivedCount_ = static_cast<uint32_t>(receivedRequests_.size());
    blockedCount_ = static_cast<uint32_t>(blockedPlayers_.size());
}

// The reverse of blockRequestSender. The argument must not refer to a record inside
// blockedPlayers_ or receivedRequests_, since both are erased from before it is copied; pass a
// copy.
void ServerAPI::restoreReceivedRequest(const FriendRequestInfo& request) {
    removeBlockedPlayer(request.playerId);
    // Clears a record with the same id first, so restoring twice still leaves one. The restored
    // request goes to the end of the list, not to its old place.
    server_api_social_detail::eraseRequest(receivedRequests_, request.requestId);
    FriendRequestInfo back = request;
    // Takes back the blocked mark, which the record may still carry from its time in the blocked
    // list.
    back.status = 0;
    receivedRequests_.push_back(std::move(back));
    receivedCount_ = static_cast<uint32_t>(receivedRequests_.size());
}

// As with received requests, a record with the same id is replaced and moves to the end, and the
// argument must not be a record of sentRequests_ itself. The status is kept as given.
void ServerAPI::restoreSentRequest(const FriendRequestInfo& request) {
    server_api_social_detail::eraseRequest(sentRequests_, request.requestId);
    sentRequests_.push_back(request);
    sentCount_ = static_cast<uint32_t>(sentRequests_.size());
}

// Works by player, not by request id, so a player with several blocked records disappears
// completely. Both unblockPlayer and restoreReceivedRequest rely on this.
void ServerAPI::removeBlockedPlayer(uint32_t playerId) {
    server_api_social_detail::erasePlayer(blockedPlayers_, playerId);
    blockedCount_ = static_cast<uint32_t>(blockedPlayers_.size());
}

void ServerAPI::onPlayerRated(engine::EventCustom* event) {
    // The cast is unchecked, so whoever sends this event must attach a SocialPlayerInfo or
    // nothing. An event without data is ignored.
    const auto* rated = event ? static_cast<const SocialPlayerInfo*>(event->getUserData()) : nullptr;
    if (!rated) return;
    // Only the stars are copied, and only for a player in the friends cache; anyone else's rating
    // changes nothing here.
    if (SocialPlayerInfo* friendRecord = friends_.findPlayer(rated->playerId)) friendRecord->stars = rated->stars;
}
