#pragma once
// The generic event of the run: picked from the event table once the remote configuration is in, and kept
// current for the rest of the run; its progress keys are reset once per event, and it tells whether one of its
// rewards waits. The run's event is the shared instance (CurrentGenericEvent::getInstance), because the
// counter, the night, the title and the event popups all ask for the same event; a test may make its own.
#include "core/GenericEventInfo.h"
#include "engine/base/Singleton.h"

class CSVManager;
class PlayerProfile;
class RemoteConfig;

class CurrentGenericEvent : public engine::Singleton<CurrentGenericEvent> {
public:
    static CurrentGenericEvent& getInstance() { return *Singleton::getInstance(); }

    // The event chosen so far; an empty one (no id) while none is.
    const GenericEventInfo& info() const { return event_; }
    // Puts an event in place as if it had been picked; an empty one has the next update pick again.
    void set(const GenericEventInfo& event) { event_ = event; }
    // Picks the event once remote configuration is in (its task table then loaded), and resets its progress
    // when it is new to the player.
    void update(bool playedToday, CSVManager& tables, const RemoteConfig& config, PlayerProfile& profile);
    // A reached reward step not yet collected, or a shared milestone due.
    bool hasUnclaimedReward(const CSVManager& tables, const PlayerProfile& profile) const;

private:
    void resetProgressIfNew(bool playedToday, const CSVManager& tables, PlayerProfile& profile) const;

    GenericEventInfo event_;
};
