/*
 * Makes a single change to a node, or calls a function, each time it is updated. The work sits in
 * update, which ignores t, so a second update would act a second time; Sequence and Spawn give an
 * instant action one update(1) per run. Nothing is recorded about the target's earlier state, so a
 * reverse is either an opposite action or the same one again.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

// --- Show / Hide / ToggleVisibility -----------------------------------------------------------------

Show* Show::create() { return createAndInit<Show>(); }
void Show::update(float t) {
    if (target_) target_->setVisible(true);
}
Show* Show::clone() const { return create(); }
// The opposite is fixed, whatever came before: reversing a Show that ran on a visible node still
// hides it.
ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return createAndInit<Hide>(); }
void Hide::update(float t) {
    if (target_) target_->setVisible(false);
}
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

ToggleVisibility* ToggleVisibility::create() { return createAndInit<ToggleVisibility>(); }
// Reads the visibility when it runs, so the result depends on what earlier actions left. Two
// toggles cancel out, which is why the reverse is another toggle.
void ToggleVisibility::update(float t) {
    if (target_) target_->setVisible(!target_->isVisible());
}
ToggleVisibility* ToggleVisibility::clone() const { return create(); }
ToggleVisibility* ToggleVisibility::reverse() const { return create(); }

// --- Place ------------------------------------------------------------------------------------------

Place* Place::create(const Vec2& position) {
    return autoreleaseIfInit(new Place(), [&](Place* action) { return action->initWithPosition(position); });
}
bool Place::initWithPosition(const Vec2& position) {
    position_ = position;
    return true;
}
void Place::update(float t) {
    if (target_) target_->setPosition(position_);
}
Place* Place::clone() const { return create(position_); }
// The position before the move is not known, so the reverse puts the target at the same place
// again.
Place* Place::reverse() const { return create(position_); }

// --- RemoveSelf -------------------------------------------------------------------------------------

RemoveSelf* RemoveSelf::create(bool isNeedCleanUp) {
    return autoreleaseIfInit(new RemoveSelf(), [&](RemoveSelf* action) { return action->init(isNeedCleanUp); });
}
bool RemoveSelf::init(bool isNeedCleanUp) {
    isNeedCleanUp_ = isNeedCleanUp;
    return true;
}
// With cleanup this also stops the target's actions, possibly the very sequence running this one.
// Nothing here touches the target after the call.
void RemoveSelf::update(float t) {
    if (target_) target_->removeFromParentAndCleanup(isNeedCleanUp_);
}
RemoveSelf* RemoveSelf::clone() const { return create(isNeedCleanUp_); }
// Removes as well; a reversed sequence does not put the node back.
RemoveSelf* RemoveSelf::reverse() const { return create(isNeedCleanUp_); }

// --- CallFunc / CallFuncN ---------------------------------------------------------------------------

CallFunc* CallFunc::create(const std::function<void()>& func) {
    return autoreleaseIfInit(new CallFunc(), [&](CallFunc* action) { return action->initWithFunction(func); });
}
// An empty function is accepted, and execute then does nothing.
bool CallFunc::initWithFunction(const std::function<void()>& func) {
    function_ = func;
    return true;
}
void CallFunc::execute() {
    // A copy: the function may drop the last reference to this action (e.g. by stopping it).
    if (function_) {
        auto func = function_;
        func();
    }
}
// Goes through the virtual execute, so CallFuncN needs no update of its own.
void CallFunc::update(float t) { execute(); }
CallFunc* CallFunc::clone() const { return create(function_); }
CallFunc* CallFunc::reverse() const { return clone(); }

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& func) {
    return autoreleaseIfInit(new CallFuncN(), [&](CallFuncN* action) { return action->initWithFunction(func); });
}
// Hides the base version instead of overriding it, and leaves function_ empty; only functionN_ is
// used here.
bool CallFuncN::initWithFunction(const std::function<void(Node*)>& func) {
    functionN_ = func;
    return true;
}
// Passes target_ as it is, so the function gets null if there is no target. The copy serves the
// same purpose as in CallFunc.
void CallFuncN::execute() {
    if (functionN_) {
        auto func = functionN_;
        func(target_);
    }
}
CallFuncN* CallFuncN::clone() const { return create(functionN_); }
CallFuncN* CallFuncN::reverse() const { return clone(); }

}  // namespace engine
