#pragma once
// An action with a known length in seconds: the common base of interval actions (which spread their work
// over the duration) and instant actions (duration 0). Only finite actions can go into a Sequence, a Spawn
// or a Repeat.
#include "engine/actions/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

    FiniteTimeAction* clone() const override { return static_cast<FiniteTimeAction*>(Action::clone()); }
    FiniteTimeAction* reverse() const override { return static_cast<FiniteTimeAction*>(Action::reverse()); }

protected:
    FiniteTimeAction() = default;

    float duration_ = 0;
};

}  // namespace engine
