/*
 * Routes engine mouse events to the registered hover targets and listeners. A move is converted to
 * world coordinates, the first qualifying target in the registered list becomes the candidate, and
 * the shared hoveredTarget_ tells whether that is a change since the last move. A change rescales
 * the old and new nodes, and after that the listeners are notified. Right-button releases and
 * wheel turns skip the target search and go straight to the listeners.
 */
#include "ui/MouseHoverDispatcher.h"

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventMouse.h"
#include "engine/scene/Node.h"
#include "engine/services/Director.h"
#include "ui/MouseHoverEventListener.h"
#include "ui/MouseHoverEventTarget.h"

namespace mouse_hover_detail {

// The priority the listener is added with: after the scene's own listeners.
constexpr int kListenerPriority = 1;

struct Installed {
    engine::RefPtr<engine::EventListenerMouse> listener;
    // Held so that a fresh dispatcher can never be mistaken for this one.
    engine::RefPtr<engine::EventDispatcher> dispatcher;
};

Installed& installed() {
    static Installed state;
    return state;
}

// The first listener among the target's ancestors (its parent upwards), or nullptr.
MouseHoverEventListener* owningListener(const engine::Node* node) {
    for (engine::Node* n = node->getParent(); n; n = n->getParent())
        if (auto* listener = dynamic_cast<MouseHoverEventListener*>(n)) return listener;
    return nullptr;
}

// A node counts as shown only if it and every ancestor are visible, so a hidden container rules
// out the targets inside it.
bool isShownWithAncestors(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Whether the target can be hovered at `point` now.
bool qualifies(MouseHoverEventTarget* target, const engine::Vec2& point) {
    auto* node = dynamic_cast<engine::Node*>(target);
    if (!node) return false;
    // While a popup (or any second listener) is open, only the newest listener's widgets take part.
    if (MouseHoverEventListener::registeredCount() >= 2 &&
        owningListener(node) != MouseHoverEventListener::firstRegistered())
        return false;
    if (!isShownWithAncestors(node)) return false;
    engine::Node* parent = node->getParent();
    if (!parent) return false;
    // The bounding box is in the parent's coordinate space, so the point is brought there first;
    // this is why a target without a parent is turned away above.
    return node->getBoundingBox().containsPoint(parent->convertToNodeSpace(point));
}

}  // namespace mouse_hover_detail

void MouseHoverDispatcher::install() {
    auto& state = mouse_hover_detail::installed();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // A repeated call with the same dispatcher adds no second listener, which would deliver each
    // event twice.
    if (!dispatcher || state.dispatcher.get() == dispatcher) return;
    engine::EventListenerMouse* listener = engine::EventListenerMouse::create();
    // Nothing has been recorded yet, so a later call tries again.
    if (!listener) return;
    listener->onMouseMove = [](engine::EventMouse* event) { onMouseMoved(event); };
    listener->onMouseUp = [](engine::EventMouse* event) { onMouseReleased(event); };
    listener->onMouseScroll = [](engine::EventMouse* event) { onMouseScrolled(event); };
    dispatcher->addEventListenerWithFixedPriority(listener, mouse_hover_detail::kListenerPriority);
    state.listener = listener;
    state.dispatcher = dispatcher;
}

void MouseHoverDispatcher::onMouseMoved(engine::EventMouse* event) {
    if (!event) return;
    // The in-view y is the negative distance from the top of the visible area.
    const engine::Vec2 inView = event->getLocationInView();
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    // With a visible height of 720, an in-view y of -100 becomes 620 from the bottom.
    onPointerAt(engine::Vec2(inView.x, visibleHeight + inView.y));
}

void MouseHoverDispatcher::onPointerAt(const engine::Vec2& point) {
    MouseHoverEventTarget* candidate = nullptr;
    for (MouseHoverEventTarget* target : MouseHoverEventTarget::registered()) {
        if (mouse_hover_detail::qualifies(target, point)) {
            candidate = target;
            break;
        }
    }

    MouseHoverEventTarget*& hovered = MouseHoverEventTarget::hoveredTarget_;
    if (candidate && candidate != hovered && candidate->isHoverScaleEnabled()) {
        auto* node = dynamic_cast<engine::Node*>(candidate);
        // Running actions are stopped so that two scalings do not compete. The goal comes from the
        // base scale and not the current one, so repeated hovering cannot build up: a base of 0.8
        // aims at 0.84 each time.
        node->stopAllActions();
        node->runAction(engine::EaseSineOut::create(
            engine::ScaleTo::create(HOVER_SECONDS, candidate->getHoverBaseScale() * HOVER_SCALE)));
    }
    bool justLeft = false;
    if (candidate != hovered) {
        if (hovered && hovered->isHoverScaleEnabled()) {
            if (auto* old = dynamic_cast<engine::Node*>(hovered)) {
                // Stops a growth still under way, which would otherwise carry on after the scale
                // is reset.
                old->stopAllActions();
                old->setScale(hovered->getHoverBaseScale());
            }
        }
        hovered = candidate;
        // True only when the pointer goes from a target to none; moving straight from one target
        // to another sends no onHoverEnd.
        justLeft = candidate == nullptr;
    }

    MouseHoverEventListener::forEachRegistered([&](MouseHoverEventListener* listener) {
        // Sent on every move over a target, not only when the target changes.
        if (candidate) listener->onHoverStart();
        if (justLeft) listener->onHoverEnd();
        listener->onMouseMove(point.x, point.y);
    });
}

void MouseHoverDispatcher::onMouseReleased(engine::EventMouse* event) {
    if (!event || event->getMouseButton() != engine::EventMouse::MouseButton::BUTTON_RIGHT) return;
    MouseHoverEventListener::forEachRegistered([](MouseHoverEventListener* listener) { listener->onRightClick(); });
}

void MouseHoverDispatcher::onMouseScrolled(engine::EventMouse* event) {
    if (!event) return;
    // Passed on as it comes, sign included, with no scaling.
    const float amount = event->getScrollY();
    MouseHoverEventListener::forEachRegistered(
        [amount](MouseHoverEventListener* listener) { listener->onMouseScroll(amount); });
}
