#pragma once
// The game's door to the game server: it keeps the account's session and flags, sends the requests and hands
// each answer to the caller's callback. One instance (engine::Singleton), created on first use.
//
// Here: the game id, the version check, the logins and what their answers carry, the cloud-save decision after
// every login (keep this computer's progress and upload it, take the cloud copy, or let the player choose), the
// ping and its timer, the save upload, logging out, the resets and the account's deletion. Every request goes
// out as its message through the ServerConnection to the game server's address (a setting); with no address
// the game runs on its local profile and every request hears "no answer" (error 8) on the next frame. The
// session is kept by the settings module (enciphered, owner-only), read only through here and never logged.
//
// It also keeps what the social screens read: the friends and suggested players, the received, sent and
// blocked friend requests with their counts, the social limits, the news, the inbox and the time-attack
// leaderboards. Screens never talk to the server themselves: they call the requests here and read copies.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/LeaderboardData.h"
#include "game/net/FriendRequestInfo.h"
#include "game/net/NotificationInfo.h"
#include "game/net/SocialNeighborsListMessage.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Singleton.h"

class FieldMessage;
class ServerMessage;
namespace engine {
class EventCustom;
class EventDispatcher;
class EventListenerCustom;
}  // namespace engine

struct RemoteProfileSummary;

class ServerAPI : public engine::Ref, public engine::Singleton<ServerAPI> {
public:
    // Message identifiers of the requests sent here.
    static constexpr uint8_t kCheckVersionMessageId = 46;
    static constexpr uint8_t kLoginWithSessionMessageId = 170;
    static constexpr uint8_t kPingMessageId = 174;
    static constexpr uint8_t kLinkSteamMessageId = 232;
    // A ping is due this long after the last one while a session exists.
    static constexpr float kPingIntervalSeconds = 250.0f;
    // The engine user default where older builds kept the session; it is moved to the settings module's
    // enciphered file on the first read and blanked.
    static constexpr const char* kSessionDefaultKey = "session";
    // Posted after a login when this computer's progress stays and goes up to the account.
    static constexpr const char* kAccountChangedEvent = "BXID_HAS_CHANGED";
    // A login that the chooser cannot follow on, or a cloud copy that cannot be read.
    static constexpr const char* kInvalidRemoteText = "[SYNC] invalid remote data!";

    using LoginSuccess = std::function<void(uint32_t dataRevision, const std::map<std::string, std::string>& data)>;
    using LoginFailure = std::function<void(const std::string& message, int errorCode)>;
    using VersionCallback = std::function<void(uint32_t status, const std::string& text)>;

    // What an answer callback gets: the answer message, alive only during the call (an ErrorMessage when the
    // request failed).
    using AnswerCallback = std::function<void(ServerMessage* answer)>;
    // The error code of an answer that is an error message, else 0.
    static int errorCodeOf(const ServerMessage* answer);

    // Requests are refused until the game id is set.
    void setGameId(const std::string& gameId) { gameId_ = gameId; }
    const std::string& getGameId() const { return gameId_; }

    // The kept session; empty when the player has none.
    std::string getSession() const;
    bool hasSession() const { return !getSession().empty(); }
    // Keeps a new session (empty: none) enciphered at rest.
    void setSession(const std::string& session);
    // Forgets the session and the account: the flags, the kept session, the old user default, and the
    // profile's account id, e-mail and data revision.
    void clearAccount();
    // The account flags of the last login.
    bool hasEmailLogin() const { return emailLogin_; }
    bool isLinkedToSteam() const { return linkedToSteam_; }

    // Runs the ping timer; a ping goes out every 250 s while a session exists.
    void update(float dt);
    float secondsSinceLastPing() const { return secondsSinceLastPing_; }
    // Sends a ping with the session and restarts the ping timer; without a session nothing is sent and the
    // callback gets no message at once.
    void ping(AnswerCallback onAnswer);

    // Asks whether this build may still play: the callback gets the answer's status and text, or 0 and "" when
    // the answer is not a version answer.
    void checkVersion(const std::string& platformName, const std::string& version, const std::string& language,
                      VersionCallback callback);
    // Logs in with a stored session. Success gets the data revision and the login data (its saved profile
    // unpacked into "profile"); failure the error text and code. An empty session fails at once with "" and
    // code 8. Without a game id nothing is sent and neither callback runs.
    void loginWithSession(const std::string& session, LoginSuccess onSuccess, LoginFailure onError);
    // Keeps the cloud copy's summary from a login's data and runs the cloud-save decision.
    void handleLoginData(const std::map<std::string, std::string>& data, uint32_t dataRevision);
    // The cloud-save decision after a login: upload this computer's progress, adopt the cloud copy, or open
    // the chooser. Another account's cloud save is never written over without the player's choice.
    void resolveSync();
    // Takes the cloud copy in place of this computer's progress. The copy is read into a storage of its own
    // first: when it cannot be read, this computer's progress stays and false comes back (the player is told
    // "Loading data error, please try again."). Before replacing, this computer's progress is kept as
    // "profile.dat.before-cloud-<date>" (see keptReplacedGames); when it cannot be kept, nothing is replaced.
    bool adoptRemoteProfile();
    // Opens the chooser (the sync-conflict scene, through its screen link) over the running scene.
    void showSyncConflict();
    // Ends a sync: the news when the social feature is open, the intro marked done, then the title (or, during
    // the loading screen, the hand-over below).
    void finishSync();
    // While set (by the loading screen, which clears it when it hands over), a finished sync calls this
    // instead of opening the title.
    void setSyncHandOver(std::function<void()> handOver) { syncHandOver_ = std::move(handOver); }
    // What an account change asks of the game above the server code: a new game once the player logged out here
    // (the title's game reset), and the language-dependent tables read again once the profile changed under
    // them. The game data's loading sets both; left empty (the server code on its own), neither happens.
    struct AccountChanges {
        std::function<void()> newGame;
        std::function<void()> reloadData;
    };
    void setAccountChanges(AccountChanges changes) { accountChanges_ = std::move(changes); }
    // True from the chooser's opening until the player picked one.
    bool isSyncChoiceOpen() const { return syncChoiceOpen_; }
    // This computer's game, when a cloud copy replaces it, is written under this name in the writable folder
    // and moved at once to "<name>-<date and time, UTC>" ("-2", "-3" when that is taken), where no later
    // adoption writes; the newest few are kept, so a player (or support) can put one back as "profile.dat".
    static constexpr const char* kReplacedGameFileName = "profile.dat.before-cloud";
    static constexpr size_t kKeptReplacedGames = 5;
    // The kept games' full paths, oldest first.
    static std::vector<std::string> keptReplacedGames();
    // The highest day a played game reaches: far past the story and years of daily play. A cloud summary or
    // copy beyond it (or below day 1, or with funds or gems below 0) is damaged, not a game.
    static constexpr int64_t kHighestDay = 10000;
    // Links the store account to the session; the answer goes to `callback` (may be empty; without a session
    // it gets none at once).
    void linkSteam(const std::string& storeUserId, const std::string& ticketHex, bool connecting,
                   AnswerCallback callback);

    // ---- what the title scene asks (ServerAPITitle.cpp) -------------------------------------------------
    static constexpr uint8_t kServerCommandsMessageId = 13;
    static constexpr uint8_t kServerCommandsByAccountMessageId = 82;
    static constexpr uint8_t kCustomServerCommandsMessageId = 78;
    static constexpr uint8_t kCustomServerCommandsByAccountMessageId = 84;
    static constexpr uint8_t kOfferWallCommandsMessageId = 52;
    static constexpr uint8_t kNotificationsMessageId = 75;
    static constexpr uint8_t kLoginWithSteamMessageId = 172;
    static constexpr uint8_t kNewsDataMessageId = 202;
    static constexpr uint8_t kLeaderboardRewardsMessageId = 223;
    static constexpr uint8_t kLeaderboardClaimMessageId = 226;
    // One time-attack rank reward waiting to be claimed: its id (sent back to claim it), the place that earned
    // it (1 to 3) and its code ("d341": decoration 341).
    struct RankReward {
        uint32_t id = 0;
        int32_t rank = 0;
        std::string code;
    };
    // Asks for the inbox (sent with or without a session); the answered flag is false until its answer (or an
    // error) arrives.
    void requestNotifications();
    bool hasNotificationsAnswer() const { return notificationsAnswered_; }
    // A copy of the inbox messages of the last answer, in the order received (ServerAPIInbox.cpp).
    std::vector<NotificationInfo> getNotifications() const;
    // Keeps an inbox as a notifications answer would (the answer itself, and start scenes that show one).
    void setNotifications(std::vector<NotificationInfo> notifications);
    // Logs in with the store account: success gets the data revision and the login data, failure the error
    // text and code (8 and "" when no answer came). Without a game id nothing is sent and neither runs.
    void loginWithSteam(const std::string& storeUserId, const std::string& ticketHex, LoginSuccess onSuccess,
                        LoginFailure onError);
    // The commands the server keeps for the account: the general ones by session, the typed ones by the
    // account's public id. Without a session (or an account id) the callback gets no message at once.
    void requestCommandsForAccount(AnswerCallback callback);
    void requestCustomCommandsForAccount(AnswerCallback callback);
    // The time-attack rank rewards waiting for the player (an empty list without a session or a reward
    // answer), and their claim (true only when the server confirmed it).
    void getLeaderboardRewards(std::function<void(const std::vector<RankReward>&)> callback);
    void claimLeaderboardRewards(const std::vector<uint32_t>& ids, std::function<void(bool success)> callback);

    // ---- the news, the name, the avatar and the release notes (ServerAPINews.cpp) ------------------------------
    // What the version check hands on: 0 without a usable answer, else the server's verdict (1 to 3: an
    // update is out).
    enum VersionSupportType : uint32_t { kVersionUnknown = 0 };
    // The social news: friends, suggested players, limits, counts. True when a news answer came (false
    // without a session, at once). Raises the social notice when more friend requests wait than last time.
    void requestNews(std::function<void(bool success)> callback);
    bool hasNewsAnswer() const { return newsAnswered_; }
    // The release notes of this build (0 and "" when the answer is not a version answer); `keepAlive` is
    // retained until the answer or the failure.
    void requestReleaseNotes(engine::Ref* keepAlive, VersionCallback callback);
    // Renames the player on the server; the callback gets the answer (an error message when none came).
    void changeUsername(const std::string& name, AnswerCallback callback);
    // Sends the new avatar; true, and the avatar kept in the profile, only when the server took it.
    void setAvatar(const std::string& avatar, std::function<void(bool success)> callback);
    // The avatar the player shows to others.
    std::string getOwnAvatarString() const;

    // ---- the social lists and their caches (ServerAPISocial.cpp) --------------------------------------------
    // The requests: a page of friends (0 from the start, else the last answer's continuation number), another
    // player's friends and a search answer the message itself (none without a session); the rest answer
    // success (false without a session). Every callback runs once, without a session at once. Each edits the caches below when its answer is the expected kind.
    void requestFriendsList(uint32_t continuation, AnswerCallback callback);
    void requestOtherPlayerFriends(uint32_t playerId, AnswerCallback callback);
    void requestReceivedFriendRequests(std::function<void(bool success)> callback);
    void requestSentFriendRequests(std::function<void(bool success)> callback);
    void requestBlockedList(std::function<void(bool success)> callback);
    void sendFriendInvite(uint32_t playerId, const std::string& text, std::function<void(bool success)> callback);
    void unblockPlayer(uint32_t playerId, std::function<void(bool success)> callback);
    void acceptFriendRequest(uint32_t requestId, std::function<void(bool success)> callback);
    // Declining a received request, or withdrawing one the player sent.
    void declineFriendRequest(uint32_t requestId, std::function<void(bool success)> callback);
    void blockPlayer(uint32_t playerId, std::function<void(bool success)> callback);
    void removeFriend(uint32_t playerId, std::function<void(bool success)> callback);
    void giveRatingStar(uint32_t playerId, AnswerCallback callback);
    void searchFriend(const std::string& text, AnswerCallback callback, uint32_t number = 0);

    // Copies of the kept lists.
    SocialNeighborsListMessage getFriendsList() const { return friends_; }
    SocialNeighborsListMessage getNeighborsList() const { return neighbors_; }
    size_t getFriendsCount() const { return friends_.size(); }
    std::vector<FriendRequestInfo> getReceivedRequests() const { return receivedRequests_; }
    std::vector<FriendRequestInfo> getSentRequests() const { return sentRequests_; }
    std::vector<FriendRequestInfo> getBlockedPlayers() const { return blockedPlayers_; }
    uint32_t getReceivedCount() const { return receivedCount_; }
    uint32_t getSentCount() const { return sentCount_; }
    uint32_t getBlockedCount() const { return blockedCount_; }
    // The social limits the news sent ("friends", "stars_limit", "rating"); `fallback` when absent.
    int32_t getLimit(const std::string& key, int32_t fallback) const;
    int32_t getStarsLimit() const { return getLimit("stars_limit", 0); }
    int32_t getRatingLimit() const { return getLimit("rating", 0); }
    // Local edits of the caches (no request).
    void addFriendToCache(const SocialPlayerInfo& player);
    void removeReceivedRequest(uint32_t requestId);
    void removeSentRequest(uint32_t requestId);
    void blockRequestSender(uint32_t requestId);
    void removeBlockedPlayer(uint32_t playerId);
    // Puts back a request that a refused block or cancellation had taken out early (no double entries).
    void restoreReceivedRequest(const FriendRequestInfo& request);
    void restoreSentRequest(const FriendRequestInfo& request);
    // "PLAYER_RATED": the rated player's friends-list record takes the stars of the event's SocialPlayerInfo.
    static constexpr const char* kPlayerRatedEvent = "PLAYER_RATED";
    void onPlayerRated(engine::EventCustom* event);

    // ---- the session's early access and the save upload (ServerAPISave.cpp) -------------------------------
    static constexpr uint8_t kSaveUserDataMessageId = 163;
    // The custom event a save's answer posts when the notice was asked for: its user data is the
    // SaveUserDataResultMessage, or null when the save was not stored.
    static constexpr const char* kGameSavedEvent = "SHOW_GAME_SAVED_MESSAGE";
    // Whether the last login answered "early_access" = "1"; false with no session and after clearAccount.
    bool isEarlyAccess() const { return earlyAccess_; }
    // Uploads the saved game (the packed profile, its day, funds and gems, the chapter and the shop and garden
    // layouts) under the next data revision. With no session, while a save is in flight, or when the saved
    // funds are below 1 it calls back false at once and sends and posts nothing. Otherwise the answer posts the
    // game-saved event when `showNotice` is set (with the result only when the server stored the save) and
    // calls back true only when the server answered "stored". The callback may be empty.
    void saveUserData(bool logout, bool showNotice, std::function<void(bool saved)> callback);
    bool isSavePending() const { return savePending_; }
    // Sends a save's entries under a data revision (saveUserData's sending half).
    void sendSaveRequest(const std::map<std::string, std::string>& entries, uint32_t dataRevision,
                         AnswerCallback onAnswer);
    // The save entries of the profile as it stands (the map the upload carries, without "logout").
    static std::map<std::string, std::string> saveEntries();
    // Logs out on this computer: the local game files go and a new game starts, keeping the language and the
    // birth date.
    void logout();
    // What the answers of the requests that need no callback do: errors logged, a ping's result resets the
    // ping timer (235 s after a failed one, so the next ping comes soon), an erase logged.
    void onGenericAnswer(ServerMessage* answer);
    // A failed ping's answer sets the timer here, so the next ping is 15 s away.
    static constexpr float kPingRetrySeconds = 235.0f;

    // ---- the time-attack boards, and forgetting the social data ----------------------------------------------
    static constexpr uint8_t kDeletePlayerMessageId = 230;
    static constexpr uint8_t kResetSocialDataMessageId = 231;
    static constexpr uint8_t kRemoveAllUserDataMessageId = 41;
    // Forgets the social data this computer keeps and asks the server to forget the account's; `callback`
    // hears whether the server did (false without a session).
    void resetSocialData(std::function<void(bool done)> callback = nullptr);
    // The kind of board the game asks for: the time-attack event's.
    static constexpr uint32_t kTimeAttackLeaderboardKind = 2;
    // Asks for the time-attack boards; `done` hears whether a board answer came (false without a session).
    void loadLeaderboardScores(const std::function<void(bool ok)>& done);
    // A copy of the kept time-attack boards; an empty record while none came.
    LeaderboardData getLeaderboardScores() const;

    // ---- promo codes (ServerAPIPromo.cpp) ------------------------------------------------------------------
    // What a promo-code request answered: a reward list, an error with its code (8: no connection), or
    // nothing readable.
    struct PromoAnswer {
        enum class Kind { None, Reward, Error };
        Kind kind = Kind::None;
        int errorCode = 0;
        std::string rewards;
    };
    using PromoCallback = std::function<void(const PromoAnswer&)>;
    // The address promo codes go to (the game server's); empty when none is configured (nothing is then sent).
    static std::string promoServerUrl();
    // Sends the code with the fixed text; the callback runs once, on the main loop. When the game server is not
    // configured nothing is sent and it hears an error with code 8 at once. The fixed text is never logged.
    void redeemPromoCode(const std::string& code, const std::string& fixedText, PromoCallback callback);

    // ---- the account's requests (ServerAPIAccount.cpp) ------------------------------------------------
    // The server's copy of the progress from the last login answer; null until one came.
    const RemoteProfileSummary* getRemoteProfileSummary() const;
    void setRemoteProfileSummary(const RemoteProfileSummary* summary);
    // Deletes the account and its data on the server (true without a session: nothing to delete), or removes
    // every piece of play data it holds; the callback hears whether the server acknowledged (may be empty).
    void deletePlayer(std::function<void(bool done)> callback);
    void removeAllUserData(std::function<void(bool done)> callback);
    // Leaves the account on this computer: forgets the session and the account, then after a logout starts
    // a new game keeping the language and the birth date, or else keeps the progress here without an
    // account; the game data are read again. The caller returns to the title.
    void resetLocalAccount(bool logout);

private:
    friend class engine::Singleton<ServerAPI>;
    ServerAPI();
    ~ServerAPI() override;
    // The sync's two outcomes besides adopting: this computer's progress goes up to the account.
    void uploadLocalAndAnnounce();
    // Tells the player the cloud copy could not be taken.
    void tellLoadingError();
    // What the cloud copy of the last login holds, checked before the sync believes its summary.
    enum class CloudCopy {
        None,     // the account has no save
        Sound,    // summary and copy agree and hold a game
        Differs,  // the copy reads but its day is not the summary's: the summary now shows the copy's figures
        Damaged   // the summary or the copy holds no game
    };
    CloudCopy checkRemoteCopy();
    // The cloud copy is damaged: this computer's game stays as it is, nothing goes up, the player is told.
    void refuseRemoteCopy();
    // Writes this computer's game aside under a name of its own (kReplacedGameFileName); false when it could
    // not be kept, and then nothing may replace it.
    bool keepReplacedGame();
    bool refuseWithoutGameId() const;
    // Sends a message to the game server with a connect time-out; the answer goes to `onAnswer` (may be empty).
    void sendToGameServer(const ServerMessage& message, int timeoutSeconds, AnswerCallback onAnswer);
    // Sends one of the three friend-request list requests; a list answer replaces `list` and `count` (every
    // record marked blocked for the blocked list).
    void requestFriendRequestList(FieldMessage& request, std::vector<FriendRequestInfo>& list, uint32_t& count,
                                  bool blocked, std::function<void(bool success)> callback);
    // Sends a login request; a login answer goes to onSuccess, anything else (an error, no answer) to onError.
    void sendLoginRequest(const ServerMessage& request, int timeoutSeconds, LoginSuccess onSuccess,
                          LoginFailure onError);

    std::string gameId_;
    bool emailLogin_ = false;
    bool linkedToSteam_ = false;
    float secondsSinceLastPing_ = 0.0f;
    bool notificationsAnswered_ = false;
    bool earlyAccess_ = false;
    bool savePending_ = false;
    bool syncChoiceOpen_ = false;
    std::function<void()> syncHandOver_;
    AccountChanges accountChanges_;
    std::unique_ptr<RemoteProfileSummary> remoteSummary_;
    // The social caches, empty until answers fill them.
    SocialNeighborsListMessage friends_;
    SocialNeighborsListMessage neighbors_;
    std::vector<FriendRequestInfo> receivedRequests_;
    std::vector<FriendRequestInfo> sentRequests_;
    std::vector<FriendRequestInfo> blockedPlayers_;
    uint32_t receivedCount_ = 0;
    uint32_t sentCount_ = 0;
    uint32_t blockedCount_ = 0;
    std::map<std::string, int32_t> limits_;
    bool newsAnswered_ = false;
    std::vector<NotificationInfo> notifications_;
    // The time-attack boards by kind, as the last answer of each kind gave them.
    std::map<uint32_t, LeaderboardData> leaderboards_;
    engine::RefPtr<engine::EventListenerCustom> playerRatedListener_;
    // The dispatcher the listener was added to: the Director may have changed its own by the time this goes.
    engine::RefPtr<engine::EventDispatcher> playerRatedDispatcher_;
};
