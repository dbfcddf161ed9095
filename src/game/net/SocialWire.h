#pragma once
// The player list as it travels: a page of players (SocialPlayerInfo) with its more-pages flag and next page.
// The fields' order and widths are the message catalogue's table; this file turns the catalogue's records
// into players and back, so the list message (game/net/SocialNeighborsListMessage), the news answer that
// nests it and the tests share one conversion. Reading never trusts a count: a list stops where its bytes end.
#include <cstdint>
#include <vector>

#include "game/net/WireFields.h"
#include "game/net/SocialPlayerInfo.h"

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

// Reads a player list at protocol `version` (from 31 with avatars; at 30 and below one byte stands in the
// avatar's place). A count beyond the bytes left ends the list where the bytes end: the players read so
// far are kept and no empty player is made up; a player cut short keeps the fields that arrived whole,
// defaults for the rest, and ends the list.
SocialPlayerPage readSocialPlayerList(DataBuffer& buffer, uint8_t version);
// Writes the list in the newest layout (always with the avatar).
void writeSocialPlayerList(const SocialPlayerPage& page, DataBuffer& buffer);
