#pragma once
// The time attack's leaderboards as rules: which answer board a popup tab shows, the player's total, the
// names and scores as rows show them, the trophies' and highlight's rows, the own medal and the message that
// covers the page. The answer holds the total board first, then one board per session; an answer with fewer
// boards than tabs leaves the missing tabs empty, and no list is read past its end.
#include <cstdint>
#include <string>
#include <vector>

#include "core/LeaderboardData.h"
#include "core/TimeAttackLevel.h"

class TimeAttackBoards {
public:
    static constexpr int kRowsPerBoard = 100;
    // The first characters of a listed id are the server's prefix, never shown.
    static constexpr size_t kHiddenPrefix = 7;
    // A shown name is cut to this many characters.
    static constexpr size_t kMostNameLetters = 24;

    // The records with the total appended: the sum when every session was played, else 0.
    static std::vector<int64_t> recordsWithTotal(const std::vector<float>& records);
    // The answer's board for popup tab `tab` of `tabCount` (the last tab is the total); null when missing.
    static const LeaderboardEntryInfo* boardFor(const LeaderboardData& answer, int tab, int tabCount);
    // The listed id without its prefix, cut to the longest name shown (whole UTF-8 letters). Plain text: the
    // label that shows it must not read markup in it.
    static std::string shownName(const std::string& playerId);
    // "123.45" of a score in hundredths.
    static std::string formatScore(int64_t hundredths);
    // The row index of each rank marker (gold, silver, bronze, highlight), -1 when hidden.
    static std::vector<int> markerRows(uint32_t ownPlace, size_t listed);
    // The star frame of a session record on its board.
    static std::string medalFrame(int64_t record, const TimeAttackLevel& session);
    // The misc line that covers the page on entering: no account, no connection, nothing played, or loading.
    static std::string messageKey(const std::string& accountId, bool hasSession, const std::vector<float>& records);
    // The rank rewards: "d341" for place 1, "d342" for 2 and "d343" for 3 give those shop items (the trophy
    // stands) with emblem 1; any other code or place gives nothing (0).
    static constexpr uint32_t kRankRewardEmblem = 1;
    static int32_t rankRewardItem(const std::string& code, int32_t rank);
    // Boards are asked for only with both an account and a server session.
    static bool mayRequest(const std::string& accountId, bool hasSession);
};
