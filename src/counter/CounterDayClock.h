#pragma once
// The counter's day clock: how far the shop day has run, and what the clock on the HUD shows for it. The day
// begins when the counter is built and the clock starts with the first customer of the day; from then on each
// frame moves it, except on the first days, where the clock follows the customers served instead of time. The
// counter owns one for its day, asks it every frame and draws what it answers; it needs no scene.
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

class CounterDayClock {
public:
    // The days whose clock follows the customers served instead of time.
    static constexpr int kLastScriptedDay = 3;
    // The sun meter's colours for the remaining day: above a quarter, above an eighth, the rest.
    static const engine::Color3B kSunDayColor;
    static const engine::Color3B kSunEveningColor;
    static const engine::Color3B kSunLateColor;
    // The clock's normal colour, and the red of its last hour.
    static const engine::Color3B kClockColor;
    static const engine::Color3B kClockWarningColor;

    // How the clock blinks for a remaining part of the day: not at all, slowly for as long as the last in-game
    // hour lasts, or twice quickly once the day is over.
    enum class Blink { None, LastHour, DayOver };

    // What one running frame brought: the oven's spark is due, or closing time has come (the clock stops).
    struct Tick {
        bool ovenSparks = false;
        bool closing = false;
    };

    CounterDayClock() = default;
    // The clock of day `day`, `dayLength` seconds long, closing at `closingHour` (hours after noon); a worn oven
    // sparks once the clock has run past `ovenSparkSecond` (negative: never).
    CounterDayClock(int day, float dayLength, int closingHour, int ovenSparkSecond);

    // The day has begun (the counter's build begins it); frames move nothing before.
    void begin() { begun_ = true; }
    bool hasBegun() const { return begun_; }
    // The first customer of the day starts the clock; closing time and a failed challenge stop it.
    void start() { running_ = true; }
    void stop() { running_ = false; }
    bool isRunning() const { return running_; }

    // One frame of `dt` seconds of a begun day with the clock running; nothing otherwise.
    Tick advance(float dt);
    // A customer has walked out: on the first days the clock moves on by `step` seconds of the day.
    void customerLeft(float step);
    // The clock jumps to closing time (the contest's last judge has been served).
    void runToClosing() { elapsed_ = dayLength_; }
    // While held, the running clock stops short of closing time: the shop stays open (the contest's judges are
    // all served on the final's day, however long the player takes over them).
    void holdBeforeClosing(bool hold) { holdOpen_ = hold; }
    bool isHeldBeforeClosing() const { return holdOpen_; }

    int day() const { return day_; }
    int closingHour() const { return closingHour_; }
    float elapsed() const { return elapsed_; }
    float dayLength() const { return dayLength_; }
    // The part of the day still to come, 1 at opening and 0 at closing (1 for a day of no length).
    float remaining() const;
    // The part of the day gone, clamped to 0..1 (0 for a day of no length).
    float dayFraction() const;
    // Whether the clock has reached closing time.
    bool atClosing() const { return elapsed_ >= dayLength_; }

    // The clock's blink and the sun meter's colour for a remaining part of the day (clamped to 0..1).
    Blink blinkFor(float remaining) const;
    static engine::Color3B sunColor(float remaining);

    // ---- walk-ins: in some story phases an extra customer may walk in while the clock runs ----
    // The walk-in chance in percent for the running ad's tier (negative: none) and chapter-4 progress.
    static int walkInChance(int adTier, int chapter4Progress);
    // Whether the day fraction f allows a roll after the last roll's mark.
    static bool walkInWindowOpen(float dayFraction, float lastMark);
    // Whether now allows a roll since the last one; markWalkInRoll remembers a roll made now.
    bool walkInWindowOpen() const { return walkInWindowOpen(dayFraction(), walkInMark_); }
    void markWalkInRoll() { walkInMark_ = dayFraction(); }

private:
    int day_ = 0;
    int closingHour_ = 0;
    float dayLength_ = 0;
    float elapsed_ = 0;
    // On the first days: the seconds of the day the departures have moved the clock by.
    float scriptedProgress_ = 0;
    int ovenSparkSecond_ = -1;
    float walkInMark_ = 0;
    bool begun_ = false;
    bool running_ = false;
    bool holdOpen_ = false;
};
