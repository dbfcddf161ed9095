#pragma once
// The starts of the timed events: the recurring time attack resets its keys once per event while it is on, and
// the three-day event (re)starts with its three tasks. A plain object over the event tables, the topping
// catalogue (the three-day event counts the toppings owned), the remote configuration and the profile.
class CSVManager;
class GameManager;
class PlayerProfile;
class RemoteConfig;

class TimedEventStarts {
public:
    TimedEventStarts(const CSVManager& tables, const GameManager& toppings, const RemoteConfig& config,
                     PlayerProfile& profile)
        : tables_(tables), toppings_(toppings), config_(config), profile_(profile) {}

    // Resets the recurring event's keys once per event while it is on; `playedToday` counts today's play.
    void initRecurringEvent(bool playedToday) const;
    // (Re)starts the three-day event with tasks 7, 16 and 17.
    void startThreeDayEvent() const;

private:
    const CSVManager& tables_;
    const GameManager& toppings_;
    const RemoteConfig& config_;
    PlayerProfile& profile_;
};
