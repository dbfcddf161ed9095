#pragma once
// The local notifications the game asks the system to show while it is not running (come back tomorrow, the
// garden is ready). The game-state manager fills the registry from its notification table when the game goes to
// the background, and the background handler flushes it right after. Entries are kept by identifier (a second
// schedule of an identifier replaces the first, all six values) and live only until the flush, which hands each
// entry still ahead of the server-adjusted now to the system's notification service and empties the registry.
// The desktop has no such service, so nothing is handed on unless a poster is set (tests set one to watch).
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/base/Singleton.h"

// One notification as the registry holds it.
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
    // What hands a due entry to a notification service, with the text to post (the entry's third text).
    using Poster = std::function<void(const LocalNotification& entry, const std::string& text)>;

    // Stores the entry under its identifier, replacing one already there.
    void scheduleAt(const std::string& identifier, int32_t number, const std::string& firstText,
                    const std::string& secondText, uint32_t fireTime, const std::string& thirdText);
    // The same, due `delaySeconds` after the server-adjusted now (added in 32-bit arithmetic).
    void scheduleAfter(const std::string& identifier, int32_t number, const std::string& firstText,
                       const std::string& secondText, int32_t delaySeconds, const std::string& thirdText);
    // Hands the entries whose time is still ahead to the poster, in identifier order, passing over those due
    // now or earlier; then empties the registry.
    void flush();

    // The entries waiting for the flush, by identifier (bytes compared unsigned: a prefix sorts first).
    const std::map<std::string, LocalNotification>& getEntries() const { return entries_; }
    // Empty: the desktop's case, nothing is posted.
    void setPoster(Poster poster) { poster_ = std::move(poster); }

private:
    friend class engine::Singleton<LocalNotificationRegistry>;
    LocalNotificationRegistry() = default;

    std::map<std::string, LocalNotification> entries_;
    Poster poster_;
};
