#pragma once
// An action spread over a duration. step(dt) adds frame time to the elapsed time and calls update(t) with
// t = elapsed / duration clamped to 0..1; the action is done once the elapsed time reaches the duration.
// The first step after a start only shows the starting state (t = 0) and ignores its dt, so the frame in
// which an action is started does not already count against it. A zero duration goes straight to the end
// state (t = 1) on the first step.
// To make a new kind of interval action, subclass this, call initWithDuration from your init and override
// update(t) (and startWithTarget when the action must read the target's starting state); clone and reverse
// are optional.
#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);

    // Seconds run since the start (0 on the first step).
    float getElapsed() const { return elapsed_; }
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInterval* clone() const override { return static_cast<ActionInterval*>(Action::clone()); }
    ActionInterval* reverse() const override { return static_cast<ActionInterval*>(Action::reverse()); }

protected:
    ActionInterval() = default;

    float elapsed_ = 0;
    bool firstTick_ = true;
    bool done_ = false;
};

}  // namespace engine
