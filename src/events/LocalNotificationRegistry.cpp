#include "events/LocalNotificationRegistry.h"

#include "core/RemoteConfig.h"

void LocalNotificationRegistry::scheduleAt(const std::string& identifier, int32_t number, const std::string& firstText,
                                           const std::string& secondText, uint32_t fireTime,
                                           const std::string& thirdText) {
    entries_[identifier] = LocalNotification{identifier, secondText, firstText, thirdText, number, fireTime};
}

void LocalNotificationRegistry::scheduleAfter(const std::string& identifier, int32_t number,
                                              const std::string& firstText, const std::string& secondText,
                                              int32_t delaySeconds, const std::string& thirdText) {
    scheduleAt(identifier, number, firstText, secondText, getServerTime() + static_cast<uint32_t>(delaySeconds),
               thirdText);
}

void LocalNotificationRegistry::flush() {
    // A system with notifications would be handed the entries still ahead of the server-adjusted now; the
    // desktop takes none, so they are only dropped.
    entries_.clear();
}
