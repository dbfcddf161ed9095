#pragma once
// The time attack's leaderboard as last fetched from the server, asked for at most every 30 minutes;
// "LOAD_LEADERBOARD" is posted when data is ready. The run's board is the shared instance
// (TimeAttackLeaderboard::getInstance), so the half-hour spacing holds across the popups that ask; a test may
// make its own.
#include <cstdint>
#include <memory>

#include "core/LeaderboardData.h"
#include "engine/base/Singleton.h"

class ServerAPI;

class TimeAttackLeaderboard : public engine::Singleton<TimeAttackLeaderboard> {
public:
    static TimeAttackLeaderboard& getInstance() { return *Singleton::getInstance(); }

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
