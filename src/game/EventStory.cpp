/*
 * Answers what a story may show now, from its own fields, the remote configuration's dates and the
 * translated line table.
 */
#include "game/EventStory.h"

#include <algorithm>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/LocalizedFormat.h"
#include "core/RemoteConfig.h"

bool EventStory::isAvailableNow() const {
    if (alwaysAvailable) return true;
    return getRemoteConfigBool(enabledKey) &&
           isTodayInDateWindow(getRemoteConfigString(startDateKey), getRemoteConfigString(endDateKey));
}

std::string EventStory::getDescriptionLine(int index) const {
    if (descriptionLines.empty()) return std::string();
    const int line = index < 0 ? state : index;
    return descriptionLines[static_cast<size_t>(std::clamp(line, 0, int(descriptionLines.size()) - 1))];
}

std::string EventStory::getLockedLine() const {
    const int next = std::max(0, state + 1);
    // State 1 looks up offset 2, and a state of -1 or lower looks up offset 0. An offset of 7
    // means the start date plus 604800 seconds.
    if (next >= int(unlockDayOffsets.size())) return std::string();
    constexpr int64_t kSecondsPerDay = 86400;
    const int64_t opens = getDateTimeThisYear(getRemoteConfigString(startDateKey)) +
                          int64_t(unlockDayOffsets[static_cast<size_t>(next)]) * kSecondsPerDay;
    // The date goes in as a text argument: the line is a translation, never a printf format.
    return formatLocalized(CSVManager::getInstance()->getStoryAppLine("locked_story_line"), formatMonthDay(opens));
}
