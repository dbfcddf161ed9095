#pragma once
// The social records as they travel: a page of players (SocialPlayerInfo) and the friend requests
// (FriendRequestInfo). The fields' order and widths are the message catalogue's tables; this file turns the
// catalogue's records into the social records and back, so the server answers, the news answer and the
// tests share one conversion. Reading never trusts a count: a list stops where its bytes end.
#include <cstdint>
#include <vector>

#include "game/net/WireFields.h"
#include "game/social/FriendRequestInfo.h"
#include "game/social/SocialPlayerInfo.h"

class DataBuffer;

// One page of a player list: the players and where the next page starts.
struct SocialPlayerPage {
    std::vector<SocialPlayerInfo> players;
    bool morePages = false;  // the server holds further players after these
    uint32_t nextPage = 1;
};

// A player from one record of the catalogue's player list; the fields the wire does not carry keep their
// defaults (a relationship byte 2 reads as a friend; -1 never comes from the wire).
SocialPlayerInfo socialPlayerFromRecord(const wire::Record& record);
wire::Record socialPlayerToRecord(const SocialPlayerInfo& player);
FriendRequestInfo friendRequestFromRecord(const wire::Record& record);

// Reads a player list at protocol `version` (from 31 with avatars; at 30 and below one byte stands in the
// avatar's place). A count beyond the bytes left ends the list where the bytes end: the players read so
// far are kept and no empty player is made up; a player cut short keeps defaults for its missing fields.
SocialPlayerPage readSocialPlayerList(DataBuffer& buffer, uint8_t version);
// Writes the list in the newest layout (always with the avatar).
void writeSocialPlayerList(const SocialPlayerPage& page, DataBuffer& buffer);
// Reads a friend-request list at `version`, with the same rule for counts.
std::vector<FriendRequestInfo> readFriendRequests(DataBuffer& buffer, uint8_t version);
