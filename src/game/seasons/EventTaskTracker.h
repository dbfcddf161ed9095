#pragma once
// Counts what the player does towards the tasks of the running events (days logged in, pizzas made, plants
// harvested ...). Each numbered task kind counts for the events whose task tables use it: the generic event,
// the recurring event while it runs, and the three-day event during its three days. One process-wide object
// that holds nothing; the progress lives in the player profile, which the caller saves at its own point.
//
// addProgress is static, so both `EventTaskTracker::addProgress(k, n)` and
// `EventTaskTracker::getInstance()->addProgress(k, n)` reach it.
#include <cstdint>

#include "engine/base/Singleton.h"

class EventTaskTracker : public engine::Singleton<EventTaskTracker> {
public:
    // How long a three-day event runs from its start.
    static constexpr uint32_t kThreeDayEventSeconds = 259200;

    // Adds `amount` to the stored progress of task kind `kind` in every event that counts it; the generic
    // event's screens are told with "GENERIC_EVENT_CHECK". Kinds no event counts are ignored.
    static void addProgress(int kind, int32_t amount);

    // Which events count a task kind.
    static bool countsForGenericEvent(int kind);
    static bool countsForRecurringEvent(int kind);
    static bool countsForThreeDayEvent(int kind);

private:
    friend class engine::Singleton<EventTaskTracker>;
    EventTaskTracker() = default;
};
