/*
 * Picks the first event of the table that is enabled, switched on and inside its date window,
 * loads its tasks, and tells whether a reward waits. update does the picking; once an event has an
 * id, later calls only see to the progress reset. The profile holds the progress, the collected
 * flags and the id of the event last reset, so a restart of the game does not wipe progress.
 * hasUnclaimedReward reads the tasks from the same tables object that update loaded them into.
 */
#include "game/events/CurrentGenericEvent.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/NamedConditions.h"

namespace current_generic_event_detail {

// Every fifth step of a generic task is a milestone shared by all tasks, due once three tasks reach it.
constexpr int kMilestoneEvery = 5;
// The milestones are steps 5, 10 and 15, which are indexes 4, 9 and 14.
constexpr int kMilestones = 3;
constexpr int kTasksPerMilestone = 3;

// The current event's tasks whose conditions hold now.
std::vector<GenericEventTask> activeTasks(const CSVManager& tables) {
    return tables.getActiveGenericEventTasks(
        [](const std::vector<ConditionTerm>& terms) { return checkConditions(terms); });
}

}  // namespace current_generic_event_detail

void CurrentGenericEvent::update(bool playedToday, CSVManager& tables, const RemoteConfig& config,
                                 PlayerProfile& profile) {
    using namespace current_generic_event_detail;
    // The switches and dates come from the configuration, so nothing is picked before it is in.
    if (config.isEmpty()) return;
    // Once chosen, an event stays current for the rest of the run.
    if (!event_.eventId.empty()) {
        resetProgressIfNew(playedToday, tables, profile);
        return;
    }
    event_ = GenericEventInfo();
    for (const GenericEventInfo& event : tables.getGenericEvents()) {
        // Table order decides between events that could both run: the first to pass these checks
        // is taken.
        if (!event.enabled || event.taskTable.empty() || !config.getBool(event.switchKey)) continue;
        if (!isTodayInDateWindow(config.getString(event.startDateKey), config.getString(event.endDateKey))) continue;
        event_ = event;
        break;
    }
    // No event fits now; as the id stays empty, the next update searches again.
    if (event_.eventId.empty()) return;
    if (event_.longForm == 0) tables.loadGenericEventTasks(event_.stepCount, event_.taskTable);
    else tables.loadGenericEventTasksNoConditions(event_.stepCount, event_.taskTable);
    resetProgressIfNew(playedToday, tables, profile);
}

void CurrentGenericEvent::resetProgressIfNew(bool playedToday, const CSVManager& tables, PlayerProfile& profile) const {
    using namespace current_generic_event_detail;
    if (event_.eventId.empty()) return;
    // The stored id marks the reset as done. Without this check every update would clear the
    // player's progress.
    if (profile.getGenericEventReset() == event_.eventId) return;
    profile.setGenericEventReset(event_.eventId);
    profile.setGenericEventFinished(false);
    for (const GenericEventTask& task : activeTasks(tables)) {
        // Holds one flag more than the event has steps, all clear; the max keeps a negative count
        // from becoming a huge size.
        profile.setGenericEventCollected(task.taskNumber, event_.stepCount,
                                         std::vector<bool>(size_t(std::max(0, event_.stepCount + 1)), false));
        // Task 1 starts at 1 if the player has already played today; the other tasks start at 0.
        profile.setGenericEventTaskProgress(task.taskNumber, task.taskNumber == 1 && playedToday ? 1 : 0);
    }
    profile.save();
}

bool CurrentGenericEvent::hasUnclaimedReward(const CSVManager& tables, const PlayerProfile& profile) const {
    using namespace current_generic_event_detail;
    if (event_.eventId.empty()) return false;
    const int32_t steps = event_.stepCount;
    const std::vector<GenericEventTask> tasks = activeTasks(tables);
    // A flag beyond the end of the list counts as not collected.
    auto collected = [&](const std::vector<bool>& flags, size_t at) { return at < flags.size() && flags[at]; };
    std::array<int, kMilestones> milestones{};
    for (const GenericEventTask& task : tasks) {
        const std::vector<bool> flags = profile.getGenericEventCollected(task.taskNumber, steps);
        const int32_t progress = profile.getGenericEventTaskProgress(task.taskNumber);
        // Stops at the first threshold not reached, so the steps must be in rising order.
        for (size_t step = 0; step < task.steps.size() && progress >= task.steps[step].threshold; ++step) {
            if ((step + 1) % kMilestoneEvery == 0) {
                // Index 4 counts for milestone 0 and index 9 for milestone 1. Index 19 would give
                // 3, which is past the array and is ignored.
                if (step / kMilestoneEvery < milestones.size()) ++milestones[step / kMilestoneEvery];
            } else if (!collected(flags, step)) {
                return true;
            }
        }
    }
    // Without tasks there is no first task to read the milestone flags from.
    if (tasks.empty()) return false;
    // The shared milestones are recorded in the first task's flags, at positions 4, 9 and 14. A long event
    // with fewer tasks than a milestone counts asks only the tasks it has.
    const int needed = event_.longForm != 0 ? std::min<int>(kTasksPerMilestone, int(tasks.size())) : kTasksPerMilestone;
    const std::vector<bool> first = profile.getGenericEventCollected(tasks.front().taskNumber, steps);
    for (size_t i = 0; i < milestones.size(); ++i)
        if (milestones[i] >= needed && !collected(first, kMilestoneEvery - 1 + kMilestoneEvery * i)) return true;
    return false;
}
