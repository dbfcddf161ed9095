#pragma once
// The three-day event as its popup plays it: the three tasks stored at the event's start, each with its
// progress, its milestone rewards (three for task 1, five for the others) and its final reward, the flags of
// what was collected (one per milestone, then the final one, under the task's group), the bar's fill and the
// 72-hour countdown. Progress and flags live in the player profile; every collection is saved before the
// reward is credited. A stored task id the table lacks is left out.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/ThreeDayEventTask.h"

class ThreeDayEventBook {
public:
    using Grant = std::function<bool(const std::string& kind, int32_t amount)>;

    static constexpr int64_t kEventSeconds = 259200;
    // The countdown turns red in the event's last day.
    static constexpr int64_t kLastDaySeconds = 86400;
    // Opening the popup counts for this task.
    static constexpr int32_t kOpeningTask = 1;
    // This task counts in hundredths and is shown in whole units.
    static constexpr int32_t kHundredthsTask = 14;

    // The stored tasks in their order, as rows of the table; `grant` credits a reward (may be empty).
    ThreeDayEventBook(const std::map<int32_t, ThreeDayEventTask>& table, const std::vector<int32_t>& ids, Grant grant);

    size_t rowCount() const { return rows_.size(); }
    const ThreeDayEventTask& task(size_t row) const { return rows_[row]; }
    int milestoneCount(size_t row) const { return int(rows_[row].steps.size()); }
    int32_t progress(size_t row) const;
    // Milestone flags, then the final flag (index milestoneCount).
    std::vector<bool> flags(size_t row) const;
    bool isReached(size_t row, int milestone) const;
    bool isFinalReached(size_t row) const;

    // Opening the popup: task 1's progress becomes 1 the first time.
    void countOpening();
    // A final flag set while the progress is below the last milestone is cleared; every task's flags saved.
    void repairFinalClaims();
    bool claimMilestone(size_t row, int milestone);
    bool claimFinal(size_t row);
    // Every milestone in order, then the final reward, of every task; true when anything was collected.
    bool claimAll();
    bool hasClaimable() const;

    // A number of the task as shown: hundredths of task 14 in whole units.
    static int32_t shown(const ThreeDayEventTask& task, int32_t value);
    // The bar's filled share of the track at shown value `v`: the arrows split the track into steps of
    // arrowWidth x 0.9, the last stretch up to the target runs over the end cap.
    static float barFraction(const ThreeDayEventTask& task, int32_t v, float arrowWidth, float endWidth);

    struct Countdown {
        bool running = false;  // false: the label keeps its last text
        int64_t remaining = 0;
        bool red = false;
    };
    static Countdown countdown(int64_t startTime, int64_t now);

private:
    void writeFlags(size_t row, const std::vector<bool>& flags) const;
    bool credit(const std::string& kind, int32_t amount) const;

    std::vector<ThreeDayEventTask> rows_;
    Grant grant_;
};
