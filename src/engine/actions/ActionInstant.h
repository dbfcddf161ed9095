#pragma once
// An action that happens at once (duration 0): show, hide, place, call a function, remove the node. Run on
// its own it acts on its first step and is done; inside a Sequence it acts when the sequence reaches it.
// Subclasses override update(t), which is called once with t = 1.
#include "engine/actions/FiniteTimeAction.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInstant* clone() const override { return static_cast<ActionInstant*>(Action::clone()); }
    ActionInstant* reverse() const override { return static_cast<ActionInstant*>(Action::reverse()); }

protected:
    ActionInstant() = default;

    bool done_ = false;
};

}  // namespace engine
