#pragma once
// The time attack's reward strip as rules: fifteen levels unlocked by event points, each claimed once for its
// reward. Level i is row i of recurringEventRewards.csv; a table with fewer rows has fewer levels (nothing is
// read past it). The bar, the level number and the scroll treat the levels as evenly spaced by the first
// row's threshold (the step); whether a level is reached always asks its own row.
//
// The claimed levels are a list of flags the caller keeps in the profile; a claim sets one and credits the
// reward through the grant the caller hands in (the game's reward code in play, a recorder in tests).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/EventReward.h"

class TimeAttackRewardStrip {
public:
    static constexpr int kLevels = 15;
    // The milestone box shows every fifth level.
    static constexpr int kMilestoneEvery = 5;

    using Grant = std::function<void(const std::string& kind, int32_t amount)>;

    // What the progress box shows for a number of points.
    struct Progress {
        int32_t step = 0;     // points per level
        int32_t part = 0;     // points inside the current level (the step once every level is reached)
        float ratio = 0.0f;   // part / step, 0 to 1
        int level = 0;        // whole levels reached (may pass the last)
        int shownLevel = 1;   // "Lv." of the label: level + 1, at most the level count
        int currentBox = -1;  // the box marked current; -1 once every level is reached
    };

    explicit TimeAttackRewardStrip(std::vector<EventReward> rows);

    int levelCount() const { return int(rows_.size()); }
    const EventReward* row(int level) const;
    bool isReached(int level, int32_t progress) const;
    bool isClaimable(int level, int32_t progress, const std::vector<bool>& claimed) const;
    bool hasClaimable(int32_t progress, const std::vector<bool>& claimed) const;
    Progress progressOf(int32_t progress) const;

    // Claims one level: sets its flag (growing the list when short) and grants its reward. False, with
    // nothing changed, for a locked, claimed or missing level.
    bool claim(int level, int32_t progress, std::vector<bool>& claimed, const Grant& grant) const;
    // Claims every claimable level in order; returns the levels claimed.
    std::vector<int> claimAll(int32_t progress, std::vector<bool>& claimed, const Grant& grant) const;

    // The kind as the pictures name it: "FUNDS" -> "funds", "GEMS" -> "gem", "TIP_BOOST" -> "tip_boost".
    static std::string iconKind(const std::string& kind);
    // The milestone level shown while the strip is scrolled to `percent` (0 to 100): 4, 9 or 14.
    static int milestoneForScroll(float percent);
    // Where the strip scrolls (0 to 100) to show the level after `level` near the middle.
    static float scrollPercentFor(int level, float boxWidth, float visibleWidth, float innerWidth);

private:
    std::vector<EventReward> rows_;
};
