#pragma once
// One player as the social screens show it: a server player of the friends and discover lists, the
// player's own card, or a local non-player friend that stands in for a player. A plain value, copied freely.
#include <cstdint>
#include <string>
#include <vector>

struct SocialPlayerInfo {
    // What this account is to the player.
    static constexpr int32_t kUnset = -1;
    static constexpr int32_t kNone = 0;
    static constexpr int32_t kInvited = 1;
    static constexpr int32_t kFriend = 2;
    static constexpr int32_t kBlocked = 3;
    static constexpr int32_t kSelf = 4;

    uint32_t playerId = 0;        // 0 for local friends and the own card
    uint32_t lastActiveTime = 0;  // Unix seconds
    std::string accountKind;      // "LOCAL_NPC", "BEAR" for local friends; empty for server players
    std::string avatarString;
    uint8_t chapter = 1;
    uint16_t day = 1;
    uint32_t friendCount = 0;
    uint32_t stars = 0;
    std::string username;
    std::string exteriorDecorIds;  // ";"-separated
    std::string shopLayout;
    std::string gardenLayout;
    int32_t relationship = kUnset;
    bool isLocalNPC = false;
    int32_t localNPCId = 0;
    bool notLoggedIn = false;
    std::vector<int32_t> npcFriendIds;
};
