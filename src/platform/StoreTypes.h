#pragma once
// Small value types shared by the store client's services (StoreClient, StoreUserStats, StoreLeaderboards).
#include <cstdint>
#include <string>

namespace platform {

// Identifies one queued answer of the store so that its asker can withdraw it; 0 means "nothing queued".
using StoreCallId = uint64_t;

// Outcome carried by the store's answers; the numbers are what the log lines print.
enum class StoreResult : int { Ok = 1, Fail = 2 };

// A leaderboard found or created by StoreLeaderboards::findLeaderboard; 0 is "none".
using LeaderboardHandle = uint64_t;

// How an uploaded score meets the one already on the board.
enum class LeaderboardUploadMethod { KeepBest, ForceUpdate };

// Which entries a download returns: ranks [start, end] (1-based), the entries from start to end around
// the user's own (start is usually negative), or the user's friends (here: the user alone).
enum class LeaderboardRange { Global, GlobalAroundUser, Friends };

struct LeaderboardEntry {
    uint64_t userId = 0;
    std::string userName;
    int globalRank = 0;  // 1 is the best score
    int32_t score = 0;
};

struct LeaderboardUploadResult {
    bool success = false;
    LeaderboardHandle leaderboard = 0;
    int32_t score = 0;          // the score that was sent
    bool scoreChanged = false;  // false when keep-best kept a better old score
    int globalRankNew = 0;
    int globalRankPrevious = 0;  // 0 when the user had no entry
};

}  // namespace platform
