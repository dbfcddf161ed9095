#pragma once
// The login streak: each new calendar day the game is played on counts once, a gap of a day or more starts the
// streak over and moves the streak-break histories along. A plain object over the profile.
class PlayerProfile;

class LoginStreak {
public:
    explicit LoginStreak(PlayerProfile& profile) : profile_(profile) {}

    // Counts today's login; true when a new login day was counted.
    bool update() const;

private:
    PlayerProfile& profile_;
};
