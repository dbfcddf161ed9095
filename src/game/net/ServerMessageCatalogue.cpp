// The catalogue of message kinds, one table per family: the kind's byte, its class, its fields in wire order
// (with the protocol version each is read from) and which field is the analytics user id.
#include <array>
#include <memory>
#include <vector>

#include "game/net/FieldMessage.h"
#include "game/net/ServerMessageKinds.h"

namespace server_message_catalogue_detail {

using namespace wire;

// The day statistics and the analytics family.
std::vector<MessageKind> statisticsKinds() {
    // Each row gives the kind byte, the name, the fields in wire order, the index of the user id
    // field (-1 for none) and the factory. A number in a field is the version it is read from, and
    // its place in the row is its place on the wire. DayStatsEvent shows why a newer field need
    // not come last: at version 28 its flag follows the 23rd u32 directly, while from 29 a 24th
    // u32 sits between them. The 33 and 32 in its message lists match the ItemBoughtEvent and
    // ZuzuzScoreEvent rows, so renumber them together.
    static const Fields kCount = {u32()};
    return {
        {1, "StatisticsActivate", {text(), text(), text(), u32(), text(6)}, -1, &makeMessage<StatisticsActivate>},
        {2, "StatisticsActivateResult", {u32()}, -1, &makeMessage<StatisticsActivateResult>},
        {4,
         "DayStatistics",
         {u32(), u32(), real(), real(), real(), real(), real(), real(), u32(), u32(), u32(), u32(), u32(), u32(),
          byte()},
         0,
         &makeMessage<DayStatistics>},
        {5, "StatisticsResult", {byte()}, -1, &makeMessage<StatisticsResult>},
        {6,
         "DayAdditionalStatistics",
         {u32(), u32(), real(), real(), real(), real()},
         0,
         &makeMessage<DayAdditionalStatistics>},
        {7, "ItemPurchasedEvent", {u32(), u32(), byte(), text(), real()}, 0, &makeMessage<ItemPurchasedEvent>},
        {8, "inAppPurchasedEvent", {u32(), u32(), u32(), real(), byte(3)}, 0, &makeMessage<inAppPurchasedEvent>},
        {9, "ConsolidatedAnalyticsMessage", {messages(0)}, -1, &makeMessage<ConsolidatedAnalyticsMessage>},
        {10, "ConsolidatedAnalyticsResult", {byte()}, -1, &makeMessage<ConsolidatedAnalyticsResult>},
        {15, "AgeGateStats", {byte()}, -1, &makeMessage<AgeGateStats>},
        {16, "StatisticsReActivate", {u32(), text(), text()}, 0, &makeMessage<StatisticsReActivate>},
        {17, "GenericEvent", {text(), text(), text()}, -1, &makeMessage<GenericEvent>},
        {20, "StatisticsSetTestGroup", {u32(), text()}, 0, &makeMessage<StatisticsSetTestGroup>},
        {21,
         "AdvConsolidatedAnalyticsMessage",
         {u32(), text(), text(), sizedMessages()},
         -1,
         &makeMessage<AdvConsolidatedAnalyticsMessage>},
        {22, "Ch3ProgressEvent", {u32(), u32()}, 0, &makeMessage<Ch3ProgressEvent>},
        {23, "CrossPromotionVelvette", {u32()}, -1, &makeMessage<CrossPromotionVelvette>},
        {24,
         "ZuzuzScoreStats",
         {u32(), u32(), u32(), text(), text(9), byte(10), flagAny(10), text(10), text(14)},
         0,
         &makeMessage<ZuzuzScoreStats>},
        {28, "TutorialCutResponseTime", {u32(), real()}, 0, &makeMessage<TutorialCutResponseTime>},
        {29,
         "EventStats",
         {u32(), u32(), u32(), u32(), u32(), text(11, Before::U32AsText), text(), text(), real(), list(kCount)},
         0,
         &makeMessage<EventStats>},
        {30, "AdvFunnelPointsEvent", {byte(), text()}, -1, &makeMessage<AdvFunnelPointsEvent>},
        {32,
         "ZuzuzScoreEvent",
         {u32(), u32(), byte(), flagAny(), u32(), byte(20), text(), text()},
         -1,
         &makeMessage<ZuzuzScoreEvent>},
        {33,
         "ItemBoughtEvent",
         {u32(21), u32(21), text(21), u32(21), u32(21), byte(21), text(21)},
         0,
         &makeMessage<ItemBoughtEvent>},
        {34,
         "inAppBoughtEvent",
         {u32(), u32(), text(), u32(), u32(26, Before::FloatAsU32), byte()},
         0,
         &makeMessage<inAppBoughtEvent>},
        {35,
         "DayStatsEvent",
         {u32(21), u32(21), u32(21), u32(21), u32(21), u32(21), u32(21),     u32(21),          u32(21),
          u32(21), u32(21), u32(21), u32(21), u32(21), u32(21), u32(21),     u32(21),          u32(21),
          u32(21), u32(21), u32(21), u32(21), u32(21), u32(29), flagAny(21), messages(33, 21), messages(32, 21)},
         0,
         &makeMessage<DayStatsEvent>},
        {37, "ZuzuzScoreBreakdown", {u32(), byteMap()}, -1, &makeMessage<ZuzuzScoreBreakdown>},
        {40, "EventStatsMessage", {u32(), u32(), text(), byte(), byte(), byte()}, 0, &makeMessage<EventStatsMessage>},
        {43, "EventBankruptcyMessage", {u32(), u32(), u32()}, 0, &makeMessage<EventBankruptcyMessage>},
        {44,
         "IAPShopStatsMessage",
         {u32(), u32(), u32(), u32(), u32(), u32(), text(), text(), text()},
         0,
         &makeMessage<IAPShopStatsMessage>},
        {45, "FAQStatsMessage", {u32(), flagAny()}, -1, &makeMessage<FAQStatsMessage>},
        {50,
         "Halloween20StatsEvent",
         {u32(), byte(), byte(), u32(), u32(), byte()},
         0,
         &makeMessage<Halloween20StatsEvent>},
    };
}

// Errors, configuration, version and sync; the server-pushed commands.
std::vector<MessageKind> configurationKinds() {
    // Element layout of both ServerCommandsList (14) and OfferWallRewardCommandsList (53), so a
    // change here changes the two answers at once. The rows below need not be sorted by id, since
    // lookup goes through an index built later. In them a user id index of 0 goes with a leading
    // u32; the two requests that open with a text have -1. GetRemoteConfig and RemoteConfigData
    // have empty field lists, which says only that the table describes nothing behind the kind
    // byte: a class may still override read() and serialize().
    static const Fields kCommand = {text(), u32()};
    // Three texts instead of a text and a number, used by ServerCommandsCustomList (79) alone, so
    // the two command layouts can change separately.
    static const Fields kCustomCommand = {text(), text(), text()};
    return {
        {3, "ErrorMessage", {byte(), text()}, -1, &makeMessage<ErrorMessage>},
        {19, "RegisterSyncIDRequest", {u32(), text()}, 0, &makeMessage<RegisterSyncIDRequest>},
        {36, "SendDebugFile", {u32(), text(), blob()}, 0, &makeMessage<SendDebugFile>},
        {38, "GetRemoteConfig", {}, -1, &makeMessage<GetRemoteConfig>},
        {39, "RemoteConfigData", {}, -1, &makeMessage<RemoteConfigData>},
        {41, "RemoveAllUserDataRequest", {u32()}, 0, &makeMessage<RemoveAllUserDataRequest>},
        {42, "RemoveAllUserDataResult", {text(), text()}, -1, &makeMessage<RemoveAllUserDataResult>},
        {46, "CheckVersionMessage", {text(), text(), text()}, -1, &makeMessage<CheckVersionMessage>},
        {47, "CheckVersionResult", {u32(), text()}, -1, &makeMessage<CheckVersionResult>},
        {48, "ReleaseNotesRequest", {text(), text(), text()}, -1, &makeMessage<ReleaseNotesRequest>},
        {13, "GetServerCommands", {u32()}, 0, &makeMessage<GetServerCommands>},
        {78, "GetServerCommandsCustom", {u32()}, 0, &makeMessage<GetServerCommandsCustom>},
        {52, "GetOfferWallRewardCommands", {u32()}, 0, &makeMessage<GetOfferWallRewardCommands>},
        {82, "GetServerCommandsByBrindlexID", {text()}, -1, &makeMessage<GetServerCommandsByBrindlexID>},
        {84, "GetServerCommandsCustomByBrindlexID", {text()}, -1, &makeMessage<GetServerCommandsCustomByBrindlexID>},
        {14, "ServerCommandsList", {list(kCommand)}, -1, &makeMessage<ServerCommandsList>},
        {53, "OfferWallRewardCommandsList", {list(kCommand)}, -1, &makeMessage<OfferWallRewardCommandsList>},
        {79, "ServerCommandsCustomList", {list(kCustomCommand)}, -1, &makeMessage<ServerCommandsCustomList>},
    };
}

// Event and chapter statistics.
std::vector<MessageKind> eventStatisticsKinds() {
    // The user id index has to be set by hand, as the field types do not reveal it:
    // GemIntroPopupStats and Ch4ProgressStatsMessage are both two u32 fields, yet the first has
    // index 0 and the second -1. ResetDataLog starts with a text, so its index is 1; putting
    // another field in front would require 2. No field here carries a version, so a field added
    // later needs one, or older bytes would be read as if they held it. In long runs of one type,
    // such as Halloween21ProgressMessage, two swapped fields still compile and read the same
    // bytes, only into the wrong places.
    return {
        {55, "WinterEventStats", {u32(), u32(), u32(), u32(), u32(), u32(), text()}, 0, &makeMessage<WinterEventStats>},
        {56, "NotificationStatsMessage", {text()}, -1, &makeMessage<NotificationStatsMessage>},
        {59, "StarterBundleStats", {byte()}, -1, &makeMessage<StarterBundleStats>},
        {60, "IDFARequestStats", {u32(), text(), u32(), u32(), u32()}, 0, &makeMessage<IDFARequestStats>},
        {61, "GemIntroPopupStats", {u32(), u32()}, 0, &makeMessage<GemIntroPopupStats>},
        {63, "GardenShopRefreshStatsMessage", {u32(), flagAny()}, 0, &makeMessage<GardenShopRefreshStatsMessage>},
        {64,
         "Summer21EventStatsMessage",
         {u32(), byte(), u32(), u32(), u32(), u32()},
         0,
         &makeMessage<Summer21EventStatsMessage>},
        {65, "Ch4StoryChoiceStatsMessage", {text()}, -1, &makeMessage<Ch4StoryChoiceStatsMessage>},
        {66, "Ch4ProgressStatsMessage", {u32(), u32()}, -1, &makeMessage<Ch4ProgressStatsMessage>},
        {67, "Ch4PromoAdPurchaseMessage", {u32(), u32(), text(), u32()}, 0, &makeMessage<Ch4PromoAdPurchaseMessage>},
        {68,
         "Ch4MegabyteUsageStatsMessage",
         {u32(), u32(), u32(), flagAny()},
         0,
         &makeMessage<Ch4MegabyteUsageStatsMessage>},
        {69, "Ch4GardenSpeedupStatsMessage", {u32(), text(), u32()}, 0, &makeMessage<Ch4GardenSpeedupStatsMessage>},
        {70,
         "Ch4GardenFreeToppingInventoryMessage",
         {u32(), u32(), u32(), u32(), u32(), u32(), u32()},
         0,
         &makeMessage<Ch4GardenFreeToppingInventoryMessage>},
        {71,
         "Ch4GardenPlantHistoryMessage",
         {u32(), u32(), text(), text(), text()},
         0,
         &makeMessage<Ch4GardenPlantHistoryMessage>},
        {73,
         "Halloween21ProgressMessage",
         {u32(), byte(), byte(), byte(), byte(), byte(), byte(), byte(), byte(), byte(), byte(), byte(), byte(), byte(),
          byte()},
         0,
         &makeMessage<Halloween21ProgressMessage>},
        {74, "Halloween21GemsUsageMessage", {byte(), byte()}, -1, &makeMessage<Halloween21GemsUsageMessage>},
        {77,
         "LogEventQuestPopupMessage",
         {u32(), text(), text(), u32(), text(), u32(), text(), u32()},
         0,
         &makeMessage<LogEventQuestPopupMessage>},
        {83, "ResetDataLog", {text(), u32(), u32(), text()}, 1, &makeMessage<ResetDataLog>},
        {85, "BigCounterStatsMessage", {u32(), u32(), u32()}, -1, &makeMessage<BigCounterStatsMessage>},
    };
}

// Account, login, session and save.
std::vector<MessageKind> accountKinds() {
    // No row here marks a user id field, even where a u32 is present. Versioned fields sit between
    // unversioned ones, so the version decides what follows what. LoginWithGooglePlayMessage read
    // at version 22 is three texts and the flag; at 23 to 26 it is four texts and the flag; from
    // 27 it is five texts and the flag. LoginResultMessage and SaveUserDataMessage have identical
    // field lists, so only the kind bytes 162 and 163 tell them apart on the wire.
    return {
        {57,
         "StatsStartSessionRequest",
         {text(), text(), text(), text(24)},
         -1,
         &makeMessage<StatsStartSessionRequest>},
        {58, "StatsStartSessionResult", {text()}, -1, &makeMessage<StatsStartSessionResult>},
        {162, "LoginResultMessage", {text(), u32(), textMap()}, -1, &makeMessage<LoginResultMessage>},
        {163, "SaveUserDataMessage", {text(), u32(), textMap()}, -1, &makeMessage<SaveUserDataMessage>},
        {165,
         "LoginWithEmailAndPasswordMessage",
         {text(), text(), text(), text()},
         -1,
         &makeMessage<LoginWithEmailAndPasswordMessage>},
        {167,
         "LoginWithGooglePlayMessage",
         {text(), text(), text(23), text(), text(27), flagAny()},
         -1,
         &makeMessage<LoginWithGooglePlayMessage>},
        {170,
         "LoginWithSessionMessage",
         {text(), text(), text(27), text(27)},
         -1,
         &makeMessage<LoginWithSessionMessage>},
        {171, "SaveUserDataResultMessage", {byte(), u32()}, -1, &makeMessage<SaveUserDataResultMessage>},
        {172, "LoginWithSteamMessage", {text(), text(), text(), text()}, -1, &makeMessage<LoginWithSteamMessage>},
        {173,
         "LoginWithEmailAndPincodeMessage",
         {text(), text(), text(), text(), text(27), text(27), flag()},
         -1,
         &makeMessage<LoginWithEmailAndPincodeMessage>},
        {174, "PingMessage", {text()}, -1, &makeMessage<PingMessage>},
        {230, "DeletePlayerRequest", {text()}, -1, &makeMessage<DeletePlayerRequest>},
        {232, "LinkSteamMessage", {text(), text(), text(), flag()}, -1, &makeMessage<LinkSteamMessage>},
    };
}

// Social, news and notifications.
std::vector<MessageKind> socialKinds() {
    // One player in SocialNeighborsListMessage (195). NewsDataMessage names kind 195 twice among
    // its fields, so a change here reaches the news answer as well. The third field has its
    // present form from version 31, the version this game writes; the Before argument selects how
    // it is read in older data, where a plain version number would simply leave the field out.
    static const Fields kPlayer = {
        u32(), text(), text(31, Before::OneByte), byte(), u16(), u32(), u32(), u32(), text(), text(), text(), byte()};
    // Goes to listWithHeader() ahead of the player layout: these two fields belong to the list as
    // a whole and are not repeated for each player.
    static const Fields kListHeader = {flag(), u32()};
    // Two fields depend on version 31 in different ways. The second text has an older form below
    // it, while the u32 behind that text does not exist there, so at version 30 the u16 comes
    // straight after the older form.
    static const Fields kFriendRequest = {u32(),   u32(), u32(), text(), text(31, Before::OneByte),
                                          u32(31), u16(), u32()};
    static const Fields kNotification = {u32(), u32(), u32(), text(), text(), byte()};
    // Shared by SocialGetGiftsResult (199) and the first list of NewsDataMessage (201); both
    // answers must change together if this does.
    static const Fields kNewsItem = {u32(), u32(), text(), u32(), u32(), u32(), text()};
    // A list takes a field table for its element even when that element is a single number, as in
    // ClaimGiftsRequest.
    static const Fields kNumber = {u32()};
    // Element of the last list in NewsDataMessage. That row holds two messages of kind 195 side by
    // side, so only their position distinguishes them and their order must stay as it is.
    static const Fields kCountPair = {u32(), u32()};
    return {
        {75, "GetNotificationsRequest", {text()}, -1, &makeMessage<GetNotificationsRequest>},
        {76, "GetNotificationsResult", {list(kNotification)}, -1, &makeMessage<GetNotificationsResult>},
        {192, "SocialGetFriendsListMessage", {text(), u32()}, -1, &makeMessage<SocialGetFriendsListMessage>},
        {194, "SocialGetNeighborsListMessage", {text()}, -1, &makeMessage<SocialGetNeighborsListMessage>},
        {195,
         "SocialNeighborsListMessage",
         {listWithHeader(kListHeader, kPlayer)},
         -1,
         &makeMessage<SocialNeighborsListMessage>},
        {196, "SocialFriendInviteMessage", {text(), u32(), text()}, -1, &makeMessage<SocialFriendInviteMessage>},
        {197,
         "SocialFriendProcessInviteRequest",
         {text(), u32(), byte()},
         -1,
         &makeMessage<SocialFriendProcessInviteRequest>},
        {198, "SocialGetGiftsRequest", {text()}, -1, &makeMessage<SocialGetGiftsRequest>},
        {199, "SocialGetGiftsResult", {list(kNewsItem)}, -1, &makeMessage<SocialGetGiftsResult>},
        {200, "ClaimGiftsRequest", {text(), list(kNumber)}, -1, &makeMessage<ClaimGiftsRequest>},
        {201,
         "NewsDataMessage",
         {list(kNewsItem), message(195), message(195), message(206), message(208), list(kCountPair)},
         -1,
         &makeMessage<NewsDataMessage>},
        {202, "NewsDataRequest", {text()}, -1, &makeMessage<NewsDataRequest>},
        {203, "SocialSendGiftMessage", {text(), u32(), text(), u32(), u32()}, -1, &makeMessage<SocialSendGiftMessage>},
        {204, "SocialFriendRemoveMessage", {text(), u32()}, -1, &makeMessage<SocialFriendRemoveMessage>},
        {205, "SocialFriendSearchMessage", {text(), text(), u32()}, -1, &makeMessage<SocialFriendSearchMessage>},
        {206, "IntDictionaryMessage", {numberMap()}, -1, &makeMessage<IntDictionaryMessage>},
        {211, "GetSentFriendRequestsMessage", {text()}, -1, &makeMessage<GetSentFriendRequestsMessage>},
        {212, "FriendRequestResponse", {list(kFriendRequest)}, -1, &makeMessage<FriendRequestResponse>},
        {214, "BlockPlayerRequest", {text(), u32()}, -1, &makeMessage<BlockPlayerRequest>},
        {215,
         "SocialGetOtherPlayerFriendsMessage",
         {text(), u32(), u32()},
         -1,
         &makeMessage<SocialGetOtherPlayerFriendsMessage>},
        {217, "GetReceivedFriendRequestsMessage", {text()}, -1, &makeMessage<GetReceivedFriendRequestsMessage>},
        {221, "SocialUnblockPlayerMessage", {text(), u32()}, -1, &makeMessage<SocialUnblockPlayerMessage>},
        {222, "GetBlockedListRequestsMessage", {text()}, -1, &makeMessage<GetBlockedListRequestsMessage>},
    };
}

// Ratings, leaderboards, promo codes and resets.
std::vector<MessageKind> ratingKinds() {
    // Row of GetRatingTableResult (208), a kind that NewsDataMessage also carries as a field, so
    // this layout is part of the news answer too.
    static const Fields kRatingRow = {u32(), byte(), byte(), byte(), byte(), byte()};
    static const Fields kScore = {u32(), u32(), u32(), text()};
    static const Fields kEntryHeader = {u32()};
    // A list inside a list: LeaderboardLoadScoresResponse holds a list of these, and each holds
    // its own scores. One entry is two u32 fields, the one-number header, then the scores, each
    // three u32 fields and a text; the u32 and the flag that close the response come once, after
    // the last entry. kScore and kEntryHeader must stay declared above, because this initialiser
    // uses them.
    static const Fields kLeaderboard = {u32(), u32(), listWithHeader(kEntryHeader, kScore)};
    // The same fields as kScore but a separate table, so rewards can gain a field without altering
    // the scores.
    static const Fields kReward = {u32(), u32(), u32(), text()};
    static const Fields kNumber = {u32()};
    return {
        {207, "GetRatingTable", {}, -1, &makeMessage<GetRatingTable>},
        {208, "GetRatingTableResult", {list(kRatingRow)}, -1, &makeMessage<GetRatingTableResult>},
        {209, "ChangeUsernameRequest", {text(), text()}, -1, &makeMessage<ChangeUsernameRequest>},
        {210, "ResetProgressRequest", {text()}, -1, &makeMessage<ResetProgressRequest>},
        {213, "SetAvatarRequest", {text(), text()}, -1, &makeMessage<SetAvatarRequest>},
        {216, "GiveRatingStarRequest", {text(), u32()}, -1, &makeMessage<GiveRatingStarRequest>},
        {218,
         "LeaderboardSendScoreRequest",
         {text(), u32(), u32(), u32()},
         -1,
         &makeMessage<LeaderboardSendScoreRequest>},
        {219, "LeaderboardLoadScoresRequest", {text(), u32(), u32()}, -1, &makeMessage<LeaderboardLoadScoresRequest>},
        {220,
         "LeaderboardLoadScoresResponse",
         {u32(), u32(), list(kLeaderboard), u32(), flag()},
         -1,
         &makeMessage<LeaderboardLoadScoresResponse>},
        {223, "LeaderboardGetRewards", {text(), u32(), u32()}, -1, &makeMessage<LeaderboardGetRewards>},
        {225, "LeaderboardGetRewardsResponse", {list(kReward)}, -1, &makeMessage<LeaderboardGetRewardsResponse>},
        {226, "LeaderboardClaimRewards", {text(), list(kNumber)}, -1, &makeMessage<LeaderboardClaimRewards>},
        {227, "RedeemPromoCodeRequest", {text(), text()}, -1, &makeMessage<RedeemPromoCodeRequest>},
        {228, "RedeemPromoCodeResponse", {text()}, -1, &makeMessage<RedeemPromoCodeResponse>},
        {229, "DebugResetSocialLimitsRequest", {text()}, -1, &makeMessage<DebugResetSocialLimitsRequest>},
        {231, "ResetSocialDataRequest", {text()}, -1, &makeMessage<ResetSocialDataRequest>},
    };
}

// Owns all rows and an index from kind byte to row. The index points into this object's own
// vector, so neither may change after construction, and a copy would have an index still pointing
// at the rows of the original.
struct Catalogue {
    std::vector<MessageKind> rows;
    // One slot for each value a uint8_t can hold, which is why lookups need no range check. The
    // braces start every slot as null, and a slot that stays null means an unknown kind.
    std::array<const MessageKind*, 256> byId{};
    Catalogue() {
        // A new family function has to be added to this list, or its kinds stay unknown to every
        // lookup. Each call returns a temporary vector that lives until its inner loop ends, so
        // its rows can be moved out.
        for (auto family :
             {&statisticsKinds, &configurationKinds, &eventStatisticsKinds, &accountKinds, &socialKinds, &ratingKinds})
            for (MessageKind& row : family()) rows.push_back(std::move(row));
        // This has to be a second pass: push_back may reallocate the vector and move the rows,
        // which would leave pointers taken during the first loop dangling. Ids must be unique
        // across all families. If two rows shared one, the later row would take the slot and the
        // earlier would stay in rows without being found.
        for (const MessageKind& row : rows) byId[row.id] = &row;
    }
};

// Built on the first call and kept until exit, so lookups work even during the start-up of other
// static objects, and a row's address stays valid once handed out. Returning a reference keeps
// callers on this one instance.
const Catalogue& catalogue() {
    static const Catalogue instance;
    return instance;
}

}  // namespace server_message_catalogue_detail

// A direct array access, with null for a byte no row claims; 0 is such a byte. Callers have to
// test the result before using its name or factory, as ServerMessage::create() does.
const MessageKind* findMessageKind(uint8_t id) { return server_message_catalogue_detail::catalogue().byId[id]; }

// Walks the index and not the rows, so kinds come out in ascending id order whatever family they
// are in: 13 follows 10 here, although its row stands behind 48. The vector belongs to the caller,
// but the pointers in it refer to the shared catalogue and must not be deleted.
std::vector<const MessageKind*> allMessageKinds() {
    std::vector<const MessageKind*> kinds;
    for (const MessageKind* kind : server_message_catalogue_detail::catalogue().byId)
        if (kind) kinds.push_back(kind);
    return kinds;
}
