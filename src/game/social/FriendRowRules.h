#pragma once
// The rules of a row in the friends lists that need no pixels: the online mark, the friend limits an
// invitation checks, the expiry text of a request, which buttons a relationship gives, and the chapter-5 bear
// rows' invitations. The row (social/SocialFriendViewItem) asks these and draws what they say.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "game/net/SocialPlayerInfo.h"

namespace friend_rows {

// A player seen within this many seconds counts as online.
constexpr uint32_t kOnlineSeconds = 300;
// Friends a player may have: 40 up to chapter 3, 50 from chapter 4.
constexpr int32_t kEarlyFriendLimit = 40;
constexpr int32_t kLateFriendLimit = 50;
// Server ids up to this one are the game's own accounts, which have no limit of their own.
constexpr uint32_t kLastHouseAccountId = 10;
// The three chapter-5 bears, in the order the story meets them.
constexpr int32_t kBears[] = {20003, 20011, 20025};

// The status text and its colour.
struct Status {
    bool online = false;
    std::string text;
    engine::Color3B colour;
};
// Online when seen less than five minutes ago; otherwise "<interval> ago" (a time in the future counts as
// long ago, never online).
Status statusOf(uint32_t lastActiveTime, uint32_t now);

int32_t friendLimit(int32_t chapter);

enum class InviteCheck { Send, OwnLimitReached, TargetLimitReached };
// Whether an invitation may be sent: the player's own count against the limit of the current chapter, then,
// for a player with a server id above 10, the target's count against the limit of the target's chapter.
InviteCheck checkInvite(int32_t ownFriends, int32_t ownChapter, const SocialPlayerInfo& target);

// "Expire in: 1m" for a request expiring in `seconds` (a minute at least; hours from one hour on); empty for
// none left.
std::string expiryText(int32_t seconds);

enum class RowButton { Visit, Invite, Add, Unblock, BearInvite };
// The buttons of a player row, right to left. `bearInviteOpen`: the bear sequence has started and this row's
// bear group is the one the story is waiting on.
std::vector<RowButton> buttonsFor(const SocialPlayerInfo& player, bool bearInviteOpen);
// The id a row answers to: the local id of a local friend, else the server id.
int64_t rowPlayerId(const SocialPlayerInfo& player);

// Whether a shown name holds the filter, letters compared without case (ASCII); an empty filter keeps all.
bool nameHolds(const std::string& name, const std::string& filter);

// The chapter-5 story step after inviting the bear of row `localId`, judged by which bears are friends
// already (`isFriend`); empty when all three are.
std::string bearInvitationStep(int32_t localId, const std::vector<bool>& bearsBefriended);

}  // namespace friend_rows
