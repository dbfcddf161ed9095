#pragma once
// The rules of the running day: today's festival and the toppings it features, the poster on the shop's wall,
// the rent charged at night, the pause between two customers, the closing hour and the extra-tip booster. A plain
// object over the game's catalogues and the profile; make one where needed.
#include <cstdint>
#include <vector>

class GameManager;
class PlayerProfile;

class DayRules {
public:
    static constexpr int32_t kNoFestival = 11;

    DayRules(const GameManager& game, const PlayerProfile& profile) : game_(game), profile_(profile) {}

    // Festival 0-10 of today (11: none): chapter 1's four festival days, and chapter 2's by its progress.
    int32_t getTodaysFestival() const;
    // The toppings a festival features; none for 0, 11 and any other number.
    static std::vector<int32_t> getFestivalToppings(int32_t festival);
    // The topping poster the shop hangs (0-10, 11 none): chapter 2's festivals each feature a topping, and the
    // poster of the latest one stays on the wall from its first festival day on, through the later chapters;
    // 11 before chapter 2's first festival (progress 7).
    int32_t getToppingPosterIndex() const;
    // The rent charged at night: 0 until chapter 2 is past its first step, then by the overall rating.
    int32_t getRatingFundsThreshold() const;
    // The extra pause in seconds between two customers on that day.
    float getCustomerInterval(int32_t day) const;
    // 10 with "LongerDays" switched on, else 9 (hours after noon).
    int32_t getClosingHour() const;
    // The extra-tip booster bought in the shop still runs (server time).
    bool isExtraTipRunning() const;

private:
    const GameManager& game_;
    const PlayerProfile& profile_;
};
