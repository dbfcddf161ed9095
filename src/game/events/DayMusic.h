#pragma once
// The tune a scene plays: the castle night's, the food truck's and the time attack's own, else the day's,
// chosen by the festival, the weather, the decorations and the season. A plain object over the day's rules
// (festival and weather), the remote configuration and the profile; scenes make one when they start their music.
#include <string>

class GameManager;
class PlayerProfile;
class RemoteConfig;

class DayMusic {
public:
    DayMusic(const GameManager& days, const RemoteConfig& config, PlayerProfile& profile)
        : days_(days), config_(config), profile_(profile) {}

    // The music file of a scene kind: 1 castle night, 2 food truck, 3 time attack, else the day's tune.
    std::string track(int kind) const;

private:
    const GameManager& days_;
    const RemoteConfig& config_;
    PlayerProfile& profile_;
};
