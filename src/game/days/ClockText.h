#pragma once
// The in-game clock as the counter, the tablet and the order lines print it, and the wall clock the scenes
// time their loading with. Plain functions of a class with no state.
#include <cstdint>
#include <string>

class ClockText {
public:
    // The in-game clock after that fraction of the day (from noon, in quarter hours): "4:30PM", or "16:30" in
    // a language with a 24-hour clock.
    static std::string format(float dayFraction, int closingHour, bool showPmMark);
    // Wall-clock milliseconds since 1970; take differences for durations.
    static uint64_t wallMillis();
};
