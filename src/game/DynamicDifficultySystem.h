#pragma once
// The dynamic difficulty: one level from 0 to 100 that follows the player's results from day 8 on. Bad days
// lower it, very good days raise it; the night screen adjusts it after each day (adjustAfterDay) and the pizza
// rules soften or sharpen their demands by getStrength(). One instance, made on first use: it reads the profile's
// "difficulty" once (a stored value outside 0-100 is clamped), and every change goes back there.
#include <cstdint>

#include "engine/base/Singleton.h"

class DynamicDifficultySystem : public engine::Singleton<DynamicDifficultySystem> {
public:
    static constexpr int32_t kMinLevel = 0;
    static constexpr int32_t kMaxLevel = 100;
    // Before this day the level is 0 whatever the profile holds.
    static constexpr int32_t kFirstDay = 8;
    // A day's net total (income less expenses, the day's accounts' units) below this lowers the level by 20;
    // above the other raises it by 10.
    static constexpr int32_t kBadDayTotal = 500;
    static constexpr int32_t kGoodDayTotal = 2000;

    int32_t getLevel() const { return level_; }
    // Stores the level, clamped to 0-100, here and in the profile.
    void setLevel(int32_t level);
    // The night's adjustment by the day's net total; nothing before day 8.
    void adjustAfterDay(int32_t netTotal);
    // sin(level / 100 * pi / 2): 0 at level 0, 1 at level 100, changing fastest at low levels.
    float getStrength() const;

private:
    friend class engine::Singleton<DynamicDifficultySystem>;
    DynamicDifficultySystem();

    int32_t level_ = 0;
};
