#pragma once
// The root of everything a node can run: moves, fades, sequences, speed wrappers. An action is made by its
// class's `create(...)` (autoreleased), handed to Node::runAction, and from then on owned by the
// ActionManager, which calls startWithTarget once, step(dt) every frame, and stop() when isDone() says so.
// `update(t)` takes the action's progress as a fraction 0..1 and is what composite actions and eases drive
// directly. Actions keep a raw target pointer: the manager keeps the target alive while the action runs.
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    ~Action() override = default;

    // A fresh, not yet started copy (nullptr for actions that cannot be copied).
    virtual Action* clone() const;
    // The action that undoes this one (nullptr where that makes no sense, e.g. "move to").
    virtual Action* reverse() const;

    virtual bool isDone() const { return true; }
    // Binds the action to `target` and records its starting state.
    virtual void startWithTarget(Node* target);
    // Detaches the action from its target; called by the manager once the action is done.
    virtual void stop();
    // Advances by `dt` seconds of frame time.
    virtual void step(float dt) {}
    // Applies the state at progress `t` (0 = start, 1 = end; eases may go slightly outside).
    virtual void update(float t) {}

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    // The node the action was started on (stays set after stop, so the manager can find it).
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* target) { originalTarget_ = target; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

}  // namespace engine
