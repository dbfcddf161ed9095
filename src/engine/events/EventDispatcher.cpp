/*
 * Routes an event to the listeners whose id matches it, in an order worked out afresh for each
 * dispatch from fixed priorities and the drawing order of nodes. Registration appends to
 * listeners_, or to pending_ while a dispatch runs, and the depth guard joins the two when the
 * outermost dispatch ends. Dispatch walks a retained snapshot, so handlers may change the lists,
 * and isLive is asked again before a listener is called. Touches take their own path: a listener
 * must claim a touch when it begins in order to hear the rest of it.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventMouse.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

namespace event_dispatcher_detail {

// Numbers the nodes that carry listeners in drawing order: children with negative z before their parent,
// the rest after, siblings by local z then arrival. A higher number means drawn later, i.e. nearer the player.
class DrawOrderWalk {
public:
    // Keeps a reference to the set, not a copy, so the set must outlive the walk.
    explicit DrawOrderWalk(const std::unordered_set<const Node*>& wanted) : wanted_(wanted) {}

    // Recursive in-order visit: with three leaf children at local z -1, 0 and 2, the first child
    // gets 0, the parent 1 and the other two 2 and 3. Calling it again for another root carries on
    // counting, so numbers never collide between trees.
    void walk(const Node* node) {
        const std::vector<Node*>& children = node->getChildren();
        auto before = [](const Node* a, const Node* b) {
            if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
            return a->getOrderOfArrival() < b->getOrderOfArrival();
        };
        // The renderer keeps children sorted most of the time; copy only when they are not.
        std::vector<Node*> sortedCopy;
        // Points at the node's own list or at the sorted copy, so the node's children are never
        // reordered from here.
        const std::vector<Node*>* ordered = &children;
        if (!std::is_sorted(children.begin(), children.end(), before)) {
            sortedCopy = children;
            std::stable_sort(sortedCopy.begin(), sortedCopy.end(), before);
            ordered = &sortedCopy;
        }
        // Shared by both loops: the first stops at the first child with z 0 or more, and the
        // second goes on from there.
        size_t i = 0;
        for (; i < ordered->size() && (*ordered)[i]->getLocalZOrder() < 0; ++i) walk((*ordered)[i]);
        if (wanted_.count(node)) order_[node] = next_;
        // Counts nodes without listeners too. The gaps do no harm, since the numbers are only
        // compared with each other.
        ++next_;
        for (; i < ordered->size(); ++i) walk((*ordered)[i]);
    }

    // Gives -1 for a node the walk did not number, which sorts it behind every numbered one.
    int orderOf(const Node* node) const {
        auto it = order_.find(node);
        return it == order_.end() ? -1 : it->second;
    }

private:
    const std::unordered_set<const Node*>& wanted_;
    std::unordered_map<const Node*, int> order_;
    int next_ = 0;
};

// Keeps the dispatcher's depth count right even when a handler throws.
class DispatchDepthGuard {
public:
    DispatchDepthGuard(int& depth, std::function<void()> onOutermostEnd)
        : depth_(depth), onOutermostEnd_(std::move(onOutermostEnd)) {
        ++depth_;
    }
    // A nested dispatch takes the depth from 2 to 1 and leaves the callback alone; only the step
    // from 1 to 0 runs it.
    ~DispatchDepthGuard() {
        if (--depth_ == 0) onOutermostEnd_();
    }
    DispatchDepthGuard(const DispatchDepthGuard&) = delete;
    DispatchDepthGuard& operator=(const DispatchDepthGuard&) = delete;

private:
    int& depth_;
    std::function<void()> onOutermostEnd_;
};

}  // namespace event_dispatcher_detail

EventDispatcher* EventDispatcher::create() { return createAndInit<EventDispatcher>(); }

// Others may still hold references to these listeners. With the flag left set, they would report
// themselves as registered and be refused by a later registration.
EventDispatcher::~EventDispatcher() {
    for (auto& listener : listeners_) listener->registered_ = false;
    for (auto& listener : pending_) listener->registered_ = false;
}

// --- registration ------------------------------------------------------------------------------------

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        log("EventDispatcher: scene-graph listener needs both a listener and a node");
        return;
    }
    // A second registration would put the same object in the lists twice and overwrite the node or
    // priority of the first.
    if (listener->registered_) {
        log("EventDispatcher: listener \"%s\" is already registered", listener->getListenerID().c_str());
        return;
    }
    // A plain pointer that does not retain the node, so the listener has to be removed before the
    // node is destroyed.
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    // A listener added to a paused node on stage waits for the node to resume; one added off stage is silent
    // until the node enters (isLive checks that) and is resumed by it.
    listener->paused_ = node->isRunning() && node->isPaused();
    addListener(listener);
}

// Negative priorities hear an event before the scene-graph listeners and positive ones after them.
// The null node_ set here is what marks the listener as a fixed one when sorting.
void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener) return;
    if (fixedPriority == 0) {
        log("EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
        return;
    }
    if (listener->registered_) {
        log("EventDispatcher: listener \"%s\" is already registered", listener->getListenerID().c_str());
        return;
    }
    listener->node_ = nullptr;
    listener->fixedPriority_ = fixedPriority;
    listener->paused_ = false;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    if (!listener) return nullptr;
    addEventListenerWithFixedPriority(listener, 1);
    // Registration can be refused, for example when the callback is empty, and the caller then
    // gets nullptr rather than a listener that would never fire.
    return listener->isRegistered() ? listener : nullptr;
}

// Shared last step of both registrations; node, priority and pause state are already set when it
// runs.
void EventDispatcher::addListener(EventListener* listener) {
    if (!listener->checkAvailable()) {
        log("EventDispatcher: listener \"%s\" has no handler and is not registered", listener->getListenerID().c_str());
        // The refused listener must not go on pointing at a node whose cleanup will not find it in
        // the lists.
        listener->node_ = nullptr;
        return;
    }
    listener->registered_ = true;
    // Sorting reads listeners_ alone, so a listener parked in pending_ hears neither the current
    // event nor one dispatched from inside a handler.
    if (dispatchDepth_ > 0) {
        pending_.emplace_back(listener);
    } else {
        listeners_.emplace_back(listener);
    }
}

void EventDispatcher::addPendingListeners() {
    if (pending_.empty()) return;
    ListenerList joining;
    // Empties pending_ before the entries are moved. Appending them at the back keeps registration
    // order, which decides between equal priorities.
    joining.swap(pending_);
    for (auto& listener : joining) {
        if (listener->registered_) listeners_.push_back(std::move(listener));
    }
}

// --- removal -----------------------------------------------------------------------------------------

void EventDispatcher::removeListenersIf(const std::function<bool(const EventListener*)>& match) {
    // Holding the references here matters because releasing a listener can destroy its handlers
    // and whatever they captured, and that may call back into the dispatcher.
    ListenerList removed;  // released at the end, after both lists are consistent
    auto sweep = [&](ListenerList& list) {
        // The stable form keeps the survivors in registration order. The matches end up behind
        // keep, where they are detached and cut off in one go.
        auto keep = std::stable_partition(list.begin(), list.end(),
                                          [&](const RefPtr<EventListener>& l) { return !match(l.get()); });
        for (auto it = keep; it != list.end(); ++it) {
            EventListener* listener = it->get();
            // A running dispatch may still hold this listener in its snapshot; the cleared flag is
            // what makes isLive skip it there.
            listener->registered_ = false;
            listener->node_ = nullptr;
            if (listener->type_ == EventListener::Type::TOUCH_ONE_BY_ONE) {
                // Without this, a listener registered again later would still count as owner of
                // touches from its earlier registration.
                static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches_.clear();
            }
            removed.push_back(std::move(*it));
        }
        list.erase(keep, list.end());
    };
    sweep(listeners_);
    sweep(pending_);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    removeListenersIf([listener](const EventListener* l) { return l == listener; });
}

void EventDispatcher::removeEventListenersForType(EventListener::Type listenerType) {
    removeListenersIf([listenerType](const EventListener* l) { return l->type_ == listenerType; });
}

void EventDispatcher::removeCustomEventListeners(const std::string& customEventName) {
    removeListenersIf([&customEventName](const EventListener* l) {
        // The type is tested as well, so a name that happens to equal the keyboard, mouse or touch
        // id does not remove those listeners.
        return l->type_ == EventListener::Type::CUSTOM && l->listenerID_ == customEventName;
    });
}

void EventDispatcher::removeAllEventListeners() {
    removeListenersIf([](const EventListener*) { return true; });
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    if (!recursive) {
        // Every node that dies asks this; most have no listeners, so look before building anything.
        auto onTarget = [target](const RefPtr<EventListener>& l) { return l->node_ == target; };
        if (std::none_of(listeners_.begin(), listeners_.end(), onTarget) &&
            std::none_of(pending_.begin(), pending_.end(), onTarget)) {
            return;
        }
    }
    // The subtree is gathered before anything is removed, so each listener needs one set lookup
    // and no tree walk happens during the removal.
    std::unordered_set<const Node*> targets;
    std::function<void(const Node*)> collect = [&](const Node* node) {
        targets.insert(node);
        if (recursive) {
            for (const Node* child : node->getChildren()) collect(child);
        }
    };
    collect(target);
    // Fixed-priority listeners have no node and are kept.
    removeListenersIf([&targets](const EventListener* l) { return l->node_ && targets.count(l->node_); });
}

// --- pausing -----------------------------------------------------------------------------------------

void EventDispatcher::setPausedForTarget(Node* target, bool recursive, bool paused) {
    if (!target) return;
    // Waiting listeners are included, so one added and then paused within the same dispatch joins
    // as paused.
    for (ListenerList* list : {&listeners_, &pending_}) {
        for (auto& listener : *list) {
            if (listener->node_ == target) listener->paused_ = paused;
        }
    }
    if (recursive) {
        for (Node* child : target->getChildren()) setPausedForTarget(child, true, paused);
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, false);
}

// --- ordering ----------------------------------------------------------------------------------------

bool EventDispatcher::isLive(const EventListener* listener) {
    // The registered_ test has to come first: removal clears node_, so a removed scene-graph
    // listener would otherwise pass below as a live fixed-priority one.
    if (!listener->registered_ || !listener->enabled_ || listener->paused_) return false;
    return listener->node_ == nullptr || listener->node_->isRunning();
}

// Splits the live listeners into three groups, sorts each and joins them: fixed priorities 1, -2
// and -5 plus some nodes give -5, -2, the nodes, then 1. Since liveness is also tested here, a
// listener resumed by a handler has to wait for the next event.
EventDispatcher::ListenerList EventDispatcher::sortedListeners(const EventListener::ListenerID& listenerID) const {
    ListenerList below, sceneGraph, above;
    for (const auto& listener : listeners_) {
        if (listener->listenerID_ != listenerID || !isLive(listener.get())) continue;
        if (listener->node_) {
            sceneGraph.push_back(listener);
        } else if (listener->fixedPriority_ < 0) {
            below.push_back(listener);
        } else {
            above.push_back(listener);
        }
    }
    auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return a->fixedPriority_ < b->fixedPriority_;
    };
    std::stable_sort(below.begin(), below.end(), byPriority);
    std::stable_sort(above.begin(), above.end(), byPriority);

    if (!sceneGraph.empty()) {
        // Walk every tree that holds a listener's node; on stage that is the running scene alone.
        std::unordered_set<const Node*> nodes;
        std::vector<const Node*> roots;
        for (const auto& listener : sceneGraph) {
            nodes.insert(listener->node_);
            const Node* root = listener->node_;
            while (root->getParent()) root = root->getParent();
            // Listeners in the same tree share a root, which is walked once.
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
        }
        event_dispatcher_detail::DrawOrderWalk walk(nodes);
        for (const Node* root : roots) walk.walk(root);
        std::stable_sort(sceneGraph.begin(), sceneGraph.end(),
                         [&walk](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                             float za = a->node_->getGlobalZOrder(), zb = b->node_->getGlobalZOrder();
                             // Global z outranks the tree position; the walk's number decides only
                             // when it is equal. Two listeners on one node tie on both and stay in
                             // registration order.
                             if (za != zb) return za > zb;
                             return walk.orderOf(a->node_) > walk.orderOf(b->node_);
                         });
    }

    ListenerList ordered;
    ordered.reserve(below.size() + sceneGraph.size() + above.size());
    for (ListenerList* part : {&below, &sceneGraph, &above}) {
        for (auto& listener : *part) ordered.push_back(std::move(listener));
    }
    return ordered;
}

// --- dispatch ----------------------------------------------------------------------------------------

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event) return;
    if (!inputEnabled_ && event->getType() != Event::Type::CUSTOM) return;
    // Declared before the guard so that it is destroyed after it: the guard's destructor still
    // writes dispatchDepth_ and moves pending listeners, even if a handler dropped the last
    // outside reference.
    RefPtr<EventDispatcher> keepAlive(this);
    event_dispatcher_detail::DispatchDepthGuard depth(dispatchDepth_, [this] { addPendingListeners(); });

    switch (event->getType()) {
    case Event::Type::TOUCH: dispatchTouchEvent(static_cast<EventTouch*>(event)); break;
    case Event::Type::KEYBOARD: dispatchToListeners(sortedListeners(EventListenerKeyboard::LISTENER_ID), event); break;
    case Event::Type::MOUSE: dispatchToListeners(sortedListeners(EventListenerMouse::LISTENER_ID), event); break;
    case Event::Type::CUSTOM:
        // The event name serves directly as the listener id to match.
        dispatchToListeners(sortedListeners(static_cast<EventCustom*>(event)->getEventName()), event);
        break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* optionalUserData) {
    // The event lives on the stack, so handlers must not keep a pointer to it after they return.
    EventCustom event(eventName);
    event.setUserData(optionalUserData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchToListeners(const ListenerList& listeners, Event* event) {
    for (const auto& listener : listeners) {
        // An earlier handler may have removed, disabled or paused this one.
        if (!isLive(listener.get()) || !listener->onEvent_) continue;
        // Null for a fixed-priority listener. It is reset after the call so the event does not
        // keep pointing at a node whose turn is over.
        event->setCurrentTarget(listener->node_);
        listener->onEvent_(event);
        event->setCurrentTarget(nullptr);
        if (event->isStopped()) return;
    }
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    // One snapshot serves all touches of the event; its references keep a listener alive even if
    // its own handler removes it.
    ListenerList listeners = sortedListeners(EventListenerTouchOneByOne::LISTENER_ID);
    const EventTouch::EventCode code = event->getEventCode();
    const bool touchOver = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;

    for (Touch* touch : event->getTouches()) {
        if (!touch) continue;
        // Keeps the touch valid through the handlers and through forgetTouch, which may drop the
        // last claim on it.
        RefPtr<Touch> keepTouch(touch);
        for (const auto& entry : listeners) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(entry.get());
            if (!isLive(listener)) continue;
            bool consumed = false;
            event->setCurrentTarget(listener->node_);
            if (code == EventTouch::EventCode::BEGAN) {
                bool claimed = listener->onTouchBegan && listener->onTouchBegan(touch, event);
                // The handler may have removed its own listener, which cleared its claims; storing
                // one now would leave a claim on an unregistered listener. The touch is still
                // swallowed in that case.
                if (claimed && listener->registered_) listener->claimedTouches_.emplace_back(touch);
                consumed = claimed && listener->swallowTouches_;
            } else if (listener->hasClaimed(touch)) {
                // Read before the handler runs, so a change of the setting made there takes effect
                // from the next event. A claimed touch is swallowed even when the matching handler
                // is unset.
                consumed = listener->swallowTouches_;
                const std::function<void(Touch*, Event*)>* handler =
                    code == EventTouch::EventCode::MOVED   ? &listener->onTouchMoved
                    : code == EventTouch::EventCode::ENDED ? &listener->onTouchEnded
                                                           : &listener->onTouchCancelled;
                if (*handler) (*handler)(touch, event);
            }
            event->setCurrentTarget(nullptr);
            // Swallowing ends the round for this touch alone, and the next touch starts again at
            // the front. A stopped event also ends the outer loop below.
            if (event->isStopped() || consumed) break;
        }
        // Comes before the stop check, so a handler that stops the event cannot leave claims on
        // this finished touch behind.
        if (touchOver) forgetTouch(touch);
        if (event->isStopped()) return;
    }
}

void EventDispatcher::forgetTouch(const Touch* touch) {
    // Goes through the full lists rather than the dispatch snapshot, which holds only listeners
    // that were live at the start. They mix all types, hence the test before the cast.
    for (ListenerList* list : {&listeners_, &pending_}) {
        for (auto& listener : *list) {
            if (listener->type_ == EventListener::Type::TOUCH_ONE_BY_ONE) {
                static_cast<EventListenerTouchOneByOne*>(listener.get())->releaseClaim(touch);
            }
        }
    }
}

}  // namespace engine
