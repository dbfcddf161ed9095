#pragma once
// Chapter 3's "RiderId" ranking of ten pizza shops: the nine made-up rivals in the order the counter's button
// shuffled, Keh's shop in front until the player overtakes him at the chapter's end, and the player's shop at
// the rank the story gave it when that rank is 10 or better. The board popup (story's Ch3LeaderboardLayer)
// shows the first ten entries; this class decides them, names the rivals once, and remembers the rank the
// player has seen, which the counter's button compares with the story's rank to show its mark.
#include <functional>
#include <string>
#include <vector>

// One shop of the ranking (the board's own entry; the online boards have theirs in core/LeaderboardData.h).
struct RiderIdEntry {
    std::string name;
    std::string avatar;  // the sprite frame under "Leaderboard/"
};

class RiderIdRanking {
public:
    static constexpr int kRivalCount = 9;
    static constexpr int kShownRows = 10;
    // The rank the story starts the player at, far off the board.
    static constexpr int kStartRank = 30;
    // The progress at which the player's shop has beaten Keh's for good.
    static constexpr int kFinalProgress = 32;
    // A title equal to the player's is drawn again, at most this many times in all for one rival.
    static constexpr int kMostTitleDraws = 100;
    static constexpr const char* kSeenRankKey = "chapter_3_player_last_checked_ranking";

    // The ranking, at least ten entries, of which the board shows the first ten. `rivalOrder` names rivals 1-9
    // (a shorter or longer list is used as it is), `rivalTitles[n - 1]` is the title of rival n. A rank below
    // 1 counts as 1.
    static std::vector<RiderIdEntry> entries(const std::vector<int>& rivalOrder,
                                             const std::vector<std::string>& rivalTitles, int progress, int rank,
                                             const std::string& kehName, const std::string& playerTitle);
    // The row (0-9) that is the player's, or -1 when the rank is off the board.
    static int playerRow(int rank);
    // The rank as the board counts it: never below 1.
    static int boardRank(int rank) { return rank < 1 ? 1 : rank; }

    // Names the nine rivals the first time (while rival 1 has no title): each drawn from `draw`, drawn again
    // while it equals the player's title, but never more than kMostTitleDraws times. Stored in the profile.
    static void nameRivalsOnce(const std::function<std::string()>& draw, const std::string& playerTitle);
    // The nine stored titles, rival 1 first.
    static std::vector<std::string> storedRivalTitles();
    // 1 to 9 in a fresh random order, as the counter's button hands them to the board.
    static std::vector<int> shuffledRivals();

    // The board was opened: the story's rank is stored as the rank seen (in the storage in use; not saved).
    static void recordSeenRank();
    // The button's mark: the saved rank seen differs from the story's rank.
    static bool hasUnseenRank();
};
