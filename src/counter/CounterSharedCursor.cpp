/*
 * Swaps one sprite for another under the host when the wanted look changes, and keeps the new one
 * where the last one stood. `show` decides between removing and setting; `set` calls `remove`
 * before it builds, which saves the old sprite's place in `lastPosition_`. `moveTo` writes the
 * same field in the host's own coordinates while a sprite is up.
 */
#include "counter/CounterSharedCursor.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/GameManager.h"

namespace countercursor_detail {

struct CursorLook {
    const char* frame;
    float anchorX, anchorY;
};
// The arrow's tip, the hand's fingertip and the grabbing hand's palm sit on the pointer.
constexpr CursorLook kLooks[] = {
    {"ui/mouse_arrow", 0.17f, 0.95f},
    {"ui/mouse_hand", 0.06f, 0.93f},
    {"ui/cursor_grabhand", 0.5f, 0.6f},
};

}  // namespace countercursor_detail

void CounterCursor::show(engine::Node* host, int kind, int toppingId) {
    if (kind == kTopping && toppingId == kNoTopping) {
        remove();
        return;
    }
    set(host, kind, toppingId);
}

void CounterCursor::set(engine::Node* host, int kind, int toppingId) {
    namespace d = countercursor_detail;
    if (!host) return;
    // `remove` leaves `kind_` and `toppingId_` as they were, so without the `sprite_` test a look
    // that was just taken away could not be shown again.
    if (sprite_ && kind == kind_ && toppingId == toppingId_) return;
    if (kind == kTopping && toppingId == kNoTopping) return;
    // The middle of the host serves until a first move or removal has stored a position: an 800 by
    // 600 host gives (400, 300).
    engine::Vec2 position(host->getContentSize().width * 0.5f, host->getContentSize().height * 0.5f);
    if (hasPosition_) position = lastPosition_;
    remove();
    engine::Sprite* sprite = nullptr;
    engine::Vec2 anchor;
    if (kind >= kArrow && kind < kTopping) {
        // `kind` is the index here, so `kLooks` must keep the order of kArrow, kHand and kGrab:
        // kind 1 takes "ui/mouse_hand".
        const d::CursorLook& look = d::kLooks[kind];
        sprite = engine::Sprite::createWithSpriteFrameName(look.frame);
        anchor = engine::Vec2(look.anchorX, look.anchorY);
    } else {
        const ToppingInfo topping = GameManager::getInstance()->getToppingById(toppingId);
        sprite = engine::Sprite::createWithSpriteFrameName(topping.iconFrame);
        anchor = engine::Vec2(topping.iconAnchorX, topping.iconAnchorY);
    }
    if (!sprite) return;
    sprite->setName("cursor");
    sprite->setAnchorPoint(anchor);
    sprite->setGlobalZOrder(kGlobalZ);
    sprite->setPosition(position);
    host->addChild(sprite);
    sprite_ = sprite;
    host_ = host;
    kind_ = kind;
    toppingId_ = toppingId;
}

void CounterCursor::remove() {
    if (!sprite_) return;
    lastPosition_ = sprite_->getPosition();
    hasPosition_ = true;
    sprite_->removeFromParent();
    sprite_ = nullptr;
}

void CounterCursor::moveTo(float x, float y) {
    if (!sprite_ || !host_) return;
    lastPosition_ = host_->convertToNodeSpace(engine::Vec2(x, y));
    hasPosition_ = true;
    sprite_->setPosition(lastPosition_);
}
