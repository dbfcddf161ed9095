/*
 * Keeps one element per target node, found through targets_ and stepped in the order of order_.
 * While an update runs, a removal only empties its slot; finishUpdate then closes the holes,
 * detaches emptied elements, has compactOrder free them and releases their nodes last. Outside an
 * update, removeMatching erases slots directly and detaches an emptied element itself. Both settle
 * the lists before releasing anything, because a release may run code that calls back into the
 * manager.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <exception>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

// A live element is in both targets_ and order_; a dead one is only in order_, with a null target.
struct ActionManager::Element {
    Node* target = nullptr;        // retained while the element is in targets_
    std::vector<Action*> actions;  // retained; nullptr marks a slot emptied during an update
    size_t stepCount = 0;          // actions present when the current update began (the ones it steps)
    bool paused = false;
    // Lets sweepElements skip elements that lost nothing during the update.
    bool hasHoles = false;
    bool dead = false;  // detached; waits in order_ for compactOrder
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // Take everything out first: releasing a target may run a node's destructor, which may call back here.
    std::vector<Element*> elements;
    elements.swap(order_);
    targets_.clear();
    deadElements_ = 0;
    for (Element* element : elements) {
        for (Action* action : element->actions) {
            if (action) action->release();
        }
        element->actions.clear();
    }
    // Dead elements gave up their target in detachElement, so only live ones still hold a
    // reference to release.
    for (Element* element : elements) {
        if (!element->dead && element->target) element->target->release();
        delete element;
    }
}

ActionManager::Element* ActionManager::findElement(const Node* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : it->second;
}

// `paused` counts only when the target has no element yet; a target that already has actions keeps
// its current state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        logOnce("actionmanager-null", "ActionManager: addAction needs an action and a target");
        return;
    }
    Element* element = findElement(target);
    if (!element) {
        element = new Element();
        element->target = target;
        element->paused = paused;
        target->retain();
        targets_.emplace(target, element);
        order_.push_back(element);
    } else if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) {
        logOnce("actionmanager-twice", "ActionManager: an action was run twice on the same node; ignored");
        return;
    }
    action->retain();
    // Listed before it starts, so code run by startWithTarget already finds it here. During an
    // update the new slot lies beyond stepCount, or its new element beyond elementCount, and so it
    // waits.
    element->actions.push_back(action);
    action->startWithTarget(target);
}

// Hands the manager's reference on the target to the caller. The map entry goes first, while the
// target, its key, is still set; the element stays in order_ so that positions there do not shift.
Node* ActionManager::detachElement(Element* element) {
    targets_.erase(element->target);
    Node* target = element->target;
    element->target = nullptr;
    element->dead = true;
    ++deadElements_;
    return target;
}

// Matches are collected first and called later, so a stop() that calls back in no longer finds the
// removed actions in the list.
template <class Match>
void ActionManager::removeMatching(Element* element, Match match, bool firstOnly) {
    std::vector<Action*> removed;
    auto& actions = element->actions;
    if (updating_) {
        // Indices must stay put while update walks them: leave holes, closed by sweepElements.
        for (auto& slot : actions) {
            if (slot && match(slot)) {
                removed.push_back(slot);
                slot = nullptr;
                element->hasHoles = true;
                if (firstOnly) break;
            }
        }
    } else {
        for (size_t i = 0; i < actions.size();) {
            if (match(actions[i])) {
                removed.push_back(actions[i]);
                actions.erase(actions.begin() + static_cast<long>(i));
                if (firstOnly) break;
            } else {
                ++i;
            }
        }
    }
    if (removed.empty()) return;
    // Last use of `element`: the callbacks below may get it detached and deleted by compactOrder.
    Node* releasedTarget = (!updating_ && actions.empty()) ? detachElement(element) : nullptr;
    // Only now, with the bookkeeping settled, run code that may call back in.
    for (Action* action : removed) {
        if (action->getTarget()) action->stop();
    }
    for (Action* action : removed) action->release();
    if (releasedTarget) releasedTarget->release();
    // Compacting walks the whole list, so it waits for more than 64 dead elements that also make
    // up over half of it: 100 dead of 150 are freed now, 100 of 300 wait for the next update.
    if (!updating_ && deadElements_ > 64 && deadElements_ * 2 > order_.size()) compactOrder();
}

// The targets are copied because a removal can compact order_ while it is being walked. Each is
// then looked up again, since a callback may have dropped its element by that time.
void ActionManager::removeAllActions() {
    std::vector<Node*> targets;
    targets.reserve(targets_.size());
    for (Element* element : order_) {
        if (!element->dead) targets.push_back(element->target);
    }
    for (Node* target : targets) removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (Element* element = findElement(target)) {
        removeMatching(
            element, [](Action*) { return true; }, false);
    }
}

// Searches only the list of the action's original target; an action the manager does not hold
// there is ignored.
void ActionManager::removeAction(Action* action) {
    if (!action) return;
    if (Element* element = findElement(action->getOriginalTarget())) {
        removeMatching(
            element, [action](Action* a) { return a == action; }, true);
    }
}

// Takes the earliest added match only. INVALID_TAG is refused in the tag calls, so it cannot
// select the actions that carry it.
void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) return;
    if (Element* element = findElement(target)) {
        removeMatching(
            element, [tag](Action* a) { return a->getTag() == tag; }, true);
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (tag == Action::INVALID_TAG) return;
    if (Element* element = findElement(target)) {
        removeMatching(
            element, [tag](Action* a) { return a->getTag() == tag; }, false);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::INVALID_TAG) return nullptr;
    if (Element* element = findElement(target)) {
        for (Action* action : element->actions) {
            if (action && action->getTag() == tag) return action;
        }
    }
    return nullptr;
}

// Slots emptied during an update do not count, though the element may still be in targets_.
size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = findElement(target);
    if (!element) return 0;
    return static_cast<size_t>(
        std::count_if(element->actions.begin(), element->actions.end(), [](Action* a) { return a != nullptr; }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const auto& entry : targets_) count += getNumberOfRunningActionsInTarget(entry.first);
    return count;
}

// Nothing is remembered for a node without actions; its next addAction decides by its own flag.
void ActionManager::pauseTarget(Node* target) {
    if (Element* element = findElement(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = findElement(target)) element->paused = false;
}

// Must not run while update walks order_, because it moves entries and deletes elements.
void ActionManager::compactOrder() {
    if (deadElements_ == 0) return;
    // A partition keeps the dead pointers at the end for deletion, where std::remove_if would
    // leave those slots unspecified. Being stable, it also keeps the stepping order.
    auto firstDead = std::stable_partition(order_.begin(), order_.end(), [](Element* e) { return !e->dead; });
    for (auto it = firstDead; it != order_.end(); ++it) delete *it;
    order_.erase(firstDead, order_.end());
    deadElements_ = 0;
}

// An element that lost its actions but gained another during the update lives on: slots [null, B]
// become [B], and its target stays retained.
std::vector<Node*> ActionManager::sweepElements() {
    std::vector<Node*> released;
    for (Element* element : order_) {
        if (element->dead || !element->hasHoles) continue;
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        element->hasHoles = false;
        if (actions.empty()) released.push_back(detachElement(element));
    }
    return released;
}

bool ActionManager::stepGuarded(Action* action, float dt) {
    try {
        action->step(dt);
        return true;
    } catch (const std::exception& e) {
        log("ActionManager: an action threw and was removed: %s", e.what());
    } catch (...) {
        log("ActionManager: an action threw and was removed");
    }
    return false;
}

// The order matters: updating_ is cleared and the dead elements are freed before any target is
// released, so a node destructor that calls back in finds complete lists and the direct removal
// path.
void ActionManager::finishUpdate() {
    std::vector<Node*> released = sweepElements();
    updating_ = false;
    compactOrder();
    for (Node* target : released) target->release();
}

void ActionManager::update(float dt) {
    if (updating_) {
        logOnce("actionmanager-nested", "ActionManager: update called from inside an action; ignored");
        return;
    }
    // Frees what was detached between updates, before the counts below are taken and order_ has to
    // stay put.
    compactOrder();
    updating_ = true;
    // Even if something below throws after all, the manager leaves the update in order.
    struct Finish {
        ActionManager* manager;
        ~Finish() { manager->finishUpdate(); }
    } finish{this};
    // Elements are never freed and slots never move during the update, so indices and element pointers
    // stay valid whatever the actions do; actions added meanwhile wait for the next update.
    const size_t elementCount = order_.size();
    // All counts are taken before the first step, so an action that one target adds to a later
    // target waits too.
    for (size_t k = 0; k < elementCount; ++k) order_[k]->stepCount = order_[k]->actions.size();
    for (size_t k = 0; k < elementCount; ++k) {
        Element* element = order_[k];
        // Checked once per element: if an action pauses its own target, the target's remaining
        // actions are still stepped this time.
        if (element->dead || element->paused) continue;
        for (size_t i = 0; i < element->stepCount; ++i) {
            Action* action = element->actions[i];
            if (!action) continue;
            RefPtr<Action> keep(action);  // it may be removed (and released) while it steps
            if (!stepGuarded(action, dt)) {
                // A throwing action is dropped, so one bad callback neither repeats every frame nor
                // holds up the other actions.
                if (element->actions[i] == action) {
                    element->actions[i] = nullptr;
                    element->hasHoles = true;
                    action->release();
                }
                continue;
            }
            // The slot is compared because the step may have removed the action. If it was then
            // added again, it sits in a later slot and must not be ended through this one.
            if (element->actions[i] == action && action->isDone()) {
                action->stop();
                // stop() may have removed the action as well; its reference is then already
                // released, and a second release would be one too many.
                if (element->actions[i] == action) {
                    element->actions[i] = nullptr;
                    element->hasHoles = true;
                    action->release();
                }
            }
        }
    }
}

}  // namespace engine
