#pragma once
// One friend request as the server lists it (received, sent or blocked): the request's id, the other player and
// what the request row shows of them. The server API keeps three lists of these; the social hub reads copies.
#include <cstdint>
#include <string>

struct FriendRequestInfo {
    // The status every record of the blocked list carries.
    static constexpr int32_t kBlocked = 3;

    uint32_t requestId = 0;       // the request's id: accepting, declining and blocking name it
    uint32_t playerId = 0;        // the other player
    uint32_t lastActiveTime = 0;  // Unix seconds
    std::string username;
    std::string avatarString;
    uint32_t expiryTime = 0;  // Unix seconds: the row shows how long the request still stands
    uint16_t friendCount = 0;
    uint32_t stars = 0;
    int32_t status = 0;  // not on the wire: kBlocked for the blocked list
};
