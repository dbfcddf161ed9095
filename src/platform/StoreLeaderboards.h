#pragma once
// The store's leaderboards, kept for the local account in the client's "leaderboards.txt". Owned by
// StoreClient and reached through StoreClient::leaderboards(). A board is found by name (and made when it
// does not exist yet); higher scores rank first, and equal scores keep the order in which they were
// reached. Every operation answers through its callback at the next StoreClient::runCallbacks(); the
// returned StoreCallId lets the asker withdraw the answer (StoreClient::cancelCall). Boards may hold
// entries of other accounts (a file copied from elsewhere); the local account only ever writes its own. The
// file keeps a good copy as every saved file of the game does (engine::KeptFile).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/KeptFile.h"
#include "platform/StoreTypes.h"

namespace platform {

class StoreClient;

class StoreLeaderboards {
public:
    explicit StoreLeaderboards(StoreClient& client);

    // Answers with the board's handle (made when missing), or 0 when the name is unusable (empty or holding
    // a tab or newline). Returns 0 and answers nothing when the client is not running.
    StoreCallId findLeaderboard(const std::string& name, std::function<void(LeaderboardHandle)> done);
    // "" for an unknown handle.
    std::string getLeaderboardName(LeaderboardHandle board) const;
    int getLeaderboardEntryCount(LeaderboardHandle board) const;

    // Sets the local account's score: keep-best leaves a better or equal old score in place, force-update
    // always replaces it. The board is saved at once. Returns 0 (and answers nothing) when the client is
    // not running or the handle is unknown.
    StoreCallId uploadScore(LeaderboardHandle board, LeaderboardUploadMethod method, int32_t score,
                            std::function<void(const LeaderboardUploadResult&)> done = {});
    // Reads entries in rank order: Global gives ranks start..end (1-based, inclusive), GlobalAroundUser
    // the entries from start to end relative to the local account's (nothing when it has none), Friends
    // the local account's own entry. Returns 0 when not running or the handle is unknown.
    StoreCallId downloadEntries(LeaderboardHandle board, LeaderboardRange range, int start, int end,
                                std::function<void(const std::vector<LeaderboardEntry>&)> done);

private:
    friend class StoreClient;
    struct Board {
        std::string name;
        std::vector<LeaderboardEntry> entries;  // best first; globalRank kept up to date
    };
    void open(const std::string& filePath);
    // Reads the file's lines into `boards`; true when the whole file read.
    static bool parse(const std::string& text, std::vector<Board>& boards);
    void close();
    bool save() const;
    Board* board(LeaderboardHandle handle);
    const Board* board(LeaderboardHandle handle) const;

    StoreClient& client_;
    std::string filePath_;
    mutable std::unique_ptr<engine::KeptFile> file_;  // while open; saving keeps its good copy
    std::vector<Board> boards_;                       // handle = index + 1
};

}  // namespace platform
