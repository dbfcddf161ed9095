/*
 * Wraps an interval action and passes start, step and stop on to it, scaling only the time of each
 * step. Initialisation must have succeeded first, since the other methods use inner_ without
 * testing it.
 */
#include "engine/actions/Speed.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed) {
    return autoreleaseIfInit(new Speed(), [&](Speed* wrapper) { return wrapper->initWithAction(action, speed); });
}

bool Speed::initWithAction(ActionInterval* action, float speed) {
    if (!action) return false;
    inner_ = action;
    speed_ = speed;
    return true;
}

void Speed::setInnerAction(ActionInterval* action) {
    if (!action || action == inner_.get()) return;
    // The old action is stopped while inner_ still holds it; the new one then starts from its
    // beginning and does not take over the old progress.
    if (target_) inner_->stop();
    inner_ = action;
    if (target_) inner_->startWithTarget(target_);
}

bool Speed::isDone() const { return inner_->isDone(); }

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // This extra reference keeps the action alive to the end of its step, even if the step causes
    // inner_ to be replaced.
    RefPtr<ActionInterval> keep(inner_);
    keep->step(dt * speed_);
}

Speed* Speed::clone() const {
    // The copy gets its own inner action, so the two wrappers share no progress.
    RefPtr<ActionInterval> copy(inner_->clone());
    return copy ? create(copy.get(), speed_) : nullptr;
}

Speed* Speed::reverse() const {
    RefPtr<ActionInterval> reversed(inner_->reverse());
    return reversed ? create(reversed.get(), speed_) : nullptr;
}

}  // namespace engine
