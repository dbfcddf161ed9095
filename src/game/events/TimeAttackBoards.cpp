#include "game/events/TimeAttackBoards.h"

#include <cstdio>

#include "engine/base/Utf8.h"
#include "game/events/TimeAttackScoring.h"

std::vector<int64_t> TimeAttackBoards::recordsWithTotal(const std::vector<float>& records) {
    std::vector<int64_t> out;
    int64_t total = 0;
    bool all = !records.empty();
    for (float record : records) {
        // The bounds keep the cast defined: NaN, negative and huge values become 0. The fraction
        // is dropped, so a record of 0.5 also counts as not played.
        const int64_t whole = record > 0.0f && record < 9.0e15f ? int64_t(record) : 0;
        out.push_back(whole);
        if (whole == 0) all = false;
        total += whole;
    }
    // Records 1200 and 800 append 2000; 1200 and 0 append 0.
    out.push_back(all ? total : 0);
    return out;
}

const LeaderboardEntryInfo* TimeAttackBoards::boardFor(const LeaderboardData& answer, int tab, int tabCount) {
    if (tab < 0 || tab >= tabCount) return nullptr;
    // The total is the last tab but the first board: with five tabs, tab 4 reads board 0 and tab 0
    // reads board 1.
    const size_t entry = tab == tabCount - 1 ? 0 : size_t(tab) + 1;
    return entry < answer.boards.size() ? &answer.boards[entry] : nullptr;
}

std::string TimeAttackBoards::shownName(const std::string& playerId) {
    // An id no longer than the prefix has no name left to show.
    if (playerId.size() <= kHiddenPrefix) return "";
    const std::string name = playerId.substr(kHiddenPrefix);
    std::string shown = name.substr(0, engine::utf8::prefixBytes(name, kMostNameLetters));
    // Control characters would break a row's line; they show as blanks.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return shown;
}

std::string TimeAttackBoards::formatScore(int64_t hundredths) {
    char text[32];
    // The sign is printed separately because -5 / 100 is 0 and would lose it; -5 becomes "-0.05".
    const int64_t magnitude = hundredths < 0 ? -hundredths : hundredths;
    std::snprintf(text, sizeof text, "%s%lld.%02lld", hundredths < 0 ? "-" : "",
                  static_cast<long long>(magnitude / 100), static_cast<long long>(magnitude % 100));
    return text;
}

std::vector<int> TimeAttackBoards::markerRows(uint32_t ownPlace, size_t listed) {
    std::vector<int> rows;
    for (int j = 0; j < 3; ++j) rows.push_back(size_t(j) < listed ? j : -1);
    // Places count from 1, so 0 means no place; a place beyond the listed rows also hides the
    // highlight.
    rows.push_back(ownPlace >= 1 && size_t(ownPlace - 1) < listed ? int(ownPlace - 1) : -1);
    return rows;
}

std::string TimeAttackBoards::medalFrame(int64_t record, const TimeAttackLevel& session) {
    // Records are hundredths, the thresholds whole points: compared in hundredths, nothing is rounded.
    using Medal = TimeAttackScoring::Medal;
    Medal medal = Medal::Gold;
    // Tested from the lowest threshold up, so tier3 must be the smallest. Reaching a threshold
    // exactly earns its medal: with tier3 at 50, a record of 4999 gets none and 5000 gets at least
    // bronze.
    if (record < int64_t(session.tier3Threshold) * 100) medal = Medal::None;
    else if (record < int64_t(session.tier2Threshold) * 100) medal = Medal::Bronze;
    else if (record < int64_t(session.tier1Threshold) * 100) medal = Medal::Silver;
    return TimeAttackScoring::starFrame(medal);
}

std::string TimeAttackBoards::messageKey(const std::string& accountId, bool hasSession,
                                         const std::vector<float>& records) {
    if (accountId.empty()) return "no_brindlex_id";
    if (!hasSession) return "no_internet_connection";
    for (float record : records)
        if (record != 0.0f) return "loading_text";
    return "time_attack_leaderboard_no_any_session";
}

bool TimeAttackBoards::mayRequest(const std::string& accountId, bool hasSession) {
    return !accountId.empty() && hasSession;
}

int32_t TimeAttackBoards::rankRewardItem(const std::string& code, int32_t rank) {
    static const char* const kCodes[] = {"d341", "d342", "d343"};
    // The rank test guards the array index, and the code must belong to that rank: "d342" gives
    // 342 at rank 2 but 0 at rank 1.
    if (rank < 1 || rank > 3 || code != kCodes[rank - 1]) return 0;
    return 340 + rank;
}
