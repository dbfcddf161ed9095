#pragma once
// Runs an interval action faster or slower: each frame's time is multiplied by the speed before it reaches
// the inner action. The speed may change while the action runs (a dialogue reveal speeds up on a tap), and
// takes effect from the next frame on. Done when the inner action is done.
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    bool initWithAction(ActionInterval* action, float speed);

    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    ActionInterval* getInnerAction() const { return inner_.get(); }
    // Swaps the wrapped action (the new one starts on the current target when running).
    void setInnerAction(ActionInterval* action);

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    Speed* clone() const override;
    Speed* reverse() const override;

protected:
    Speed() = default;

    RefPtr<ActionInterval> inner_;
    float speed_ = 1;
};

}  // namespace engine
