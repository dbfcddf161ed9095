/*
 * Keeps the pending reminders in one process-wide map keyed by id, so scheduling an id again
 * overwrites its whole record and a flush empties the map.
 */
#include "events/LocalNotifications.h"

#include <map>

#include "core/RemoteConfig.h"

namespace local_notifications_detail {

std::map<int32_t, LocalNotification>& scheduled() {
    static std::map<int32_t, LocalNotification> notifications;
    return notifications;
}

}  // namespace local_notifications_detail

void scheduleNotificationAt(int32_t id, int32_t kind, const std::string& title, const std::string& body,
                            uint32_t unixTime, const std::string& extra) {
    local_notifications_detail::scheduled()[id] = LocalNotification{id, kind, title, body, unixTime, extra};
}

void scheduleNotificationIn(int32_t id, int32_t kind, const std::string& title, const std::string& body,
                            uint32_t delaySeconds, const std::string& extra) {
    // The sum is an absolute time in Unix seconds: a clock at 1000 and a delay of 60 store 1060.
    scheduleNotificationAt(id, kind, title, body, getServerTime() + delaySeconds, extra);
}

void flushLocalNotifications() {
    // The desktop system shows no notifications of a closed game, so nothing is handed over.
    local_notifications_detail::scheduled().clear();
}
