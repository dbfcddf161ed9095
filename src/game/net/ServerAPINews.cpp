// The news that refreshes the social caches in one answer, the release notes, the player's name and avatar,
// and the time-attack boards.
#include <utility>

#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "game/net/ServerAPI.h"
#include "game/net/ServerMessageKinds.h"

namespace server_api_news_detail {
// Connect time-outs handed to sendToGameServer: the news gets the longest, the release notes the
// shortest, and the name, avatar and board requests share the 15 seconds.
constexpr int kNewsTimeoutSeconds = 30;
constexpr int kShortTimeoutSeconds = 5;
constexpr int kTimeoutSeconds = 15;
// The profile's count of friend requests the player was last told about.
constexpr const char* kLastFriendRequestsKey = "last_friend_requests";
}  // namespace server_api_news_detail

// One news answer replaces the friends, the suggested players, the limits and the three counts
// together. A failed answer touches none of them, so the earlier values stay readable while
// hasNewsAnswer() remains false.
void ServerAPI::requestNews(std::function<void(bool)> callback) {
    namespace d = server_api_news_detail;
    const std::string session = getSession();
    if (session.empty()) {
        if (callback) callback(false);
        return;
    }
    // Cleared only once a request really goes out; a call without a session leaves the flag as it
    // was.
    newsAnswered_ = false;
    sendToGameServer(NewsDataRequest(session), d::kNewsTimeoutSeconds,
                     [this, callback = std::move(callback)](ServerMessage* answer) {
                         auto* news = dynamic_cast<NewsDataMessage*>(answer);
                         // The cast gives null both for a missing answer and for an error message,
                         // so both end here.
                         if (!news) {
                             if (callback) callback(false);
                             return;
                         }
                         // The lists are copied because the answer lives only during this call. A
                         // list the answer lacks becomes empty rather than keeping its old
                         // entries.
                         friends_ = news->getFriends() ? *news->getFriends() : SocialNeighborsListMessage();
                         neighbors_ = news->getNeighbors() ? *news->getNeighbors() : SocialNeighborsListMessage();
                         // Emptied first, so a limit missing from this answer falls back to the
                         // default in getLimit instead of keeping an old value.
                         limits_.clear();
                         if (const IntDictionaryMessage* limits = news->getLimits())
                             for (const auto& [key, value] : limits->getValues())
                                 limits_[key] = static_cast<int32_t>(value);
                         // Only the counts are refreshed here. The request lists themselves are
                         // not, so a count can differ from the size of its list.
                         receivedCount_ = news->getReceivedCount();
                         sentCount_ = news->getSentCount();
                         blockedCount_ = news->getBlockedCount();
                         // More friend requests wait than the player last heard of: the social badge goes up.
                         PlayerProfile* profile = PlayerProfile::getInstance();
                         const int64_t lastTold = profile->getInt(d::kLastFriendRequestsKey, 0);
                         // With 2 stored and 5 waiting, the notice is raised and 5 is stored. If 3
                         // wait next time, nothing is raised but 3 is stored, so a later 4 raises
                         // it again.
                         if (lastTold < int64_t(receivedCount_)) profile->setSocialNotification(true);
                         profile->setInt(d::kLastFriendRequestsKey, static_cast<int>(receivedCount_), true);
                         // Set after the caches are filled and before the callback, which may
                         // therefore read both.
                         newsAnswered_ = true;
                         if (callback) callback(true);
                     });
}

void ServerAPI::requestReleaseNotes(engine::Ref* keepAlive, VersionCallback callback) {
    // The lambda holds a plain pointer, so this reference keeps the object alive until the answer.
    // It is released after the callback, which may still use the object.
    if (keepAlive) keepAlive->retain();
    sendToGameServer(
        ReleaseNotesRequest("win32", getAppVersionString(), normalizeLanguageCode(getGameLanguageCode(false))),
        server_api_news_detail::kShortTimeoutSeconds,
        [keepAlive, callback = std::move(callback)](ServerMessage* answer) {
            // Any other answer (or none) gives 0 and no notes, so the caller always hears back.
            auto* result = dynamic_cast<CheckVersionResult*>(answer);
            if (callback) callback(result ? result->getSupportType() : 0, result ? result->getText() : std::string());
            if (keepAlive) keepAlive->release();
        });
}

// The new name is only sent; nothing here writes it to the profile, so that is left to the
// callback. Without a session the callback gets null, not an error message.
void ServerAPI::changeUsername(const std::string& name, AnswerCallback callback) {
    const std::string session = getSession();
    if (session.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    ChangeUsernameRequest request;
    request.setText(0, session);
    request.setText(1, name);
    sendToGameServer(request, server_api_news_detail::kTimeoutSeconds,
                     [callback = std::move(callback)](ServerMessage* answer) {
                         if (!callback) return;
                         if (errorCodeOf(answer) == ErrorMessage::kNoAnswerCode) {
                             // This replacement lives on the stack, so the callback must not keep
                             // the pointer.
                             ErrorMessage error(ErrorMessage::kNoAnswerCode, "Invalid buffer received");
                             callback(&error);
                             return;
                         }
                         callback(answer);
                     });
}

void ServerAPI::setAvatar(const std::string& avatar, std::function<void(bool)> callback) {
    const std::string session = getSession();
    if (session.empty()) {
        if (callback) callback(false);
        return;
    }
    SetAvatarRequest request;
    request.setText(0, session);
    request.setText(1, avatar);
    sendToGameServer(request, server_api_news_detail::kTimeoutSeconds,
                     [avatar, callback = std::move(callback)](ServerMessage* answer) {
                         // The avatar the others see changes only when the server took it; an error keeps the
                         // one the player had.
                         auto* result = dynamic_cast<StatisticsResult*>(answer);
                         const bool taken = result && result->number(0) == 1;
                         // Stored before the callback runs, so getOwnAvatarString() already
                         // returns the new avatar there.
                         if (taken) PlayerProfile::getInstance()->setAvatarString(avatar);
                         if (callback) callback(taken);
                     });
}

std::string ServerAPI::getOwnAvatarString() const { return PlayerProfile::getInstance()->getAvatarString(); }

void ServerAPI::loadLeaderboardScores(const std::function<void(bool ok)>& done) {
    const std::string session = getSession();
    if (session.empty()) {
        if (done) done(false);
        return;
    }
    LeaderboardLoadScoresRequest request;
    request.setText(0, session);
    request.setNumber(1, kTimeAttackLeaderboardKind);
    request.setNumber(2, 0);
    sendToGameServer(request, server_api_news_detail::kTimeoutSeconds, [this, done](ServerMessage* answer) {
        auto* scores = dynamic_cast<LeaderboardLoadScoresResponse*>(answer);
        if (scores) {
            LeaderboardData data = scores->getData();
            // The board is filed under the kind the answer names, not the one requested. Only a
            // board of kTimeAttackLeaderboardKind is seen by getLeaderboardScores.
            const uint32_t kind = data.kind;
            leaderboards_[kind] = std::move(data);
        }
        if (done) done(scores != nullptr);
    });
}

LeaderboardData ServerAPI::getLeaderboardScores() const {
    // A lookup with find adds no empty entry to the map when no board has come.
    auto it = leaderboards_.find(kTimeAttackLeaderboardKind);
    return it == leaderboards_.end() ? LeaderboardData() : it->second;
}
