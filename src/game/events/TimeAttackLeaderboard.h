#pragma once
// The time attack's leaderboard as last fetched from the server, asked for at most every 30 minutes;
// "LOAD_LEADERBOARD" is posted when data is ready. One instance, held by the GameManager for the whole run
// (GameManager::getTimeAttackLeaderboard), so the half-hour spacing holds across the popups that ask.
#include <cstdint>
#include <memory>

#include "core/LeaderboardData.h"

class ServerAPI;

class TimeAttackLeaderboard {
public:
    // Asks the server for the boards unless the last request is under 30 minutes old (server time); either way
    // "LOAD_LEADERBOARD" follows once data is ready.
    void load(ServerAPI& server);
    const LeaderboardData& data() const { return *data_; }
    // Puts an answer in place as if the server had sent it.
    void set(const LeaderboardData& data) { *data_ = data; }

private:
    // Shared with a request still running, which then stores into it only while this board lives.
    std::shared_ptr<LeaderboardData> data_ = std::make_shared<LeaderboardData>();
    uint32_t lastRequest_ = 0;  // server time of the last request
};
