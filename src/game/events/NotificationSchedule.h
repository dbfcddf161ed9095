#pragma once
// Hands the due rows of the local-notification table to the notification registry when the game goes to the
// background: dated rows within two weeks whose conditions hold, day-count reminders, and one row of each
// "g_<group>/..." group (the garden group timed by the first plant ready). A plain object over the table's rows
// and the profile whose beds time the garden reminder.
#include <vector>

#include "game/GameManager.h"

class LocalNotificationRegistry;
class PlayerProfile;

class NotificationSchedule {
public:
    using Row = GameManager::LocalNotification;
    NotificationSchedule(const std::vector<Row>& rows, const PlayerProfile& profile) : rows_(rows), profile_(profile) {}

    void scheduleInto(LocalNotificationRegistry& registry) const;

private:
    const std::vector<Row>& rows_;
    const PlayerProfile& profile_;
};
