#pragma once
// One friend request the server lists: one the player received or one the player sent. A plain value, copied
// freely; the request lists of the social hub hold them and a request row shows one.
#include <cstdint>
#include <string>

struct FriendRequestInfo {
    uint32_t requestId = 0;
    uint32_t playerId = 0;        // the other player
    uint32_t lastActiveTime = 0;  // Unix seconds
    std::string username;
    std::string avatarString;
    uint32_t expiryTime = 0;  // Unix seconds; 0 when the server sent none
    uint16_t friendCount = 0;
    uint32_t stars = 0;
    // Not on the wire: what the hub's player card copies from the request.
    int32_t relationship = 0;
};
