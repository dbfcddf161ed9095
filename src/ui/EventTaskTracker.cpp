/*
 * Adds the amount to the task's counter in the player's profile, capped by saturatingAdd rather
 * than wrapping, and only then posts the event, so listeners that read the counter find the new
 * value.
 */
#include "ui/EventTaskTracker.h"

#include "core/PlayerProfile.h"
#include "engine/base/SaturatingAdd.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"

void EventTaskTracker::addProgress(int kind, int amount) {
    if (kind != 0 && kind != 7 && kind != 8 && kind != 17) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setGenericEventTaskProgress(kind,
                                         engine::saturatingAdd(profile->getGenericEventTaskProgress(kind), amount));
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("GENERIC_EVENT_CHECK");
}
