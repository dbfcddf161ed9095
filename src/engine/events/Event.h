#pragma once
// Base of every input and custom event the EventDispatcher delivers. Events are short-lived values: the
// window code or the game builds one on the stack and hands it to `EventDispatcher::dispatchEvent`, which calls
// the matching listeners in priority order until one of them calls `stopPropagation`.
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD, MOUSE, CUSTOM };

    explicit Event(Type type) : type_(type) {}

    Type getType() const { return type_; }
    // Stops the dispatch: no listener after the current one receives this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the scene-graph listener being called, or nullptr for a fixed-priority listener.
    Node* getCurrentTarget() const { return currentTarget_; }

protected:
    friend class EventDispatcher;
    void setCurrentTarget(Node* target) { currentTarget_ = target; }

private:
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

}  // namespace engine
