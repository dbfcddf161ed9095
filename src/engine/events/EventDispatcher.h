#pragma once
// Delivers input and custom events to listeners. The Director owns one dispatcher for the whole run; nodes
// reach it through Node::getEventDispatcher and register listeners either with their own scene-graph priority
// or with a fixed priority.
//
// Order of delivery for one event:
//   1. fixed priorities below 0, lowest first;
//   2. scene-graph listeners, front-most node first: higher global z-order first, then the node drawn last
//      (children in local z-order then arrival, negative z drawn before the parent);
//   3. fixed priorities above 0, lowest first (custom-event listeners made by addCustomEventListener sit at 1).
// Equal priorities keep the order of registration. A listener that calls Event::stopPropagation ends the
// dispatch. Scene-graph listeners are silent while their node is paused or off stage, and go away with the
// node's cleanup.
//
// Listeners may add and remove listeners (and dispatch further events) from inside a handler: a removed
// listener is never called again, and an added one joins once the outermost dispatch has finished.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"

namespace engine {

class Event;
class EventCustom;
class EventListenerCustom;
class EventTouch;
class Node;
class Touch;

class EventDispatcher : public Ref {
public:
    static EventDispatcher* create();
    EventDispatcher() = default;
    ~EventDispatcher() override;
    bool init() { return true; }

    // Registers a listener that follows `node`: ordered by where the node is drawn, silent while the node is
    // paused or not running.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Registers a listener with a fixed priority; 0 is reserved for the scene graph and refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // Registers a custom-event listener for `eventName` at fixed priority 1 and returns it.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForType(EventListener::Type listenerType);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeCustomEventListeners(const std::string& customEventName);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    // A disabled dispatcher drops every event (used while scenes change).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // With input off, touches, mouse and keys are dropped but custom events still arrive (a scene
    // transition switches input off, while the game's own messages keep flowing).
    void setInputEnabled(bool enabled) { inputEnabled_ = enabled; }
    bool isInputEnabled() const { return inputEnabled_; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* optionalUserData = nullptr);

private:
    using ListenerList = std::vector<RefPtr<EventListener>>;

    void addListener(EventListener* listener);
    // Unregisters every listener (registered or waiting to join) that matches; handlers of the removed
    // listeners are released only after the lists are consistent again.
    void removeListenersIf(const std::function<bool(const EventListener*)>& match);
    void setPausedForTarget(Node* target, bool recursive, bool paused);
    // The listeners for one id in delivery order, retained for the length of a dispatch.
    ListenerList sortedListeners(const EventListener::ListenerID& listenerID) const;
    void dispatchToListeners(const ListenerList& listeners, Event* event);
    void dispatchTouchEvent(EventTouch* event);
    // Drops every claim on a touch that ended, including claims of listeners that went silent since it began.
    void forgetTouch(const Touch* touch);
    void addPendingListeners();
    static bool isLive(const EventListener* listener);

    ListenerList listeners_;  // registration order
    ListenerList pending_;    // added during a dispatch; joins when the outermost dispatch ends
    int dispatchDepth_ = 0;
    bool enabled_ = true;
    bool inputEnabled_ = true;
};

}  // namespace engine
