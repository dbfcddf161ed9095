#pragma once
// Base of every listener the EventDispatcher calls. A listener is a reference-counted object holding the
// handlers (std::function members of the concrete class); the dispatcher retains it while it is registered.
// It is registered either with a node's scene-graph priority (it follows the node: silent while the node is
// paused or off stage, removed with the node's cleanup) or with a fixed priority. Disabling a listener keeps it
// registered but silent.
#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Event;
class Node;

class EventListener : public Ref {
public:
    enum class Type { UNKNOWN, TOUCH_ONE_BY_ONE, KEYBOARD, MOUSE, CUSTOM };
    // Events reach the listeners whose id matches: the touch, keyboard and mouse ids, or a custom event's name.
    using ListenerID = std::string;

    // Whether the listener has what it needs to be registered (a touch listener needs onTouchBegan).
    virtual bool checkAvailable() = 0;
    // A fresh, unregistered copy with the same handlers and settings.
    virtual EventListener* clone() = 0;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    Type getType() const { return type_; }
    const ListenerID& getListenerID() const { return listenerID_; }
    bool isRegistered() const { return registered_; }
    // The node of a scene-graph listener, nullptr for a fixed-priority one.
    Node* getAssociatedNode() const { return node_; }
    // 0 for a scene-graph listener.
    int getFixedPriority() const { return fixedPriority_; }
    bool isPaused() const { return paused_; }

protected:
    EventListener() = default;
    bool init(Type type, const ListenerID& listenerID, std::function<void(Event*)> onEvent);

    std::function<void(Event*)> onEvent_;

private:
    friend class EventDispatcher;

    Type type_ = Type::UNKNOWN;
    ListenerID listenerID_;
    bool enabled_ = true;
    bool registered_ = false;
    bool paused_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

}  // namespace engine
