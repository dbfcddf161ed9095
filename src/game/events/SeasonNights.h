#pragma once
// The days of the two fourteen-day events that open one step at a time: the Halloween castle's nights (two a
// day, with the hourly keys that play them) and the summer beach sessions (one a day). A plain object over the
// remote configuration (each event's start date) and the profile holding the states; the counter and the
// event screens make one when a day starts or their screen opens.
#include <cstdint>

class PlayerProfile;
class RemoteConfig;

class SeasonNights {
public:
    SeasonNights(const RemoteConfig& config, PlayerProfile& profile) : config_(config), profile_(profile) {}

    // Whether a Halloween night is in state 2 (its counter button shows a badge).
    bool hasMarkedHalloweenNight() const;
    bool hasSummerSessionInState(int32_t state) const;
    // Once a day: counts the event keys and opens the nights whose day has come. The night opened last, or -1.
    int32_t updateHalloweenNights() const;
    // Once a day: opens the sessions whose day has come; the first one opened, or -1. A peek changes nothing
    // stored.
    int32_t updateSummerSessions(bool peek) const;

private:
    const RemoteConfig& config_;
    PlayerProfile& profile_;
};
