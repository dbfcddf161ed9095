#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    // Marked done before acting: the action may remove its own target (and with it this action).
    done_ = true;
    update(1);
}

}  // namespace engine
