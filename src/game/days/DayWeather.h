#pragma once
// The day's weather: whether the story makes today a rainy day (from chapter 2 on, a 15 percent draw), and
// whether it rains, which the day advance stores in the profile for the day. A plain object over the profile and
// the remote configuration (no rain while the winter event is on).
class PlayerProfile;
class RemoteConfig;

class DayWeather {
public:
    DayWeather(const PlayerProfile& profile, const RemoteConfig& config) : profile_(profile), config_(config) {}

    // Whether today is a rainy day by the story (and, from chapter 2 on, a 15 percent draw).
    bool isRainDay() const;
    // The day's weather: the stored one, else rainsByTheRules().
    bool isRainingToday() const;
    // Rain on a rainy day (isRainDay) while no winter event is on; the day advance stores it as the weather.
    bool rainsByTheRules() const;

private:
    const PlayerProfile& profile_;
    const RemoteConfig& config_;
};
