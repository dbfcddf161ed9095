/*
 * Holds the touch handlers and the list of touches this listener has claimed. The dispatcher adds
 * a claim when onTouchBegan returns true, asks hasClaimed before passing on later phases, and
 * calls releaseClaim once the touch is over.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

#include <algorithm>

namespace engine {

const std::string EventListenerTouchOneByOne::LISTENER_ID = "__engine_touch_one_by_one";

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return createAndInit<EventListenerTouchOneByOne>(); }

// Touches are routed by the dispatcher itself (it needs the claim answer), so there is no generic handler.
bool EventListenerTouchOneByOne::init() { return EventListener::init(Type::TOUCH_ONE_BY_ONE, LISTENER_ID, nullptr); }

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() {
    // Claims are not copied: the new listener has not been asked about any touch yet.
    EventListenerTouchOneByOne* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->swallowTouches_ = swallowTouches_;
    return copy;
}

// Compares object identity, so all phases of one touch must arrive with the same Touch object.
bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::any_of(claimedTouches_.begin(), claimedTouches_.end(),
                       [touch](const RefPtr<Touch>& t) { return t.get() == touch; });
}

// Does nothing when the touch was not claimed, so the dispatcher can call it on every touch
// listener.
void EventListenerTouchOneByOne::releaseClaim(const Touch* touch) {
    claimedTouches_.erase(std::remove_if(claimedTouches_.begin(), claimedTouches_.end(),
                                         [touch](const RefPtr<Touch>& t) { return t.get() == touch; }),
                          claimedTouches_.end());
}

}  // namespace engine
