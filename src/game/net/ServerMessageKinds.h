#pragma once
// Every kind of server message the game knows, by the names of the protocol. The kinds the game only has to
// read and pass on are plain field-table messages; the kinds it builds or reads get constructors from values and
// named getters over the same fields. The field tables are in ServerMessageKinds*.cpp, one file per family.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/DataBuffer.h"
#include "core/LeaderboardData.h"
#include "engine/base/Value.h"
#include "game/net/DayStatsEvent.h"
#include "game/net/FieldMessage.h"
#include "game/net/FriendRequestInfo.h"
#include "game/net/NotificationInfo.h"
#include "game/net/SaveUserDataResultMessage.h"
#include "game/net/SocialNeighborsListMessage.h"

// Kinds that are only read and written back unchanged (the game never builds or reads into them).
// clang-format off
#define FORNALIA_PLAIN_MESSAGE_KINDS(X) \
    X(StatisticsActivate, 1) \
    X(StatisticsActivateResult, 2) \
    X(DayStatistics, 4) \
    X(StatisticsResult, 5) \
    X(DayAdditionalStatistics, 6) \
    X(ItemPurchasedEvent, 7) \
    X(inAppPurchasedEvent, 8) \
    X(ConsolidatedAnalyticsResult, 10) \
    X(AgeGateStats, 15) \
    X(StatisticsReActivate, 16) \
    X(GenericEvent, 17) \
    X(StatisticsSetTestGroup, 20) \
    X(Ch3ProgressEvent, 22) \
    X(CrossPromotionVelvette, 23) \
    X(ZuzuzScoreStats, 24) \
    X(TutorialCutResponseTime, 28) \
    X(EventStats, 29) \
    X(AdvFunnelPointsEvent, 30) \
    X(ZuzuzScoreEvent, 32) \
    X(ItemBoughtEvent, 33) \
    X(inAppBoughtEvent, 34) \
    X(ZuzuzScoreBreakdown, 37) \
    X(EventStatsMessage, 40) \
    X(EventBankruptcyMessage, 43) \
    X(IAPShopStatsMessage, 44) \
    X(FAQStatsMessage, 45) \
    X(Halloween20StatsEvent, 50) \
    X(RegisterSyncIDRequest, 19) \
    X(SendDebugFile, 36) \
    X(RemoveAllUserDataRequest, 41) \
    X(RemoveAllUserDataResult, 42) \
    X(WinterEventStats, 55) \
    X(NotificationStatsMessage, 56) \
    X(StarterBundleStats, 59) \
    X(IDFARequestStats, 60) \
    X(GemIntroPopupStats, 61) \
    X(GardenShopRefreshStatsMessage, 63) \
    X(Summer21EventStatsMessage, 64) \
    X(Ch4StoryChoiceStatsMessage, 65) \
    X(Ch4ProgressStatsMessage, 66) \
    X(Ch4PromoAdPurchaseMessage, 67) \
    X(Ch4MegabyteUsageStatsMessage, 68) \
    X(Ch4GardenSpeedupStatsMessage, 69) \
    X(Ch4GardenFreeToppingInventoryMessage, 70) \
    X(Ch4GardenPlantHistoryMessage, 71) \
    X(Halloween21ProgressMessage, 73) \
    X(Halloween21GemsUsageMessage, 74) \
    X(LogEventQuestPopupMessage, 77) \
    X(BigCounterStatsMessage, 85) \
    X(ResetDataLog, 83) \
    X(StatsStartSessionRequest, 57) \
    X(StatsStartSessionResult, 58) \
    X(LoginWithEmailAndPasswordMessage, 165) \
    X(LoginWithGooglePlayMessage, 167) \
    X(LoginWithEmailAndPincodeMessage, 173) \
    X(SocialGetFriendsListMessage, 192) \
    X(SocialGetNeighborsListMessage, 194) \
    X(SocialFriendInviteMessage, 196) \
    X(SocialFriendProcessInviteRequest, 197) \
    X(SocialGetGiftsRequest, 198) \
    X(SocialGetGiftsResult, 199) \
    X(ClaimGiftsRequest, 200) \
    X(SocialSendGiftMessage, 203) \
    X(SocialFriendRemoveMessage, 204) \
    X(SocialFriendSearchMessage, 205) \
    X(GetSentFriendRequestsMessage, 211) \
    X(BlockPlayerRequest, 214) \
    X(SocialGetOtherPlayerFriendsMessage, 215) \
    X(GetReceivedFriendRequestsMessage, 217) \
    X(SocialUnblockPlayerMessage, 221) \
    X(GetBlockedListRequestsMessage, 222) \
    X(GetRatingTable, 207) \
    X(GetRatingTableResult, 208) \
    X(ChangeUsernameRequest, 209) \
    X(ResetProgressRequest, 210) \
    X(SetAvatarRequest, 213) \
    X(GiveRatingStarRequest, 216) \
    X(LeaderboardSendScoreRequest, 218) \
    X(LeaderboardLoadScoresRequest, 219) \
    X(RedeemPromoCodeResponse, 228) \
    X(DebugResetSocialLimitsRequest, 229) \
    X(ResetSocialDataRequest, 231) \
    X(GetRemoteConfig, 38) \
    X(ServerCommandsCustomList, 79) \
    X(OfferWallRewardCommandsList, 53)
// clang-format on

#define FORNALIA_DECLARE_PLAIN_MESSAGE(Name, Id)  \
    class Name : public FieldMessage {            \
    public:                                       \
        static constexpr uint8_t kMessageId = Id; \
        Name() : FieldMessage(Id) {}              \
    };
FORNALIA_PLAIN_MESSAGE_KINDS(FORNALIA_DECLARE_PLAIN_MESSAGE)
#undef FORNALIA_DECLARE_PLAIN_MESSAGE

// ---- errors, configuration, version ---------------------------------------------------------------------

// The answer that stands for every failure: a code (only its low byte travels) and a text.
class ErrorMessage : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 3;
    static constexpr int kWrongFormatCode = 3;  // a damaged answer or an unknown kind
    static constexpr int kNoAnswerCode = 8;     // no server, no connection, a time-out
    ErrorMessage() : FieldMessage(kMessageId) {}
    ErrorMessage(int code, std::string errorText) : FieldMessage(kMessageId), code_(code) {
        setNumber(0, static_cast<uint8_t>(code));
        setText(1, std::move(errorText));
    }
    int getCode() const { return code_; }
    const std::string& getText() const { return text(1); }

protected:
    void afterRead() override { code_ = static_cast<int>(number(0)); }

private:
    int code_ = 0;
};

// The configuration answer: typed values by key and the server's time. Entries of a type the game does not
// know, and number entries that hold no number, are left out.
class RemoteConfigData : public ServerMessage {
public:
    static constexpr uint8_t kMessageId = 39;
    RemoteConfigData() : ServerMessage(kMessageId) {}
    RemoteConfigData(engine::ValueMap values, uint32_t serverTime)
        : ServerMessage(kMessageId), values_(std::move(values)), time_(serverTime) {}
    std::unique_ptr<DataBuffer> serialize() const override;
    void read(DataBuffer& buffer, uint8_t version) override;
    engine::ValueMap getValues() const { return values_; }
    uint32_t getTime() const { return time_; }

private:
    engine::ValueMap values_;
    uint32_t time_ = 0;
};

// The version check and the release notes ask with the platform, the version text and the language.
class CheckVersionMessage : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 46;
    CheckVersionMessage() : FieldMessage(kMessageId) {}
    CheckVersionMessage(std::string platform, std::string version, std::string language) : FieldMessage(kMessageId) {
        setText(0, std::move(platform));
        setText(1, std::move(version));
        setText(2, std::move(language));
    }
};
class ReleaseNotesRequest : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 48;
    ReleaseNotesRequest() : FieldMessage(kMessageId) {}
    ReleaseNotesRequest(std::string platform, std::string version, std::string language) : FieldMessage(kMessageId) {
        setText(0, std::move(platform));
        setText(1, std::move(version));
        setText(2, std::move(language));
    }
};
class CheckVersionResult : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 47;
    CheckVersionResult() : FieldMessage(kMessageId) {}
    CheckVersionResult(uint32_t supportType, std::string message) : FieldMessage(kMessageId) {
        setNumber(0, supportType);
        setText(1, std::move(message));
    }
    uint32_t getSupportType() const { return number(0); }
    const std::string& getText() const { return text(1); }
};

// ---- server-pushed commands -----------------------------------------------------------------------------

// The requests by analytics user (13, 78, 52) carry the user id; those by account (82, 84) a text.
class GetServerCommands : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 13;
    explicit GetServerCommands(uint8_t kind = kMessageId) : FieldMessage(kind) {}
};
class GetServerCommandsCustom : public GetServerCommands {
public:
    GetServerCommandsCustom() : GetServerCommands(78) {}
};
class GetOfferWallRewardCommands : public GetServerCommands {
public:
    GetOfferWallRewardCommands() : GetServerCommands(52) {}
};
class GetServerCommandsByBrindlexID : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 82;
    explicit GetServerCommandsByBrindlexID(std::string text = "", uint8_t kind = kMessageId) : FieldMessage(kind) {
        setText(0, std::move(text));
    }
};
class GetServerCommandsCustomByBrindlexID : public GetServerCommandsByBrindlexID {
public:
    // Its own: the one it would inherit names the general commands' request.
    static constexpr uint8_t kMessageId = 84;
    explicit GetServerCommandsCustomByBrindlexID(std::string accountId = "")
        : GetServerCommandsByBrindlexID(std::move(accountId), kMessageId) {}
};
// A list of (name, value) commands.
class ServerCommandsList : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 14;
    ServerCommandsList() : FieldMessage(kMessageId) {}
    const std::vector<wire::Record>& getCommands() const { return field(0).records; }
};

// ---- account, login, session, save -------------------------------------------------------------------------

class LoginWithSessionMessage : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 170;
    LoginWithSessionMessage() : FieldMessage(kMessageId) {}
    LoginWithSessionMessage(std::string game, std::string session, std::string platform, std::string device)
        : FieldMessage(kMessageId) {
        setText(0, std::move(game));
        setText(1, std::move(session));
        setText(2, std::move(platform));
        setText(3, std::move(device));
    }
};
class LoginWithSteamMessage : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 172;
    LoginWithSteamMessage() : FieldMessage(kMessageId) {}
    LoginWithSteamMessage(std::string game, std::string storeUser, std::string ticketHex, std::string storedSession)
        : FieldMessage(kMessageId) {
        setText(0, std::move(game));
        setText(1, std::move(storeUser));
        setText(2, std::move(ticketHex));
        setText(3, std::move(storedSession));
    }
};
class LinkSteamMessage : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 232;
    LinkSteamMessage() : FieldMessage(kMessageId) {}
    LinkSteamMessage(std::string session, std::string storeUser, std::string ticketHex, bool linking)
        : FieldMessage(kMessageId) {
        setText(0, std::move(session));
        setText(1, std::move(storeUser));
        setText(2, std::move(ticketHex));
        setNumber(3, linking ? 1 : 0);
    }
};
// The answer to both logins: the new session, the data revision of the account's save and the account data.
class LoginResultMessage : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 162;
    LoginResultMessage() : FieldMessage(kMessageId) {}
    LoginResultMessage(std::string session, uint32_t dataRevision, std::map<std::string, std::string> data)
        : FieldMessage(kMessageId) {
        setText(0, std::move(session));
        setNumber(1, dataRevision);
        field(2).texts = std::move(data);
    }
    const std::string& getSession() const { return text(0); }
    uint32_t getDataRevision() const { return number(1); }
    const std::map<std::string, std::string>& getData() const { return field(2).texts; }
};
class SaveUserDataMessage : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 163;
    SaveUserDataMessage() : FieldMessage(kMessageId) {}
    SaveUserDataMessage(std::string session, uint32_t dataRevision, std::map<std::string, std::string> entries)
        : FieldMessage(kMessageId) {
        setText(0, std::move(session));
        setNumber(1, dataRevision);
        field(2).texts = std::move(entries);
    }
};
// One text, the session: the keep-alive and the account deletion.
class PingMessage : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 174;
    explicit PingMessage(std::string session = "", uint8_t kind = kMessageId) : FieldMessage(kind) {
        setText(0, std::move(session));
    }
};
class DeletePlayerRequest : public PingMessage {
public:
    static constexpr uint8_t kMessageId = 230;  // its own, not the keep-alive's it would inherit
    explicit DeletePlayerRequest(std::string session = "") : PingMessage(std::move(session), kMessageId) {}
};

// ---- social, news, leaderboards ---------------------------------------------------------------------------

// The requests of one text, the session or the language: notifications (75), the news (202).
class GetNotificationsRequest : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 75;
    explicit GetNotificationsRequest(std::string language = "") : FieldMessage(kMessageId) {
        setText(0, std::move(language));
    }
};
class NewsDataRequest : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 202;
    explicit NewsDataRequest(std::string session = "") : FieldMessage(kMessageId) { setText(0, std::move(session)); }
};
// The social limits inside the news answer: a number by key.
class IntDictionaryMessage : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 206;
    IntDictionaryMessage() : FieldMessage(kMessageId) {}
    explicit IntDictionaryMessage(std::map<std::string, uint32_t> values) : FieldMessage(kMessageId) {
        field(0).numbers = std::move(values);
    }
    const std::map<std::string, uint32_t>& getValues() const { return field(0).numbers; }
};
// The received, sent or blocked friend requests.
class FriendRequestResponse : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 212;
    FriendRequestResponse() : FieldMessage(kMessageId) {}
    explicit FriendRequestResponse(const std::vector<FriendRequestInfo>& requests);
    std::vector<FriendRequestInfo> getRequests() const;
};
// The inbox.
class GetNotificationsResult : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 76;
    GetNotificationsResult() : FieldMessage(kMessageId) {}
    explicit GetNotificationsResult(const std::vector<NotificationInfo>& notifications);
    std::vector<NotificationInfo> getNotifications() const;
};
// The time-attack boards: the answer's kind first, then every board with its listed scores.
class LeaderboardLoadScoresResponse : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 220;
    LeaderboardLoadScoresResponse() : FieldMessage(kMessageId) {}
    explicit LeaderboardLoadScoresResponse(const LeaderboardData& data);
    LeaderboardData getData() const;
};
// The news and social summary; only ever received, so it is never written.
class NewsDataMessage : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 201;
    NewsDataMessage() : FieldMessage(kMessageId) {}
    std::unique_ptr<DataBuffer> serialize() const override { return nullptr; }
    // The counts of item 6: friend requests sent, waiting, the players blocked, and the fourth number.
    uint32_t getSentCount() const { return counts_[0]; }
    uint32_t getReceivedCount() const { return counts_[1]; }
    uint32_t getFourthNumber() const { return counts_[2]; }
    uint32_t getBlockedCount() const { return counts_[3]; }
    // The news items, one record each.
    const std::vector<wire::Record>& getNewsItems() const { return field(0).records; }
    // The nested answers; none where the slot held another kind.
    const SocialNeighborsListMessage* getFriends() const { return nested<SocialNeighborsListMessage>(1); }
    const SocialNeighborsListMessage* getNeighbors() const { return nested<SocialNeighborsListMessage>(2); }
    const IntDictionaryMessage* getLimits() const { return nested<IntDictionaryMessage>(3); }
    const ServerMessage* getRatingTable() const { return nested<ServerMessage>(4); }

protected:
    void afterRead() override;

private:
    template <class T>
    const T* nested(size_t index) const {
        const auto& slot = field(index).messages;
        return slot.empty() ? nullptr : dynamic_cast<const T*>(slot.front().get());
    }
    uint32_t counts_[4] = {0, 0, 0, 0};
};
// Asks for the time-attack rank rewards (kind 2).
class LeaderboardGetRewards : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 223;
    explicit LeaderboardGetRewards(std::string session = "") : FieldMessage(kMessageId) {
        setText(0, std::move(session));
        setNumber(1, 2);
    }
};
// The rewards: per reward its id, a second number, the place and the code.
class LeaderboardGetRewardsResponse : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 225;
    LeaderboardGetRewardsResponse() : FieldMessage(kMessageId) {}
    const std::vector<wire::Record>& getRewards() const { return field(0).records; }
};
class LeaderboardClaimRewards : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 226;
    LeaderboardClaimRewards() : FieldMessage(kMessageId) {}
    LeaderboardClaimRewards(std::string session, const std::vector<uint32_t>& ids) : FieldMessage(kMessageId) {
        setText(0, std::move(session));
        for (uint32_t id : ids) {
            wire::Record record;
            record.values.resize(1);
            record.values[0].number = id;
            field(1).records.push_back(std::move(record));
        }
    }
};
class RedeemPromoCodeRequest : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 227;
    RedeemPromoCodeRequest() : FieldMessage(kMessageId) {}
    RedeemPromoCodeRequest(std::string fixedText, std::string code) : FieldMessage(kMessageId) {
        setText(0, std::move(fixedText));
        setText(1, std::move(code));
    }
};

// ---- analytics batches --------------------------------------------------------------------------------------

// The batch the analytics client sends: its own user id, platform and version, and whole inner messages.
class AdvConsolidatedAnalyticsMessage : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 21;
    AdvConsolidatedAnalyticsMessage() : FieldMessage(kMessageId) {}
    std::vector<ServerMessage*> getMessages() const;
    void addMessage(std::unique_ptr<ServerMessage> message) { field(3).messages.push_back(std::move(message)); }
    void restamp(uint32_t userId, const std::string& platform, const std::string& version);
    // Takes every day record not yet finished out of the batch: returns the last (the caller owns it) and drops
    // the ones before it; none when there is none.
    std::unique_ptr<DayStatsEvent> takeUnfinishedDayStats();
};
// The older batch, read from old cache files: inner messages without lengths.
class ConsolidatedAnalyticsMessage : public FieldMessage {
public:
    static constexpr uint8_t kMessageId = 9;
    ConsolidatedAnalyticsMessage() : FieldMessage(kMessageId) {}
    void setUserId(uint32_t userId) override;
};
