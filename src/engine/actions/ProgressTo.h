#pragma once
// Interval actions on a ProgressTimer's percentage: ProgressTo goes from the timer's current percentage to
// a value, ProgressFromTo between two given values (the sun meter running down, cut wipes, offer timers).
// On a node that is not a progress timer they run their time and change nothing.
#include "engine/actions/ActionInterval.h"

namespace engine {

// Animates the percentage to `percent` (0..100). No reverse.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    bool initWithDuration(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override;

protected:
    ProgressTo() = default;

    float to_ = 0;
    float from_ = 0;
};

// Animates the percentage from `fromPercentage` to `toPercentage`; reversed, the other way.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool initWithDuration(float duration, float fromPercentage, float toPercentage);
    void update(float t) override;
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;

protected:
    ProgressFromTo() = default;

    float to_ = 0;
    float from_ = 0;
};

}  // namespace engine
