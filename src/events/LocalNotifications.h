#pragma once
// The local-notification service: reminders the game asks the system to show while it is not running
// (the festival tomorrow, the garden is ready). Scheduling stores or replaces the record of its id in one
// process-wide list; when the game goes to the background with notifications on, the list is handed to
// the system and emptied. A desktop system takes none, so the records are only dropped there. Written
// ahead of the events work, which completes it.
#include <cstdint>
#include <string>

struct LocalNotification {
    int32_t id = 0;
    int32_t kind = 0;
    std::string title;
    std::string body;
    uint32_t time = 0;  // Unix seconds when it is due
    std::string extra;
};

// At a Unix time.
void scheduleNotificationAt(int32_t id, int32_t kind, const std::string& title, const std::string& body,
                            uint32_t unixTime, const std::string& extra);
// After a delay from the server-adjusted now.
void scheduleNotificationIn(int32_t id, int32_t kind, const std::string& title, const std::string& body,
                            uint32_t delaySeconds, const std::string& extra);
// Hands the notifications still ahead to the system and empties the list.
void flushLocalNotifications();
