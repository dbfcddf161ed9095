/*
 * Decides which reward levels are reached, claimed or open, and what the bar and scroll show for a
 * number of points. The strip holds just the reward rows; points and claimed flags come in with
 * each call. Claiming runs through isClaimable, which asks isReached, which asks row, so the
 * bounds check in row guards the whole chain.
 */
#include "game/events/TimeAttackRewardStrip.h"

#include <algorithm>
#include <cctype>
#include <cmath>

TimeAttackRewardStrip::TimeAttackRewardStrip(std::vector<EventReward> rows) : rows_(std::move(rows)) {
    if (rows_.size() > size_t(kLevels)) rows_.resize(size_t(kLevels));
}

// The pointer leads into rows_, so it must not outlive this strip.
const EventReward* TimeAttackRewardStrip::row(int level) const {
    return level >= 0 && level < levelCount() ? &rows_[size_t(level)] : nullptr;
}

bool TimeAttackRewardStrip::isReached(int level, int32_t progress) const {
    const EventReward* reward = row(level);
    return reward && progress >= reward->threshold;
}

bool TimeAttackRewardStrip::isClaimable(int level, int32_t progress, const std::vector<bool>& claimed) const {
    // A flag list shorter than the strip counts as unclaimed for the levels it lacks.
    const bool taken = level >= 0 && size_t(level) < claimed.size() && claimed[size_t(level)];
    return !taken && isReached(level, progress);
}

bool TimeAttackRewardStrip::hasClaimable(int32_t progress, const std::vector<bool>& claimed) const {
    for (int level = 0; level < levelCount(); ++level)
        if (isClaimable(level, progress, claimed)) return true;
    return false;
}

TimeAttackRewardStrip::Progress TimeAttackRewardStrip::progressOf(int32_t progress) const {
    Progress shown;
    shown.step = rows_.empty() ? 0 : rows_.front().threshold;
    if (shown.step <= 0) return shown;
    const int32_t points = std::max<int32_t>(0, progress);
    const int64_t full = int64_t(levelCount()) * shown.step;
    // With 15 levels of 100 points, 250 points give part 50, level 2, label 3 and box 2. At 1500
    // the remainder would be 0 and empty the bar, so the part stays at the full step.
    shown.part = points < full ? points % shown.step : shown.step;
    shown.ratio = std::min(1.0f, float(shown.part) / float(shown.step));
    shown.level = int(points / shown.step);
    shown.shownLevel = std::min(shown.level + 1, std::max(1, levelCount()));
    shown.currentBox = shown.level < levelCount() ? shown.level : -1;
    return shown;
}

bool TimeAttackRewardStrip::claim(int level, int32_t progress, std::vector<bool>& claimed, const Grant& grant) const {
    if (!isClaimable(level, progress, claimed)) return false;
    // isClaimable accepts a list that is too short, so it has to grow before the flag is written.
    if (claimed.size() < size_t(levelCount())) claimed.resize(size_t(levelCount()), false);
    claimed[size_t(level)] = true;
    const EventReward& reward = rows_[size_t(level)];
    if (grant) grant(reward.kind, reward.amount);
    return true;
}

std::vector<int> TimeAttackRewardStrip::claimAll(int32_t progress, std::vector<bool>& claimed,
                                                 const Grant& grant) const {
    std::vector<int> done;
    for (int level = 0; level < levelCount(); ++level)
        if (claim(level, progress, claimed, grant)) done.push_back(level);
    return done;
}

std::string TimeAttackRewardStrip::iconKind(const std::string& kind) {
    if (kind == "GEMS") return "gem";
    std::string lower = kind;
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

int TimeAttackRewardStrip::milestoneForScroll(float percent) {
    const float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    // Scroll 0 gives 1 and so level 4; just past 9 percent gives 2 (level 9), and past about 54.5
    // percent gives 3 (level 14). The return caps a result above 3.
    const int third = int(std::ceil(p * 2.2f + 0.8f));
    return third * kMilestoneEvery < kLevels ? third * kMilestoneEvery - 1 : kLevels - 1;
}

float TimeAttackRewardStrip::scrollPercentFor(int level, float boxWidth, float visibleWidth, float innerWidth) {
    // Content that fits does not scroll, and this also keeps the divisor below above zero.
    if (innerWidth <= visibleWidth) return 0.0f;
    const float x = float(level + 1) * boxWidth;
    return std::clamp((x - 0.5f * visibleWidth) / (innerWidth - visibleWidth), 0.0f, 1.0f) * 100.0f;
}
