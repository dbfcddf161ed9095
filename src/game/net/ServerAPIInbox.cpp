// The inbox messages the server API keeps for the title's reminder and the inbox.
#include "game/net/NotificationInfo.h"
#include "game/net/ServerAPI.h"

std::vector<NotificationInfo>& server_inbox::keptNotifications() {
    static std::vector<NotificationInfo> kept;
    return kept;
}

std::vector<NotificationInfo> ServerAPI::getNotifications() const { return server_inbox::keptNotifications(); }
