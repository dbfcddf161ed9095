// Moving the view along the kitchen: the mouse wheel, the pointer near the window's edges, the arrow keys
// (and A, D), the per-frame step that applies the scroll speed, and the two fixed views the scene asks for.
#include <algorithm>
#include <cmath>

#include "engine/events/EventMouse.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/art/CounterScale.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/Zuzuz.h"
#include "kitchen/ZuzuzWarmer.h"

namespace {

// The top scroll speed, as a share of the window's width per second.
constexpr float kTopSpeedShare = 0.75f;
// The edge zone, in points of the window's width.
constexpr float kEdgeZonePoints = 10.0f;

float visibleWidth() { return engine::Director::getInstance()->getVisibleSize().width; }

}  // namespace

float KitchenLayer::clampViewX(float x) const {
    const engine::Node* parent = getParent();
    if (!parent) return x;
    const float room = parent->getContentSize().width - getContentSize().width * getScaleX();
    return std::clamp(x, std::min(room, 0.0f), std::max(room, 0.0f));
}

void KitchenLayer::update(float dt) {
    updateOven(dt);
    guideHand_.update(dt);
    if (scroll_.speed != 0.0f && getParent()) setPositionX(clampViewX(getPositionX() + dt * scroll_.speed));
    followHeldZuzuz();
}

void KitchenLayer::onMouseWheel(engine::EventMouse* event) {
    if (guide_.guided || !event) return;
    const float step = std::trunc(2.0f * getContentSize().height) * 0.03f * event->getScrollY();
    setPositionX(clampViewX(getPositionX() - step));
    if (heldNode && dynamic_cast<Zuzuz*>(heldNode) && heldNode->getParent())
        heldNode->setPosition(heldNode->getParent()->convertToNodeSpace(lastTouchLocation) - grabOffset);
}

void KitchenLayer::onMouseMoved(engine::EventMouse* event) {
    if (kitchenHidden || guide_.guided || !event) return;
    if (heldNode && dynamic_cast<Zuzuz*>(heldNode)) return;
    const float width = visibleWidth();
    if (width <= 0.0f) return;
    const float zone = kEdgeZonePoints / width;
    const float top = kTopSpeedShare * width;
    const float a = std::clamp(event->getCursorX() / width, 0.0f, 1.0f);
    const float b = a;  // the right edge measures the same share against 1
    if (a < zone) {
        scroll_.speed = std::clamp((zone - a) * top / zone, -top, top);
        scroll_.edgeActive = true;
    } else if (b > 1.0f - zone) {
        scroll_.speed = std::clamp(-((zone - (1.0f - b)) * top / zone), -top, top);
        scroll_.edgeActive = true;
    } else {
        scroll_.speed = 0.0f;
    }
}

void KitchenLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* /*event*/) {
    using Key = engine::EventKeyboard::KeyCode;
    if (!delegate->isKeyboardEnabled() || guide_.guided) return;
    if (key == Key::KEY_SHIFT || key == Key::KEY_RIGHT_SHIFT) {
        shiftHeld = true;
        return;
    }
    const float top = kTopSpeedShare * visibleWidth();
    switch (key) {
    case Key::KEY_LEFT_ARROW:
    case Key::KEY_A: scroll_.speed = top; break;
    case Key::KEY_RIGHT_ARROW:
    case Key::KEY_D: scroll_.speed = -top; break;
    default:
        // The number keys choose toppings; key 0 (a dough ball) has the touch input's own listener.
        selectToppingByKey(key);
        break;
    }
}

void KitchenLayer::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* /*event*/) {
    using Key = engine::EventKeyboard::KeyCode;
    if (!delegate->isKeyboardEnabled()) return;
    switch (key) {
    case Key::KEY_SHIFT:
    case Key::KEY_RIGHT_SHIFT: shiftHeld = false; break;
    case Key::KEY_LEFT_ARROW:
    case Key::KEY_A:
    case Key::KEY_RIGHT_ARROW:
    case Key::KEY_D: scroll_.speed = 0.0f; break;
    default: break;
    }
}

void KitchenLayer::scrollToStart() {
    setPositionX(CounterScale::getInstance().scale(*GameManager::getInstance()) * getContentSize().width * -0.0235f);
    scroll_.speed = 0.0f;
}

void KitchenLayer::scrollToOvenAndWarmer() {
    scroll_.speed = 0.0f;
    const engine::Node* parent = getParent();
    if (!parent) return;
    const engine::Vec2 oven(parts_.oven.entryRect.getMidX(), parts_.oven.entryRect.getMidY());
    engine::Vec2 target(parts_.boxingRect.getMidX(), parts_.boxingRect.getMidY());
    if (parts_.warmer) {
        const engine::Rect box = parts_.warmer->getBoundingBox();
        target = engine::Vec2(box.getMidX(), box.getMidY());
    }
    const engine::Vec2 middle = (oven + target) * 0.5f;
    // Where the middle point lies in the parent now, and how far it must move to sit at half the width.
    const engine::Vec2 inParent = parent->convertToNodeSpace(convertToWorldSpace(middle));
    setPositionX(getPositionX() + 0.5f * parent->getContentSize().width - inParent.x);
}
