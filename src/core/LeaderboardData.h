#pragma once
// The game server's answer for the time-attack leaderboards, kept whole by the server API and copied by the
// game-state manager for the event screens: the answer's kind (2 for the time-attack boards), its boards (the
// overall board first, then one per session of the event, in order) and the numbers the game passes on unread.
#include <cstdint>
#include <string>
#include <vector>

// One listed score of a board, in the order the board shows it.
struct LeaderboardScoreInfo {
    uint32_t place = 0;
    uint32_t secondNumber = 0;  // passed on unread
    uint32_t score = 0;         // hundredths: the screens show score / 100 with two decimals
    std::string playerId;       // the listed player's id text; the screens drop its first seven characters
};

// One board: the player's own place (from 1) and the listed scores.
struct LeaderboardEntryInfo {
    uint32_t firstNumber = 0;  // passed on unread
    uint32_t ownPlace = 0;
    uint32_t thirdNumber = 0;  // passed on unread
    std::vector<LeaderboardScoreInfo> scores;
};

struct LeaderboardData {
    uint32_t kind = 0;
    uint32_t numberB = 0;  // passed on unread
    std::vector<LeaderboardEntryInfo> boards;
    uint32_t numberC = 0;  // passed on unread
    bool finalFlag = false;
};
