/*
 * Decides what a friends-list row says and offers, working from values the caller hands in: the
 * clock, the friend counts, the relationship, the befriended bears. The functions keep no state
 * and can be called in any order; checkInvite builds on friendLimit, the rest stand alone. Status
 * and expiry wording is looked up at each call through CSVManager and I18N, so those texts follow
 * whatever the tables hold at that moment.
 */
#include "game/social/FriendRowRules.h"

#include <algorithm>
#include <iterator>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/SystemInfoUtils.h"

namespace friend_rows {

namespace detail {

constexpr engine::Color3B kOnlineColour{161, 195, 0};
constexpr engine::Color3B kOfflineColour{237, 164, 155};
constexpr int32_t kLastEarlyChapter = 3;
constexpr int32_t kSecondsPerHour = 3600;
constexpr int32_t kSecondsPerMinute = 60;

// One bear's local id, the step for inviting it when its turn has come, and the step for inviting
// a different row instead. The table's order is the story's order and must match the indexes of
// `bearsBefriended`.
struct BearSteps {
    int32_t bear;
    const char* rightBear;
    const char* wrongBear;
};
constexpr BearSteps kBearSteps[] = {{20003, "act3_hobo_bear1_conv1", "act3_hobo_panda_wrong"},
                                    {20011, "act3_hobo_bear2_conv1", "act3_hobo_bear_wrong"},
                                    {20025, "act3_hobo_polar_bear_conv1", "act3_hobo_polar_bear_wrong"}};

}  // namespace detail

Status statusOf(uint32_t lastActiveTime, uint32_t now) {
    const uint32_t since = now - lastActiveTime;  // a future time wraps to a very long while
    const CSVManager* lines = CSVManager::getInstance();
    // The bound is exclusive: 299 seconds ago is online, 300 is offline.
    if (since < kOnlineSeconds) return {true, lines->getMiscLine("social_friend_status_online"), detail::kOnlineColour};
    return {false, formatLocalized(lines->getMiscLine("social_friend_status_offline"), formatShortTimeSpan(since)),
            detail::kOfflineColour};
}

int32_t friendLimit(int32_t chapter) {
    return chapter <= detail::kLastEarlyChapter ? kEarlyFriendLimit : kLateFriendLimit;
}

InviteCheck checkInvite(int32_t ownFriends, int32_t ownChapter, const SocialPlayerInfo& target) {
    // The player's own limit is tested first, so it is the one reported when both are full.
    // Reaching the limit already refuses: in chapter 3, 39 friends may invite and 40 may not.
    if (ownFriends >= friendLimit(ownChapter)) return InviteCheck::OwnLimitReached;
    if (target.playerId > kLastHouseAccountId &&
        static_cast<int64_t>(target.friendCount) >= friendLimit(target.chapter))
        return InviteCheck::TargetLimitReached;
    return InviteCheck::Send;
}

std::string expiryText(int32_t seconds) {
    if (seconds <= 0) return {};
    const CSVManager* lines = CSVManager::getInstance();
    // Both units round down: 3599 seconds give 59 minutes and 7199 give 1 hour. Under a minute the
    // division gives 0, which max lifts to 1.
    const std::string interval =
        seconds < detail::kSecondsPerHour
            ? std::to_string(std::max(1, seconds / detail::kSecondsPerMinute)) +
                  lines->getMiscLine("time_minutes_short")
            : std::to_string(seconds / detail::kSecondsPerHour) + lines->getMiscLine("time_hours_short");
    return formatLocalized(I18N::translate("Expire in: %s1", "%s1 replace with time interval string"), interval);
}

std::vector<RowButton> buttonsFor(const SocialPlayerInfo& player, bool bearInviteOpen) {
    // This must come before the switch, which would offer an unbefriended bear the ordinary Add or
    // Invite. A bear with any other relationship falls through and is treated like everyone else.
    if (player.accountKind == "BEAR" && player.relationship == SocialPlayerInfo::kNone) {
        if (bearInviteOpen) return {RowButton::Visit, RowButton::BearInvite};
        return {RowButton::Visit};
    }
    switch (player.relationship) {
    case SocialPlayerInfo::kNone: return {player.isLocalNPC ? RowButton::Add : RowButton::Invite};
    case SocialPlayerInfo::kInvited: return {RowButton::Invite};
    case SocialPlayerInfo::kFriend: return {RowButton::Visit};
    case SocialPlayerInfo::kBlocked: return {RowButton::Unblock};
    // A relationship value not listed here gives a row without buttons.
    default: return {};
    }
}

int64_t rowPlayerId(const SocialPlayerInfo& player) {
    return player.isLocalNPC ? static_cast<int64_t>(player.localNPCId) : static_cast<int64_t>(player.playerId);
}

bool nameHolds(const std::string& name, const std::string& filter) {
    if (filter.empty()) return true;
    // Lowering happens in place, so it works on copies. The filter may sit anywhere in the name:
    // "ann" finds "Joanna".
    std::string shown = name;
    std::string wanted = filter;
    toLowerInPlace(shown);
    toLowerInPlace(wanted);
    return shown.find(wanted) != std::string::npos;
}

std::string bearInvitationStep(int32_t localId, const std::vector<bool>& bearsBefriended) {
    for (size_t i = 0; i < std::size(detail::kBearSteps); ++i) {
        // Stops at the first bear not yet a friend; a list that is too short counts its missing
        // bears as not befriended. With {true, false, false} the second entry decides: row 20011
        // gives "act3_hobo_bear2_conv1", any other row "act3_hobo_bear_wrong".
        if (i < bearsBefriended.size() && bearsBefriended[i]) continue;
        const detail::BearSteps& steps = detail::kBearSteps[i];
        return localId == steps.bear ? steps.rightBear : steps.wrongBear;
    }
    return {};
}

}  // namespace friend_rows
