/*
 * Tracks how much of the counter's day has passed and derives the blink, the sun's colour and the
 * walk-in odds from day fractions. Up to the last scripted day, time moves only as customers
 * leave; on later days it follows the frame time. Advancing does nothing until the clock is both
 * running and begun, and it reports sparks and closing through the returned tick.
 */
#include "counter/CounterDayClock.h"

#include <algorithm>

namespace counterdayclock_detail {

// Below this remaining part the day is over: the clock blinks its last twice.
constexpr float kDayOverFraction = 0.001f;
constexpr float kEveningFrom = 0.25f;
constexpr float kLateFrom = 0.125f;
// Walk-ins: one roll per 1.5 % of the day, none in its last quarter.
constexpr float kWalkInStep = 0.015f;
constexpr float kWalkInLastFraction = 0.75f;

}  // namespace counterdayclock_detail

const engine::Color3B CounterDayClock::kSunDayColor(250, 210, 104);
const engine::Color3B CounterDayClock::kSunEveningColor(251, 141, 74);
const engine::Color3B CounterDayClock::kSunLateColor(235, 90, 79);
const engine::Color3B CounterDayClock::kClockColor(240, 229, 238);
const engine::Color3B CounterDayClock::kClockWarningColor(235, 90, 79);

CounterDayClock::CounterDayClock(int day, float dayLength, int closingHour, int ovenSparkSecond)
    : day_(day), closingHour_(closingHour), dayLength_(dayLength), ovenSparkSecond_(ovenSparkSecond) {}

CounterDayClock::Tick CounterDayClock::advance(float dt) {
    Tick tick;
    if (!running_ || !begun_) return tick;
    if (day_ > kLastScriptedDay) {
        // While held open, a step that would reach the day's end is dropped whole: at 99.9 of 100,
        // a dt of 0.2 leaves 99.9.
        if (!holdOpen_ || elapsed_ + dt < dayLength_) elapsed_ += dt;
    } else {
        elapsed_ = scriptedProgress_ + 1.0f;
    }
    if (ovenSparkSecond_ >= 0 && elapsed_ > static_cast<float>(ovenSparkSecond_)) {
        // Disarmed with -1, so the sparks are reported once.
        ovenSparkSecond_ = -1;
        tick.ovenSparks = true;
    }
    if (elapsed_ > dayLength_) {
        elapsed_ = dayLength_;
        // Stopping here makes later calls return early, so closing is not reported again.
        running_ = false;
        tick.closing = true;
    }
    return tick;
}

void CounterDayClock::customerLeft(float step) {
    if (day_ > kLastScriptedDay) return;
    scriptedProgress_ += step;
    // Capped for the displays only; the next advance recomputes the uncapped sum, and that is what
    // passes the day's length and closes.
    elapsed_ = std::min(dayLength_, scriptedProgress_ + 1.0f);
}

float CounterDayClock::remaining() const { return dayLength_ > 0 ? 1.0f - elapsed_ / dayLength_ : 1.0f; }

float CounterDayClock::dayFraction() const {
    return dayLength_ > 0 ? std::clamp(elapsed_ / dayLength_, 0.0f, 1.0f) : 0.0f;
}

CounterDayClock::Blink CounterDayClock::blinkFor(float remaining) const {
    const float r = std::clamp(remaining, 0.0f, 1.0f);
    // With closing hour 8, a remaining 0.2 gives 1.6 and no blink, while 0.1 gives 0.8, the last
    // hour.
    if (static_cast<float>(closingHour_) * r >= 1.0f) return Blink::None;
    return r < counterdayclock_detail::kDayOverFraction ? Blink::DayOver : Blink::LastHour;
}

engine::Color3B CounterDayClock::sunColor(float remaining) {
    namespace d = counterdayclock_detail;
    const float r = std::clamp(remaining, 0.0f, 1.0f);
    return r > d::kEveningFrom ? kSunDayColor : (r > d::kLateFrom ? kSunEveningColor : kSunLateColor);
}

int CounterDayClock::walkInChance(int adTier, int chapter4Progress) {
    // An ad tier outranks the chapter: tier 0 gives 10, tier 2 gives 50. Otherwise chapter
    // progress 1 gives 65 and 7 gives 17.
    if (adTier >= 0) return 20 * adTier + 10;
    if (chapter4Progress >= 1 && chapter4Progress <= 7) return 73 - 8 * chapter4Progress;
    return 75;
}

bool CounterDayClock::walkInWindowOpen(float dayFraction, float lastMark) {
    namespace d = counterdayclock_detail;
    return dayFraction > lastMark + d::kWalkInStep && dayFraction < d::kWalkInLastFraction;
}
