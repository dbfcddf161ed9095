/*
 * Combines the stored tasks, copied into rows_ at construction, with progress and claim flags read
 * from the player profile on each call, so the object itself caches neither. A claim checks the
 * row, the progress and the flag, then writes the flags back and credits the reward; claimAll
 * repeats this over each row. Methods take a position in rows_, not a task number, and the plain
 * readers index it unchecked, so callers must stay below rowCount.
 */
#include "game/events/ThreeDayEventBook.h"

#include <algorithm>

#include "core/PlayerProfile.h"

ThreeDayEventBook::ThreeDayEventBook(const std::map<int32_t, ThreeDayEventTask>& table, const std::vector<int32_t>& ids,
                                     Grant grant)
    : grant_(std::move(grant)) {
    for (int32_t id : ids) {
        const auto found = table.find(id);
        if (found != table.end()) rows_.push_back(found->second);
    }
}

int32_t ThreeDayEventBook::progress(size_t row) const {
    return PlayerProfile::getInstance()->getThreeDayEventTaskProgress(rows_[row].taskNumber);
}

std::vector<bool> ThreeDayEventBook::flags(size_t row) const {
    const int count = milestoneCount(row) + 1;
    std::vector<bool> flags = PlayerProfile::getInstance()->getThreeDayEventClaimed(rows_[row].group, count);
    // Brings the list to milestoneCount + 1 entries whatever length the profile returned, so
    // callers may index the final flag without a check.
    flags.resize(size_t(count), false);
    return flags;
}

void ThreeDayEventBook::writeFlags(size_t row, const std::vector<bool>& flags) const {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setThreeDayEventClaimed(rows_[row].group, int(flags.size()), flags);
    profile->save();
}

bool ThreeDayEventBook::credit(const std::string& kind, int32_t amount) const {
    return grant_ ? grant_(kind, amount) : false;
}

bool ThreeDayEventBook::isReached(size_t row, int milestone) const {
    return milestone >= 0 && milestone < milestoneCount(row) &&
           progress(row) >= rows_[row].steps[size_t(milestone)].threshold;
}

// The final reward has its own target, number8, separate from the last milestone's threshold.
bool ThreeDayEventBook::isFinalReached(size_t row) const { return progress(row) >= rows_[row].number8; }

void ThreeDayEventBook::countOpening() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Only a progress of 0 is changed, so opening again neither adds to the count nor lowers it.
    if (profile->getThreeDayEventTaskProgress(kOpeningTask) == 0)
        profile->setThreeDayEventTaskProgress(kOpeningTask, 1);
}

void ThreeDayEventBook::repairFinalClaims() {
    for (size_t row = 0; row < rows_.size(); ++row) {
        std::vector<bool> marks = flags(row);
        const int n = milestoneCount(row);
        // A task without milestones compares against 0, so its final flag is cleared only at
        // negative progress.
        const int32_t last = n > 0 ? rows_[row].steps[size_t(n - 1)].threshold : 0;
        if (marks[size_t(n)] && progress(row) < last) marks[size_t(n)] = false;
        writeFlags(row, marks);
    }
}

bool ThreeDayEventBook::claimMilestone(size_t row, int milestone) {
    // The row test must come first, because isReached indexes rows_ without checking it.
    if (row >= rows_.size() || !isReached(row, milestone)) return false;
    std::vector<bool> marks = flags(row);
    if (marks[size_t(milestone)]) return false;
    marks[size_t(milestone)] = true;
    writeFlags(row, marks);
    const EventReward& step = rows_[row].steps[size_t(milestone)];
    credit(step.kind, step.amount);
    return true;
}

bool ThreeDayEventBook::claimFinal(size_t row) {
    if (row >= rows_.size() || !isFinalReached(row)) return false;
    std::vector<bool> marks = flags(row);
    const size_t n = size_t(milestoneCount(row));
    if (marks[n]) return false;
    marks[n] = true;
    writeFlags(row, marks);
    credit(rows_[row].text9, rows_[row].number10);
    return true;
}

bool ThreeDayEventBook::claimAll() {
    bool any = false;
    for (size_t row = 0; row < rows_.size(); ++row) {
        // The claim stands left of ||, so it runs even when any is already true; the other way
        // round, claiming would stop after the first success.
        for (int k = 0; k < milestoneCount(row); ++k) any = claimMilestone(row, k) || any;
        any = claimFinal(row) || any;
    }
    return any;
}

bool ThreeDayEventBook::hasClaimable() const {
    for (size_t row = 0; row < rows_.size(); ++row) {
        const std::vector<bool> marks = flags(row);
        for (int k = 0; k < milestoneCount(row); ++k)
            if (!marks[size_t(k)] && isReached(row, k)) return true;
        if (!marks[size_t(milestoneCount(row))] && isFinalReached(row)) return true;
    }
    return false;
}

int32_t ThreeDayEventBook::shown(const ThreeDayEventTask& task, int32_t value) {
    // Integer division drops the remainder: 250 hundredths show as 2.
    return task.taskNumber == kHundredthsTask ? value / 100 : value;
}

// v must already be in shown units, since only the thresholds and the target are converted here.
// With arrowWidth 100 and endWidth 50 a step is 90 and the track 500. For thresholds 10, 20, 30,
// 40, 50 and target 60, v = 15 lies halfway through the second step: (45 + 90) / 500 = 0.27. At v
// = 55 all five steps are full and half the end cap is added: (25 + 450) / 500 = 0.95.
float ThreeDayEventBook::barFraction(const ThreeDayEventTask& task, int32_t v, float arrowWidth, float endWidth) {
    const int n = int(task.steps.size());
    const float step = 0.9f * arrowWidth;
    const float track = 5.0f * step + endWidth;
    if (n == 0 || track <= 0.0f) return 0.0f;
    auto threshold = [&](int k) { return float(shown(task, task.steps[size_t(k)].threshold)); };
    int s = n;
    float lower = threshold(n - 1), upper = float(shown(task, task.number8)), length = endWidth;
    if (float(v) < threshold(n - 1)) {
        // The search needs no bound test: v is below the last threshold in this branch, so it
        // stops at n - 1 at the latest.
        s = 0;
        while (threshold(s) <= float(v)) ++s;
        lower = s == 0 ? 0.0f : threshold(s - 1);
        upper = threshold(s);
        length = step;
    }
    // Equal or reversed bounds would divide by zero or flip the share, so such a stretch counts as
    // full.
    const float share = upper > lower ? std::clamp((float(v) - lower) / (upper - lower), 0.0f, 1.0f) : 1.0f;
    return std::clamp((share * length + float(s) * step) / track, 0.0f, 1.0f);
}

ThreeDayEventBook::Countdown ThreeDayEventBook::countdown(int64_t startTime, int64_t now) {
    Countdown c;
    c.remaining = startTime + kEventSeconds - now;
    c.running = c.remaining > 0;
    // Exactly 86400 seconds left is not yet red, 86399 is; once the time is up, remaining is zero
    // or negative and red stays false.
    c.red = c.running && c.remaining < kLastDaySeconds;
    return c;
}
