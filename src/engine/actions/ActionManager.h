#pragma once
// Runs every action of every node. The Director's scheduler calls update(dt) once a frame; actions of a
// paused target wait. Actions are retained while they run and released when they finish or are removed.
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
    std::unordered_map<const Node*, Element*> targets_;
    std::vector<const Node*> order_;  // stable iteration order: targets in the order they got actions
    Element* current_ = nullptr;
    bool currentSalvaged_ = false;
};

}  // namespace engine
