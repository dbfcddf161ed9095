#pragma once
// The end of a day: the next day number, each chapter's story moved on, the day's chores, the login streak and
// the weather, then the profile saved. A plain object over the game's catalogues and the profile.
class GameManager;
class PlayerProfile;

class DayAdvance {
public:
    DayAdvance(const GameManager& game, PlayerProfile& profile) : game_(game), profile_(profile) {}

    // Ends the day and saves the profile.
    void advance() const;
    // Chapter 1's last step before the finale, with the regular's counter above five.
    static bool isHoboFinaleReady(const PlayerProfile& profile);

private:
    const GameManager& game_;
    PlayerProfile& profile_;
};
