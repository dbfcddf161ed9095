/*
 * Drives inner actions on one target by turning the composite's own progress into a progress for
 * each of them. An inner action that has run its length gets a last update(1) and then a stop.
 * Since an inner update may run code that stops the composite, the loops look at target_ again
 * before they go on. Sequence, Spawn and Repeat fix their duration at init from the inner
 * durations, whereas RepeatForever has no end and passes on frame time through step. Clones and
 * reverses are new composites built from new inner actions, and are null if one of those cannot be
 * made.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace composite_detail {
// The action list up to the first nullptr (the terminator of the variadic create functions).
std::vector<FiniteTimeAction*> untilNull(std::initializer_list<FiniteTimeAction*> list) {
    std::vector<FiniteTimeAction*> out;
    for (FiniteTimeAction* action : list) {
        // Entries after the null are dropped: {a, null, b} gives only a, while a vector handed
        // straight to create would give a and b.
        if (!action) break;
        out.push_back(action);
    }
    return out;
}

// Every action reversed; empty with `ok` false when one of them has no reverse.
std::vector<RefPtr<FiniteTimeAction>> reverseAll(const std::vector<RefPtr<FiniteTimeAction>>& actions, bool& ok) {
    std::vector<RefPtr<FiniteTimeAction>> out;
    ok = true;
    for (const auto& action : actions) {
        RefPtr<FiniteTimeAction> reversed(action->reverse());
        if (!reversed) {
            ok = false;
            return {};
        }
        out.push_back(reversed);
    }
    return out;
}

// One failed clone discards the whole result. The flag is needed because an empty list is also a
// valid result, for a composite with no actions.
std::vector<RefPtr<FiniteTimeAction>> cloneAll(const std::vector<RefPtr<FiniteTimeAction>>& actions, bool& ok) {
    std::vector<RefPtr<FiniteTimeAction>> out;
    ok = true;
    for (const auto& action : actions) {
        RefPtr<FiniteTimeAction> copy(action->clone());
        if (!copy) {
            ok = false;
            return {};
        }
        out.push_back(copy);
    }
    return out;
}

// The returned pointers hold no reference, so the source vector must outlive their use. In clone
// and reverse it is a local that lives until create has taken references of its own.
std::vector<FiniteTimeAction*> raw(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(actions.size());
    for (const auto& action : actions) out.push_back(action.get());
    return out;
}
}  // namespace composite_detail

// --- DelayTime --------------------------------------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    return autoreleaseIfInit(new DelayTime(), [&](DelayTime* action) { return action->initWithDuration(duration); });
}
DelayTime* DelayTime::clone() const { return create(duration_); }
// A wait is the same in both directions, so a reversed sequence keeps its pauses.
DelayTime* DelayTime::reverse() const { return create(duration_); }

// --- Sequence ---------------------------------------------------------------------------------------

Sequence* Sequence::createFromList(std::initializer_list<FiniteTimeAction*> list) {
    return create(composite_detail::untilNull(list));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleaseIfInit(new Sequence(), [&](Sequence* action) { return action->init(actions); });
}

// Either argument may be null, as init skips it: (null, b) gives a sequence of b alone.
Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    return create(std::vector<FiniteTimeAction*>{one, two});
}

// Fills actions_ and starts_ in step, one start time for each action kept. Durations 1, 0 and 2
// give starts 0, 1 and 1 and a total of 3. A later setDuration on an inner action does not move
// these starts, so set durations before building the sequence.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_.clear();
    starts_.clear();
    float total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            logOnce("sequence-null", "Sequence: a null action in the list was skipped");
            continue;
        }
        actions_.emplace_back(action);
        starts_.push_back(total);
        total += action->getDuration();
    }
    return initWithDuration(total);
}

// No inner action starts here. update starts each one when its turn comes, so it reads the state
// left by those before it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

// Only the current action can be in progress: earlier ones were stopped as they finished and later
// ones have not started. After the last one current_ equals the list size, hence the range test.
void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // The end is tested on t and not on the time, so float rounding in the summed starts cannot
    // leave the last action unfinished.
    const bool atEnd = t >= 1.0f;
    const float now = t * duration_;
    // Finish every action the time has passed (instant ones included), then drive the one in progress.
    // Time running backwards (an ease that swings back) does not rewind finished actions.
    while (current_ < actions_.size() && target_) {
        FiniteTimeAction* action = actions_[current_].get();
        const float start = starts_[current_];
        const float length = action->getDuration();
        // Time that has swung back before this action's start leaves it waiting. The first action
        // is exempt, so an ease that dips below zero can hand it a negative progress.
        if (!atEnd && current_ > 0 && now < start) break;
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        // With durations 1, 0 and 2, t 0.5 gives now 1.5: the first action finishes, the instant
        // one acts, and the third gets (1.5 - 1) / 2 = 0.25, all in one call.
        const bool passed = atEnd || (length > 0 ? now >= start + length : now >= start);
        if (!passed) {
            action->update((now - start) / length);
            break;
        }
        RefPtr<FiniteTimeAction> keep(action);  // the update may stop this sequence and drop its actions
        // However far the frame overshot, the action ends on exactly 1, its goal, before the next
        // one starts and reads the target.
        action->update(1.0f);
        action->stop();
        ++current_;
        currentStarted_ = false;
    }
}

Sequence* Sequence::clone() const {
    bool ok = false;
    auto copies = composite_detail::cloneAll(actions_, ok);
    if (!ok) return nullptr;
    return create(composite_detail::raw(copies));
}

Sequence* Sequence::reverse() const {
    bool ok = false;
    auto reversed = composite_detail::reverseAll(actions_, ok);
    if (!ok) return nullptr;
    // Only the order is turned round here; init adds up new start times. Durations 1 and 2 had
    // starts 0 and 1, and reversed they have 0 and 2.
    std::reverse(reversed.begin(), reversed.end());
    return create(composite_detail::raw(reversed));
}

// --- Spawn ------------------------------------------------------------------------------------------

Spawn* Spawn::createFromList(std::initializer_list<FiniteTimeAction*> list) {
    return create(composite_detail::untilNull(list));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleaseIfInit(new Spawn(), [&](Spawn* action) { return action->init(actions); });
}

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    return create(std::vector<FiniteTimeAction*>{one, two});
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_.clear();
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            logOnce("spawn-null", "Spawn: a null action in the list was skipped");
            continue;
        }
        actions_.emplace_back(action);
        longest = std::max(longest, action->getDuration());
    }
    // Kept the same length as actions_, because stop and update index both with one counter.
    finished_.assign(actions_.size(), 0);
    return initWithDuration(longest);
}

// All inner actions start before the first update, so two that change the same property read the
// same starting value.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), 0);
    for (auto& action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Finished actions already had their stop in update and must not get a second one.
        if (!finished_[i]) actions_[i]->stop();
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const bool atEnd = t >= 1.0f;
    const float now = t * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        const float length = action->getDuration();
        // Lengths 1 and 3 at t 0.5 give now 1.5: the first finishes and the second gets 0.5.
        // Instant actions finish on the first update, which also keeps a zero length out of the
        // division below.
        if (atEnd || length <= 0 || now >= length) {
            RefPtr<FiniteTimeAction> keep(action);
            // Marked before the update, so that a stop of the spawn from inside it passes over
            // this action, which is stopped just below.
            finished_[i] = 1;
            action->update(1.0f);
            action->stop();
        } else {
            action->update(now / length);
        }
    }
}

Spawn* Spawn::clone() const {
    bool ok = false;
    auto copies = composite_detail::cloneAll(actions_, ok);
    if (!ok) return nullptr;
    return create(composite_detail::raw(copies));
}

Spawn* Spawn::reverse() const {
    bool ok = false;
    auto reversed = composite_detail::reverseAll(actions_, ok);
    if (!ok) return nullptr;
    std::vector<RefPtr<FiniteTimeAction>> padded;
    for (auto& action : reversed) {
        // With lengths 1 and 3, the shorter reverse becomes a sequence of a wait of 2 and then the
        // action, next to the longer one.
        const float wait = duration_ - action->getDuration();
        if (wait > 0) {
            padded.emplace_back(Sequence::createWithTwoActions(DelayTime::create(wait), action.get()));
        } else {
            padded.push_back(action);
        }
    }
    return create(composite_detail::raw(padded));
}

// --- Repeat -----------------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    return autoreleaseIfInit(new Repeat(), [&](Repeat* repeat) { return repeat->initWithAction(action, times); });
}

// A null action is refused, so the other methods use inner_ without a test. Zero times is
// accepted: the duration is 0 and updates do nothing.
bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    if (!action) return false;
    inner_ = action;
    times_ = times;
    completed_ = 0;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // True while the inner action is started and not yet stopped; stop relies on it to avoid
    // stopping an idle action.
    innerRunning_ = times_ > 0;
    if (innerRunning_) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

// Scales t to a count of runs, whose whole part is the runs due and whose rest is the progress of
// the current one. With 3 times, t 0.6 gives 1.8: one run is completed and the next gets 0.8.
void Repeat::update(float t) {
    if (times_ == 0 || !target_) return;
    const float innerLength = inner_->getDuration();
    unsigned int due = 0;  // runs that should be complete by now
    if (t >= 1.0f) {
        // An inner action of length 0 has all its runs here, in the one update that reaches the
        // end.
        due = times_;
    } else if (innerLength > 0 && t > 0) {
        // The t > 0 test keeps negative values from the cast, as a negative float converted to
        // unsigned is undefined.
        due = std::min(times_, static_cast<unsigned int>(t * static_cast<float>(times_)));
    }
    RefPtr<FiniteTimeAction> keep(inner_);
    while (completed_ < due && target_) {
        inner_->update(1.0f);
        inner_->stop();
        innerRunning_ = false;
        ++completed_;
        // Not restarted after the last run. Between runs the new start reads the target again, so
        // relative actions build on the previous run.
        if (completed_ < times_ && target_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
    }
    if (completed_ < times_ && innerLength > 0 && innerRunning_) {
        inner_->update(t * static_cast<float>(times_) - static_cast<float>(completed_));
    }
}

Repeat* Repeat::clone() const {
    RefPtr<FiniteTimeAction> copy(inner_->clone());
    if (!copy) return nullptr;
    return create(copy.get(), times_);
}

Repeat* Repeat::reverse() const {
    RefPtr<FiniteTimeAction> reversed(inner_->reverse());
    return reversed ? create(reversed.get(), times_) : nullptr;
}

// --- RepeatForever ----------------------------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return autoreleaseIfInit(new RepeatForever(),
                             [&](RepeatForever* repeat) { return repeat->initWithAction(action); });
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (!action) return false;
    inner_ = action;
    // A loop has no total length, so the duration stays 0; progress is kept in the inner action's
    // own elapsed time.
    return initWithDuration(0);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    RefPtr<ActionInterval> keep(inner_);
    inner_->step(dt);
    // Stopped from inside the step (e.g. the loop removed its own node): do not start another round.
    if (!inner_->isDone() || !target_) return;
    const float length = inner_->getDuration();
    // Handled apart because a zero length leaves no remainder to work out: fmod by zero gives NaN.
    if (length <= 0) {
        // A loop of instant actions runs once a frame.
        inner_->startWithTarget(target_);
        return;
    }
    float carry = inner_->getElapsed() - length;
    // After a very long frame whole missed rounds are dropped, not replayed. With length 0.5 and
    // elapsed 2.25, the carry of 1.75 becomes 0.25.
    if (carry > length) carry = std::fmod(carry, length);
    inner_->startWithTarget(target_);
    inner_->step(0.0f);  // the first step of a run shows its start
    // The target is tested again because the step above may itself have stopped the loop.
    if (carry > 0 && target_) inner_->step(carry);
}

RepeatForever* RepeatForever::clone() const {
    RefPtr<ActionInterval> copy(inner_->clone());
    if (!copy) return nullptr;
    return create(copy.get());
}

RepeatForever* RepeatForever::reverse() const {
    RefPtr<ActionInterval> reversed(inner_->reverse());
    return reversed ? create(reversed.get()) : nullptr;
}

}  // namespace engine
