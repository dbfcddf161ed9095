#pragma once
// The time the player has spent in the game, kept in the profile. A plain object over the profile.
class PlayerProfile;

class PlayedTime {
public:
    explicit PlayedTime(PlayerProfile& profile) : profile_(profile) {}

    // Adds the seconds since the last call to the played time (saved); `report` also sets the hours statistic.
    void update(bool report) const;

private:
    PlayerProfile& profile_;
};
