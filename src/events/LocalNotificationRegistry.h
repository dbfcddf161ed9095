#pragma once
// The local notifications the game asks the system to show while it is not running (come back tomorrow, the
// garden is ready). The game-state manager fills the registry from its notification table when the game goes to
// the background, and the background handler flushes it right after. Entries are kept by identifier (a second
// schedule of an identifier replaces the first) and live only until the flush. The desktop system takes no
// notifications of a closed game, so the flush posts nothing and only empties the registry.
// stand-in: the events work completes this class (what a platform with notifications would be handed).
#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Singleton.h"

struct LocalNotification {
    std::string identifier;
    std::string secondText;
    std::string firstText;
    std::string thirdText;  // the text a platform would post
    int32_t number = 0;
    uint32_t fireTime = 0;  // Unix seconds on the server-adjusted clock
};

class LocalNotificationRegistry : public engine::Singleton<LocalNotificationRegistry> {
public:
    // Stores the entry under its identifier, replacing one already there.
    void scheduleAt(const std::string& identifier, int32_t number, const std::string& firstText,
                    const std::string& secondText, uint32_t fireTime, const std::string& thirdText);
    // The same, due `delaySeconds` after the server-adjusted now.
    void scheduleAfter(const std::string& identifier, int32_t number, const std::string& firstText,
                       const std::string& secondText, int32_t delaySeconds, const std::string& thirdText);
    // Visits the entries still ahead (posting nothing on this system) and empties the registry.
    void flush();

    // The entries waiting for the flush, by identifier.
    const std::map<std::string, LocalNotification>& getEntries() const { return entries_; }

private:
    friend class engine::Singleton<LocalNotificationRegistry>;
    LocalNotificationRegistry() = default;

    std::map<std::string, LocalNotification> entries_;
};
