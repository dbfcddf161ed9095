#pragma once
// Starting the game over, from the settings' erase, the title's new game or a server's order: the profile reset
// (the recurring event's records kept), the made pizzas and visit counters forgotten, the shop's skins back to
// their defaults and the event stories and neighbours read again. A plain object over the profile.
class PlayerProfile;

class GameReset {
public:
    explicit GameReset(PlayerProfile& profile) : profile_(profile) {}

    // Starts the game over; `newStorage` also starts from an empty file.
    void run(bool newStorage) const;

private:
    PlayerProfile& profile_;
};
