#pragma once
// The days of chapter 2's weekly pizza festivals (5-10), in the game's own day count: each festival whose
// toppings the player has gets a free slot day, a week apart from the others. A plain object over the topping
// catalogue and the festival rules (GameManager) and the profile that keeps the days.
#include <cstdint>
#include <string>

class GameManager;
class PlayerProfile;

class FestivalSchedule {
public:
    FestivalSchedule(const GameManager& rules, PlayerProfile& profile) : rules_(rules), profile_(profile) {}

    // "BASIL" ... for festivals 0-10, the name the profile keeps a festival's day under; "" for any other.
    static std::string codeName(int32_t festival);
    // The game day of the first weekly festival: 43, or 12 days after chapter 2 began.
    int32_t firstFestivalDay() const;
    // The stored day of a festival; 0 when not scheduled or without a code name.
    uint32_t scheduledDay(int32_t festival) const;
    // Gives each weekly festival (5-10) whose toppings the player has a free slot day.
    void scheduleFestivals() const;

private:
    const GameManager& rules_;
    PlayerProfile& profile_;
};
