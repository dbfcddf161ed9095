/*
 * Keeps the belt's pace as seconds per bar, counts the booster down, and works out the dial frame
 * and the belt's phase from those times.
 */
#include "kitchen/OvenTiming.h"

#include <cmath>

void OvenTiming::setSpeed(float speed) {
    if (speed > 0.0f) stepTime_ = barSpacing_ / speed;
}

float OvenTiming::getSpeed() const { return stepTime_ > 0.0f ? barSpacing_ / stepTime_ : 0.0f; }

void OvenTiming::startBooster(float seconds) {
    boosterLeft_ = seconds;
    boosterDuration_ = seconds;
}

bool OvenTiming::advance(float dt) {
    bool boosterEnded = false;
    if (boosterLeft_ > 0.0f) {
        boosterLeft_ -= dt;
        boosterEnded = boosterLeft_ <= 0.0f;
    }
    elapsed_ += dt;
    return boosterEnded;
}

int OvenTiming::getDialFrame() const {
    if (boosterLeft_ <= 0.0f || boosterDuration_ <= 0.0f) return -1;
    const float steps = float(kDialSteps);
    // With 2.5 of 10 seconds left this is 14 - 14 * 2.5 / 10 = 10.5, cut to frame 10.
    return int(steps - steps * boosterLeft_ / boosterDuration_);
}

float OvenTiming::getBeltPhase(float kitchenScale) const {
    const float period = kitchenScale * stepTime_;
    if (period <= 0.0f) return 0.0f;
    return std::fmod(elapsed_, period) / period;
}

bool OvenTiming::isGoldenBlinkOn() const { return std::fmod(elapsed_, 1.0f) > 0.5f; }
