// The rules that start the timed events (resetting their progress keys once per event), pick the current
// generic event, tell whether a generic-event reward waits, and fetch the time-attack leaderboard.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/net/ServerAPI.h"
#include "game/visits/QuestSystem.h"

namespace gamemanager_events_detail {

constexpr const char* kRecurringEventId = "REC_0";
constexpr int kRecurringProgressRewards = 15;
// A player starts the time attack with this many sessions used up.
constexpr int32_t kRecurringSessionsAtStart = 2;
constexpr const char* kThreeDayEventId = "3Day_1";
constexpr std::array<int32_t, 3> kThreeDayTasks = {7, 16, 17};
// Three-day task 7 counts days played, task 16 the toppings the player has.
constexpr int32_t kDaysPlayedTask = 7;
constexpr int32_t kToppingsOwnedTask = 16;
// Every fifth step of a generic task is a milestone shared by all tasks, due once three tasks reach it.
constexpr int kMilestoneEvery = 5;
constexpr int kMilestones = 3;
constexpr int kTasksPerMilestone = 3;
// The time-attack board is asked for at most every half hour.
constexpr uint32_t kLeaderboardInterval = 1800;
constexpr const char* kLeaderboardLoaded = "LOAD_LEADERBOARD";

void announceLeaderboard() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kLeaderboardLoaded);
}

// The current event's tasks whose conditions hold now.
std::vector<GenericEventTask> activeTasks() {
    return CSVManager::getInstance()->getActiveGenericEventTasks(
        [](const std::vector<ConditionTerm>& terms) { return QuestSystem::getInstance()->checkConditions(terms); });
}

}  // namespace gamemanager_events_detail

void GameManager::initRecurringEvent(bool playedToday) {
    namespace d = gamemanager_events_detail;
    if (!isRecurringEventActive()) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile->getRecurringEventReset() == d::kRecurringEventId) return;
    profile->setRecurringEventReset(d::kRecurringEventId);
    profile->setRecurringEventProgressClaimed(std::vector<bool>(d::kRecurringProgressRewards, false));
    profile->setRecurringEventProgress(0);
    // The last played date is a local day; the refill reads the gain day on the UTC calendar.
    const bool playedOnDay = playedToday || profile->getLastPlayedDate() == formatMonthDay(getServerTime());
    const CSVManager* tables = CSVManager::getInstance();
    for (const RecurringEventTask& task : tables->getRecurringEventTasks()) {
        profile->setRecurringEventTaskProgress(task.taskNumber, task.taskNumber == 1 && playedOnDay ? 1 : 0);
        profile->setRecurringEventTaskClaimed(task.taskNumber, task.stepCount,
                                              std::vector<bool>(size_t(std::max(0, task.stepCount)), false));
    }
    profile->setRecurringEventRecords(std::vector<float>(tables->getRecurringEventTimeAttacks().size(), 0.0f));
    profile->setRecurringEventSessionUsed(d::kRecurringSessionsAtStart);
    profile->setRecurringEventTrialGainedTime(formatMonthDayUtc(getServerTime()));
    profile->save();
}

void GameManager::updateCurrentEvent(bool playedToday) {
    if (RemoteConfig::getInstance()->isEmpty()) return;
    // Once chosen, an event stays current for the rest of the run.
    if (!currentGenericEvent.eventId.empty()) {
        resetGenericEventProgressIfNew(playedToday, currentGenericEvent);
        return;
    }
    currentGenericEvent = GenericEventInfo();
    CSVManager* tables = CSVManager::getInstance();
    for (const GenericEventInfo& event : tables->getGenericEvents()) {
        if (!event.enabled || event.taskTable.empty() || !getRemoteConfigBool(event.switchKey)) continue;
        if (!isTodayInDateWindow(getRemoteConfigString(event.startDateKey), getRemoteConfigString(event.endDateKey)))
            continue;
        currentGenericEvent = event;
        break;
    }
    if (currentGenericEvent.eventId.empty()) return;
    if (currentGenericEvent.longForm == 0)
        tables->loadGenericEventTasks(currentGenericEvent.stepCount, currentGenericEvent.taskTable);
    else tables->loadGenericEventTasksNoConditions(currentGenericEvent.stepCount, currentGenericEvent.taskTable);
    resetGenericEventProgressIfNew(playedToday, currentGenericEvent);
}

void GameManager::resetGenericEventProgressIfNew(bool playedToday, const GenericEventInfo& event) {
    if (event.eventId.empty()) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile->getGenericEventReset() == event.eventId) return;
    profile->setGenericEventReset(event.eventId);
    profile->setGenericEventFinished(false);
    for (const GenericEventTask& task : gamemanager_events_detail::activeTasks()) {
        profile->setGenericEventCollected(task.taskNumber, event.stepCount,
                                          std::vector<bool>(size_t(std::max(0, event.stepCount + 1)), false));
        profile->setGenericEventTaskProgress(task.taskNumber, task.taskNumber == 1 && playedToday ? 1 : 0);
    }
    profile->save();
}

GenericEventInfo GameManager::getCurrentEvent() const { return currentGenericEvent; }

bool GameManager::hasUnclaimedEventReward() const {
    namespace d = gamemanager_events_detail;
    if (currentGenericEvent.eventId.empty()) return false;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const int32_t steps = currentGenericEvent.stepCount;
    const std::vector<GenericEventTask> tasks = d::activeTasks();
    auto collected = [&](const std::vector<bool>& flags, size_t at) { return at < flags.size() && flags[at]; };
    std::array<int, d::kMilestones> milestones{};
    for (const GenericEventTask& task : tasks) {
        const std::vector<bool> flags = profile->getGenericEventCollected(task.taskNumber, steps);
        const int32_t progress = profile->getGenericEventTaskProgress(task.taskNumber);
        for (size_t step = 0; step < task.steps.size() && progress >= task.steps[step].threshold; ++step) {
            if ((step + 1) % d::kMilestoneEvery == 0) {
                if (step / d::kMilestoneEvery < milestones.size()) ++milestones[step / d::kMilestoneEvery];
            } else if (!collected(flags, step)) {
                return true;
            }
        }
    }
    if (tasks.empty()) return false;
    // The shared milestones are recorded in the first task's flags, at positions 4, 9 and 14. A long event
    // with fewer tasks than a milestone counts asks only the tasks it has.
    const int needed = currentGenericEvent.longForm != 0 ? std::min<int>(d::kTasksPerMilestone, int(tasks.size()))
                                                         : d::kTasksPerMilestone;
    const std::vector<bool> first = profile->getGenericEventCollected(tasks.front().taskNumber, steps);
    for (size_t i = 0; i < milestones.size(); ++i)
        if (milestones[i] >= needed && !collected(first, d::kMilestoneEvery - 1 + d::kMilestoneEvery * i)) return true;
    return false;
}

void GameManager::startThreeDayEvent() {
    namespace d = gamemanager_events_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setThreeDayEventId(d::kThreeDayEventId);
    profile->setThreeDayEventTaskIds(std::vector<int32_t>(d::kThreeDayTasks.begin(), d::kThreeDayTasks.end()));
    const std::map<int32_t, ThreeDayEventTask> rows = CSVManager::getInstance()->getThreeDayEventTasks();
    for (int32_t number : d::kThreeDayTasks) {
        // A task the table lacks still gets its keys, from an empty row.
        const auto found = rows.find(number);
        const ThreeDayEventTask row = found == rows.end() ? ThreeDayEventTask() : found->second;
        const int flags = std::max(0, row.stepCount + 1);
        profile->setThreeDayEventClaimed(row.group, flags, std::vector<bool>(size_t(flags), false));
        int32_t progress = 0;
        if (number == d::kDaysPlayedTask) {
            progress = getDay();
        } else if (number == d::kToppingsOwnedTask) {
            for (int32_t id = 1; id <= 29; ++id)
                if (isToppingUnlockedById(id) && !getToppingById(id).hasGroup(2)) ++progress;
        }
        profile->setThreeDayEventTaskProgress(number, progress);
    }
    profile->save();
}

void GameManager::loadRecurringEventLeaderboard() {
    namespace d = gamemanager_events_detail;
    const uint32_t now = getServerTime();
    if (now - lastLeaderboardRequest <= d::kLeaderboardInterval) {
        d::announceLeaderboard();
        return;
    }
    lastLeaderboardRequest = now;
    ServerAPI::getInstance()->loadLeaderboardScores([](bool) {
        GameManager::getInstance()->leaderboardData = ServerAPI::getInstance()->getLeaderboardScores();
        d::announceLeaderboard();
    });
}

LeaderboardData GameManager::getLeaderboardData() const { return leaderboardData; }
