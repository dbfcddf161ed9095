#pragma once
// Runs every action of every node. The Director owns one and its scheduler calls update(dt) once a frame;
// nodes reach it through Node::runAction / stopAction. Actions of a paused target wait. Actions are retained
// while they run and released when they finish or are removed (a removed action is stopped first). A node
// is retained while it has actions, so it cannot be deleted under a running action; it is released when
// its last action ends or is removed. Actions may start and stop actions (their own and other nodes') while
// being stepped: removals take effect at once, actions added during an update first step in the next one.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;
    bool init() { return true; }

    // Starts `action` on `target` (calls startWithTarget); `paused` holds it until the target resumes.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Steps every running action; safe against actions that add or remove actions while stepping.
    void update(float dt);

private:
    struct Element;
    Element* findElement(const Node* target) const;
    // Takes the actions of `element` that match out of it (leaving holes while updating), then stops and
    // releases them; an element left empty outside an update is dropped and its target released.
    template <class Match>
    void removeMatching(Element* element, Match match, bool firstOnly);
    // Takes `element` out of the target map; returns its target for the caller to release.
    Node* detachElement(Element* element);
    // Closes the holes left by removals during an update; returns the targets of emptied elements.
    std::vector<Node*> sweepElements();
    // Steps one action; false when it threw (the error is logged).
    static bool stepGuarded(Action* action, float dt);
    // Ends an update: closes holes, drops emptied elements and releases their targets.
    void finishUpdate();
    void compactOrder();

    std::unordered_map<const Node*, Element*> targets_;
    std::vector<Element*> order_;  // stable iteration order: targets in the order they got actions
    size_t deadElements_ = 0;      // detached elements still in order_ (freed by compactOrder)
    bool updating_ = false;
};

}  // namespace engine
