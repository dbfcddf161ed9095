/*
 * Follows a touch through began, moved and ended by means of two flags: holding_ says that boxes
 * were picked up, dragged_ that the finger passed the threshold. moved and ended act on what the
 * earlier calls left there, so a scene has to keep that order and finish a touch with ended, which
 * clears both. Hits and drops are tested on world rectangles from worldBox, while the boxes are
 * moved in their parent's coordinates.
 */
#include "counter/CounterSharedBoxDrag.h"

#include <algorithm>
#include <cmath>

#include "characters/Character.h"
#include "decor/ShopInteriorController.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"
#include "core/ScreenHelpers.h"

namespace counterboxdrag_detail {

// The customer takes the boxes over the middle of its figure, not at its outstretched edges.
constexpr float kServingWidth = 0.8f;

}  // namespace counterboxdrag_detail

engine::Rect CounterBoxDrag::worldBox(const engine::Node* node) {
    const engine::Rect local = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    if (!parent) return local;
    const engine::Vec2 a = parent->convertToWorldSpace(engine::Vec2(local.getMinX(), local.getMinY()));
    const engine::Vec2 b = parent->convertToWorldSpace(engine::Vec2(local.getMaxX(), local.getMaxY()));
    // A mirrored parent can swap the corners; min and fabs keep the size positive, so x values of
    // 300 and 100 give a left edge of 100 and a width of 200.
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

bool CounterBoxDrag::boxesReachCustomer(const ShopInteriorController* interior) {
    namespace d = counterboxdrag_detail;
    if (!interior) return false;
    Character* customer = interior->getCurrentCustomer();
    const auto& boxes = interior->getCounterBoxes();
    if (!customer || !customer->body || boxes.empty()) return false;
    const engine::Rect figure = worldBox(customer->body.get());
    const float width = d::kServingWidth * figure.size.width;
    // A figure from 100 to 300 accepts boxes from 120 to 280.
    const engine::Rect serving(figure.getMidX() - 0.5f * width, figure.getMinY(), width, figure.size.height);
    return serving.intersectsRect(worldBox(boxes.front().get())) ||
           serving.intersectsRect(worldBox(boxes.back().get()));
}

bool CounterBoxDrag::began(const ShopInteriorController* interior, const engine::Vec2& at) {
    if (!interior) return false;
    bool hit = false;
    for (const auto& box : interior->getCounterBoxes()) {
        if (!box || !box->isVisible()) continue;
        // Boxes still sliding or fading are not to be grabbed.
        if (box->getNumberOfRunningActions() > 0) return false;
        // The loop goes on after a hit, because a later box still in motion must refuse the touch.
        if (worldBox(box.get()).containsPoint(at)) hit = true;
    }
    if (!hit) return false;
    holding_ = true;
    dragged_ = false;
    start_ = at;
    return true;
}

void CounterBoxDrag::moved(const ShopInteriorController* interior, const engine::Touch* touch) {
    if (!holding_ || !interior || !touch) return;
    if (!dragged_) {
        if (touch->getLocation().distance(start_) <= dragThreshold()) return;
        dragged_ = true;
    }
    for (const auto& box : interior->getCounterBoxes()) {
        engine::Node* parent = box ? box->getParent() : nullptr;
        if (!parent) continue;
        // Both points are converted because the parent may be scaled: at a scale of 0.5, a finger
        // step of 10 moves the box by 20 in its parent.
        const engine::Vec2 delta =
            parent->convertToNodeSpace(touch->getLocation()) - parent->convertToNodeSpace(touch->getPreviousLocation());
        box->setPosition(box->getPosition() + delta);
    }
}

CounterBoxDrag::Drop CounterBoxDrag::ended(ShopInteriorController* interior) {
    Drop drop = Drop::None;
    if (holding_ && dragged_ && interior) {
        if (boxesReachCustomer(interior)) {
            // The boxes stay where they were dropped; the scene takes over from here.
            drop = Drop::OnCustomer;
        } else {
            interior->slideCounterBoxes();
            drop = Drop::SlidBack;
        }
    }
    // Cleared even without an interior, so the next touch starts fresh.
    holding_ = false;
    dragged_ = false;
    return drop;
}
