/*
 * Writes the starting state of two timed events into the profile. The recurring start runs only
 * while its event is active and the profile does not yet carry its id; the three-day start has no
 * such check. Both take their tasks from the event tables, set progress and claimed flags for
 * each, and save once at the end. The methods are const yet change the profile, which the class
 * holds by reference.
 */
#include "game/events/TimedEventStarts.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/GameManager.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/toppings/PlayerToppings.h"

namespace timed_event_starts_detail {

constexpr const char* kRecurringEventId = "REC_0";
constexpr int kRecurringProgressRewards = 15;
// A player starts the time attack with this many sessions used up.
constexpr int32_t kRecurringSessionsAtStart = 2;
constexpr const char* kThreeDayEventId = "3Day_1";
constexpr std::array<int32_t, 3> kThreeDayTasks = {7, 16, 17};
// Three-day task 7 counts days played, task 16 the toppings the player has.
constexpr int32_t kDaysPlayedTask = 7;
constexpr int32_t kToppingsOwnedTask = 16;

}  // namespace timed_event_starts_detail

void TimedEventStarts::initRecurringEvent(bool playedToday) const {
    using namespace timed_event_starts_detail;
    if (!SeasonCalendar(config_).isRecurringEventActive()) return;
    // The stored id marks the reset as done. Without this test each call would wipe the player's
    // progress, and a changed kRecurringEventId would reset profiles that hold the old one.
    if (profile_.getRecurringEventReset() == kRecurringEventId) return;
    profile_.setRecurringEventReset(kRecurringEventId);
    profile_.setRecurringEventProgressClaimed(std::vector<bool>(kRecurringProgressRewards, false));
    profile_.setRecurringEventProgress(0);
    // The last played date is a local day; the refill reads the gain day on the UTC calendar.
    const bool playedOnDay = playedToday || profile_.getLastPlayedDate() == formatMonthDay(getServerTime());
    for (const RecurringEventTask& task : tables_.getRecurringEventTasks()) {
        // Only task 1 can start at 1, for a day already played; the others start at 0.
        profile_.setRecurringEventTaskProgress(task.taskNumber, task.taskNumber == 1 && playedOnDay ? 1 : 0);
        profile_.setRecurringEventTaskClaimed(task.taskNumber, task.stepCount,
                                              std::vector<bool>(size_t(std::max(0, task.stepCount)), false));
    }
    // One entry per time-attack row, with 0 standing for never played.
    profile_.setRecurringEventRecords(std::vector<float>(tables_.getRecurringEventTimeAttacks().size(), 0.0f));
    profile_.setRecurringEventSessionUsed(kRecurringSessionsAtStart);
    profile_.setRecurringEventTrialGainedTime(formatMonthDayUtc(getServerTime()));
    profile_.save();
}

// Every call clears the claimed flags and works out the progress afresh, so calling it during a
// running event discards its claims.
void TimedEventStarts::startThreeDayEvent() const {
    using namespace timed_event_starts_detail;
    profile_.setThreeDayEventId(kThreeDayEventId);
    profile_.setThreeDayEventTaskIds(std::vector<int32_t>(kThreeDayTasks.begin(), kThreeDayTasks.end()));
    const std::map<int32_t, ThreeDayEventTask> rows = tables_.getThreeDayEventTasks();
    for (int32_t number : kThreeDayTasks) {
        // A task the table lacks still gets its keys, from an empty row.
        const auto found = rows.find(number);
        const ThreeDayEventTask row = found == rows.end() ? ThreeDayEventTask() : found->second;
        // There is one flag more than the step count, so 3 steps get 4 flags. The lower bound
        // keeps a negative count from turning into a huge size_t.
        const int flags = std::max(0, row.stepCount + 1);
        // Claimed flags are filed under the row's group, but progress below under the task number.
        profile_.setThreeDayEventClaimed(row.group, flags, std::vector<bool>(size_t(flags), false));
        int32_t progress = 0;
        if (number == kDaysPlayedTask) {
            // The profile's day counter is taken over as it stands, so days before the event count
            // too.
            progress = static_cast<int32_t>(profile_.getDay());
        } else if (number == kToppingsOwnedTask) {
            // Only ids 1 to 29 are looked at, and an unlocked topping in group 2 is left out of
            // the count.
            for (int32_t id = 1; id <= 29; ++id)
                if (PlayerToppings(toppings_, profile_).isUnlockedById(id) && !toppings_.getToppingById(id).hasGroup(2))
                    ++progress;
        }
        profile_.setThreeDayEventTaskProgress(number, progress);
    }
    profile_.save();
}
