/*
 * Adds one amount to the profile's counters for up to three events, each with its own set of
 * kinds. The checks are independent, not alternatives: kinds 0, 7, 8 and 17 count for both the
 * generic and the three-day event.
 */
#include "game/seasons/EventTaskTracker.h"

#include <cstdint>

#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/SaturatingAdd.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/seasons/SeasonCalendar.h"

// Kind 19 counts the Easter eggs found (in the tip jar and on the egg hunt).
bool EventTaskTracker::countsForGenericEvent(int kind) {
    return kind == 0 || kind == 7 || kind == 8 || kind == 17 || kind == 19;
}

bool EventTaskTracker::countsForRecurringEvent(int kind) { return kind == 2 || kind == 3 || kind == 5; }

bool EventTaskTracker::countsForThreeDayEvent(int kind) {
    static constexpr int kKinds[] = {0, 1, 7, 8, 9, 10, 11, 12, 13, 16, 17};
    for (int counted : kKinds)
        if (kind == counted) return true;
    return false;
}

void EventTaskTracker::addProgress(int kind, int32_t amount) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (countsForGenericEvent(kind)) {
        profile->setGenericEventTaskProgress(kind,
                                             engine::saturatingAdd(profile->getGenericEventTaskProgress(kind), amount));
        // Sent after the new sum is stored, so a listener that reads the profile finds it there.
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("GENERIC_EVENT_CHECK");
    }
    // The kind is tested first, so the calendar is asked only for kinds 2, 3 and 5.
    if (countsForRecurringEvent(kind) && SeasonCalendar(*RemoteConfig::getInstance()).isRecurringEventActive()) {
        profile->setRecurringEventTaskProgress(
            kind, engine::saturatingAdd(profile->getRecurringEventTaskProgress(kind), amount));
    }
    // Widened, so a start time near the end of the clock's range cannot wrap the event's end to the past.
    const uint64_t threeDayEnd = uint64_t(profile->getThreeDayEventStartTime()) + kThreeDayEventSeconds;
    // The end is exclusive: a start of 1000 gives 260200, so progress counts at 260199 and no
    // longer at 260200.
    if (countsForThreeDayEvent(kind) && uint64_t(getServerTime()) < threeDayEnd) {
        profile->setThreeDayEventTaskProgress(
            kind, engine::saturatingAdd(profile->getThreeDayEventTaskProgress(kind), amount));
    }
}
