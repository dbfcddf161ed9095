#include "game/events/LocalNotificationRegistry.h"

#include "core/RemoteConfig.h"

void LocalNotificationRegistry::scheduleAt(const std::string& identifier, int32_t number, const std::string& firstText,
                                           const std::string& secondText, uint32_t fireTime,
                                           const std::string& thirdText) {
    entries_[identifier] = LocalNotification{identifier, secondText, firstText, thirdText, number, fireTime};
}

void LocalNotificationRegistry::scheduleAfter(const std::string& identifier, int32_t number,
                                              const std::string& firstText, const std::string& secondText,
                                              int32_t delaySeconds, const std::string& thirdText) {
    // Unsigned addition wraps as the 32-bit clock does.
    scheduleAt(identifier, number, firstText, secondText, getServerTime() + static_cast<uint32_t>(delaySeconds),
               thirdText);
}

void LocalNotificationRegistry::flush() {
    const uint32_t now = getServerTime();
    if (poster_) {
        // A copy is walked, so whatever the poster does the walk stays sound and the registry ends empty.
        const std::map<std::string, LocalNotification> entries = entries_;
        for (const auto& [identifier, entry] : entries)
            if (entry.fireTime > now) poster_(entry, entry.thirdText);
    }
    entries_.clear();
}
