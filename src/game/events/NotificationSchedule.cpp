#include "game/events/NotificationSchedule.h"

#include <map>
#include <string>

#include "core/ConditionTerm.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "engine/base/Log.h"
#include "engine/base/NumberParsing.h"
#include "game/events/LocalNotificationRegistry.h"
#include "game/garden/GardenGrowth.h"
#include "game/NamedConditions.h"

namespace notification_schedule_detail {

// Notifications further ahead than two weeks are left for a later time in the background.
constexpr uint32_t kNotificationHorizon = 1209600;
constexpr int32_t kSecondsPerDay = 86400;
constexpr int32_t kSecondsPerHour = 3600;
// A garden reminder comes a little after the first plant is ready.
constexpr uint32_t kGardenReminderDelay = 240;

void scheduleAt(LocalNotificationRegistry& registry, const NotificationSchedule::Row& note, uint32_t fireTime) {
    registry.scheduleAt(note.identifier, note.number, note.firstText, note.secondText, fireTime, note.thirdText);
}

bool conditionsHold(const NotificationSchedule::Row& note) {
    return checkConditions(parseConditionTerms(note.condition));
}

}  // namespace notification_schedule_detail

void NotificationSchedule::scheduleInto(LocalNotificationRegistry& registry) const {
    using namespace notification_schedule_detail;
    const uint32_t now = getServerTime();
    const int64_t untilEndOfDay = getSecondsUntilEndOfDay();
    // "g_<group>/<name>" rows form groups, of which one row each is picked; in group order.
    std::map<int32_t, std::vector<const Row*>> groups;
    for (const Row& note : rows_) {
        if (note.disabled) continue;
        if (!note.identifier.empty() && note.identifier[0] == 'g') {
            const std::string rest = note.identifier.size() > 2 ? note.identifier.substr(2) : std::string();
            int32_t group = 0;
            if (!engine::parseIntegerStrict(rest.substr(0, rest.find('/')), group) || group < 0) {
                engine::log("Notification %s has no group number; skipped", note.identifier.c_str());
                continue;
            }
            groups[group].push_back(&note);
            continue;
        }
        if (note.fireTime > now && note.fireTime - now < kNotificationHorizon && conditionsHold(note))
            scheduleAt(registry, note, note.fireTime);
        if (note.dayCount != 0) {
            // At the row's hour on the day that lies its day count after today.
            const int64_t delay = untilEndOfDay + int64_t(note.dayCount) * kSecondsPerDay +
                                  int64_t(note.hour) * kSecondsPerHour - kSecondsPerDay;
            registry.scheduleAfter(note.identifier, note.number, note.firstText, note.secondText,
                                   static_cast<int32_t>(delay), note.thirdText);
        }
    }
    for (const auto& [group, notes] : groups) {
        const Row& note = *notes[static_cast<size_t>(randomInt(static_cast<uint32_t>(notes.size())))];
        uint32_t fireTime = note.fireTime;
        bool forced = false;
        // Group 1 reminds of the garden: it comes when the first plant is ready, whatever its conditions say.
        if (note.identifier.size() > 2 && note.identifier[2] == '1') {
            const int32_t untilReady = GardenGrowth::shortestGrowthTimer(profile_);
            if (untilReady >= 1) {
                fireTime = now + static_cast<uint32_t>(untilReady) + kGardenReminderDelay;
                forced = true;
            }
        }
        if (forced || conditionsHold(note)) scheduleAt(registry, note, fireTime);
    }
}
