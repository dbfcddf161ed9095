// The inbox messages the server API keeps for the title's reminder and the inbox.
#include "game/net/NotificationInfo.h"
#include "game/net/ServerAPI.h"

std::vector<NotificationInfo> ServerAPI::getNotifications() const { return notifications_; }

void ServerAPI::setNotifications(std::vector<NotificationInfo> notifications) {
    notifications_ = std::move(notifications);
}
