/*
 * Works out what the counter's event buttons show from the arguments alone and keeps no state. The
 * reward check reads progress and claim flags through two functions the caller hands in, while the
 * others are plain arithmetic.
 */
#include "game/events/CounterEventRules.h"

#include <algorithm>

namespace counter_event_rules {

bool isThreeDayEventRunning(int32_t day, int64_t now, int64_t start) {
    if (day < kThreeDayFirstDay) return false;
    const int64_t age = now - start;
    // At exactly 259200 seconds the event is over.
    return age >= 0 && age < kThreeDaySeconds;
}

bool hasClaimableThreeDayReward(const std::map<int32_t, ThreeDayEventTask>& tasks, const std::vector<int32_t>& taskIds,
                                const std::function<int32_t(int32_t)>& progressOf,
                                const std::function<std::vector<bool>(int32_t, int32_t)>& claimedOf) {
    for (int32_t id : taskIds) {
        auto found = tasks.find(id);
        if (found == tasks.end()) continue;
        const ThreeDayEventTask& task = found->second;
        const int32_t levels = std::max<int32_t>(0, task.stepCount);
        if (levels == 0) continue;
        const int32_t progress = progressOf ? progressOf(task.taskNumber) : 0;
        // The claimed flags are kept under the task's group.
        std::vector<bool> claimed = claimedOf ? claimedOf(task.group, levels) : std::vector<bool>();
        // Flags that are not there count as unclaimed, and every level below has an index to read.
        claimed.resize(size_t(levels), false);
        for (int32_t level = 0; level + 1 < levels; ++level) {
            // A level without a step entry takes the task's goal as its threshold.
            const int32_t threshold =
                size_t(level) < task.steps.size() ? task.steps[size_t(level)].threshold : task.number8;
            // Stopping here relies on thresholds that rise with the level.
            if (threshold > progress) break;
            if (!claimed[size_t(level)]) return true;
        }
        // The last reward waits for the task's goal.
        if (!claimed[size_t(levels - 1)] && progress >= task.number8) return true;
    }
    return false;
}

FarmerBar farmerBar(int32_t amount) {
    FarmerBar bar;
    // An amount of 15 shows as "12/12", and a negative one as "0/12".
    bar.brought = std::clamp<int32_t>(amount, 0, kFarmerBaskets);
    bar.fill = static_cast<float>(bar.brought) / static_cast<float>(kFarmerBaskets);
    bar.text = std::to_string(bar.brought) + "/" + std::to_string(kFarmerBaskets);
    return bar;
}

std::string eggCountText(int32_t claimableEggs) {
    // The argument counts eggs still to be claimed, so 2 gives "3/5".
    const int32_t found = kEggsPerDay - std::clamp<int32_t>(claimableEggs, 0, kEggsPerDay);
    return std::to_string(found) + "/" + std::to_string(kEggsPerDay);
}

}  // namespace counter_event_rules
