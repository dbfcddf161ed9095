#pragma once
// The game server's answer for one leaderboard: four numbers (the board's kind first) and its entries, best
// first. The game-state manager keeps a copy of the time-attack board's last answer for the event screens.
// stand-in: the server work's leaderboard record (its wire fields) replaces the entry's two fields.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct LeaderboardEntry {
    std::string playerName;
    int32_t score = 0;
};

struct LeaderboardData {
    std::array<int32_t, 4> numbers{};
    std::vector<LeaderboardEntry> entries;
};
