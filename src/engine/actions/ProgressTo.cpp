/*
 * Moves a progress timer's percentage in a straight line between two values. ProgressTo reads its
 * starting value from the timer when it starts, while ProgressFromTo is given both ends and needs
 * nothing from the timer. The target's type is tested with dynamic_cast at each use, so another
 * kind of node, or null, is skipped.
 */
#include "engine/actions/ProgressTo.h"

#include "engine/scene/ProgressTimer.h"

namespace engine {

// --- ProgressTo --------------------------------------------------------------------------------------------

ProgressTo* ProgressTo::create(float duration, float percent) {
    return autoreleaseIfInit(new ProgressTo(),
                             [&](ProgressTo* action) { return action->initWithDuration(duration, percent); });
}

bool ProgressTo::initWithDuration(float duration, float percent) {
    to_ = percent;
    return ActionInterval::initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // from_ is read at each start, so it is not part of the settings that clone() copies.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) from_ = timer->getPercentage();
}

void ProgressTo::update(float t) {
    // From 20 to 80, t = 0.5 sets 50.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(from_ + (to_ - from_) * t);
}

ProgressTo* ProgressTo::clone() const { return create(duration_, to_); }
ProgressTo* ProgressTo::reverse() const { return static_cast<ProgressTo*>(Action::reverse()); }

// --- ProgressFromTo ----------------------------------------------------------------------------------------

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return autoreleaseIfInit(new ProgressFromTo(), [&](ProgressFromTo* action) {
        return action->initWithDuration(duration, fromPercentage, toPercentage);
    });
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
    from_ = fromPercentage;
    to_ = toPercentage;
    return ActionInterval::initWithDuration(duration);
}

// With no start step of its own, the first update puts the timer at or near from_, whatever it
// showed before.
void ProgressFromTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(duration_, from_, to_); }
// Both ends are known, so swapping them gives a true reverse.
ProgressFromTo* ProgressFromTo::reverse() const { return create(duration_, to_, from_); }

}  // namespace engine
