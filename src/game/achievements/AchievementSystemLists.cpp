// What the tablet's achievements app lists and counts.
#include <algorithm>

#include "game/achievements/AchievementSystem.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"

bool AchievementSystem::isListed(const AchievementInfo& row, int chapter, bool prerequisiteMayBeUnclaimed) const {
    if (row.chapter > chapter || row.variable == kAdsWatchedVariable) return false;
    if (row.prerequisite != 0) {
        // A follower stays hidden while its prerequisite is open. Once that is completed but its
        // reward not yet claimed, the flag decides: the category lists show the follower, the full
        // list waits for the claim.
        const int32_t before = storedState(row.prerequisite);
        if (before == AchievementInfo::kOpen) return false;
        if (before == AchievementInfo::kCompleted && !prerequisiteMayBeUnclaimed) return false;
    }
    // Asks the profile because the callers pass the cached row before refreshing their copy.
    return !row.secret || storedState(row.id) != AchievementInfo::kOpen;
}

void AchievementSystem::sortForList(std::vector<AchievementInfo>& rows) {
    auto rank = [](int32_t state) {
        // Claimed rows first, open rows next, completed rows last.
        if (state == AchievementInfo::kClaimed) return 0;
        return state == AchievementInfo::kOpen ? 1 : 2;
    };
    // The sort is stable and the rows arrive in id order, so rows that compare equal stay in that
    // order.
    std::stable_sort(rows.begin(), rows.end(), [&](const AchievementInfo& a, const AchievementInfo& b) {
        if (rank(a.state) != rank(b.state)) return rank(a.state) < rank(b.state);
        // The ranks are equal here, so both rows are open. The shares are compared as fractions: 3
        // of 10 (0.3) comes before 4 of 5 (0.8). Two untouched rows fall through to the sort
        // order.
        if (a.state == AchievementInfo::kOpen && (a.progress > 0 || b.progress > 0))
            return static_cast<float>(a.progress) / static_cast<float>(a.target) <
                   static_cast<float>(b.progress) / static_cast<float>(b.target);
        // Compared as unsigned, so a negative sort order counts as very large and comes first in
        // its group.
        return static_cast<uint32_t>(a.sortOrder) > static_cast<uint32_t>(b.sortOrder);
    });
}

std::vector<AchievementInfo> AchievementSystem::getVisibleAchievements() const {
    const int chapter = PlayerProfile::getInstance()->getCurrentChapter();
    std::vector<AchievementInfo> rows;
    for (const auto& [id, row] : achievements_) {
        if (!isListed(row, chapter, false)) continue;
        rows.push_back(row);
        // Refreshes the copy, leaving the table as it is. It has to happen before the sort, which
        // compares state and progress.
        refresh(rows.back());
    }
    sortForList(rows);
    return rows;
}

std::vector<AchievementInfo> AchievementSystem::getVisibleAchievements(const std::string& category) const {
    const int chapter = PlayerProfile::getInstance()->getCurrentChapter();
    std::vector<AchievementInfo> rows;
    for (const auto& [id, row] : achievements_) {
        if (row.category != category || !isListed(row, chapter, true)) continue;
        rows.push_back(row);
        refresh(rows.back());
    }
    sortForList(rows);
    return rows;
}

int32_t AchievementSystem::countClaimable(const std::string& category) const {
    // "ALL" needs its own branch, as the category overload would look for rows whose category is
    // literally "ALL". The full list hides followers of unclaimed achievements, so its count can
    // be lower than the categories' counts together.
    const std::vector<AchievementInfo> rows =
        category == kAllCategories ? getVisibleAchievements() : getVisibleAchievements(category);
    return static_cast<int32_t>(std::count_if(
        rows.begin(), rows.end(), [](const AchievementInfo& row) { return row.state == AchievementInfo::kCompleted; }));
}

int32_t AchievementSystem::countDone(const std::string& category) const {
    int32_t count = 0;
    if (category == kAllCategories) {
        // Counts each finished row of the table, listed or not, while the category branch below
        // counts listed rows only.
        for (const auto& [id, row] : achievements_) count += storedState(id) != AchievementInfo::kOpen ? 1 : 0;
        return count;
    }
    for (const AchievementInfo& row : getVisibleAchievements(category))
        count += row.state != AchievementInfo::kOpen ? 1 : 0;
    return count;
}

int32_t AchievementSystem::countShown(const std::string& category) const {
    int32_t count = 0;
    // Neither chapter nor prerequisite is tested, so achievements the player cannot see in the
    // list yet are counted too.
    for (const auto& [id, row] : achievements_) {
        if (category != kAllCategories && row.category != category) continue;
        if (row.variable == kAdsWatchedVariable) continue;
        if (!row.secret || storedState(id) != AchievementInfo::kOpen) ++count;
    }
    return count;
}
