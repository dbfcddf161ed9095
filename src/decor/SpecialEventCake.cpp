/*
 * Shows one of two cake pictures and turns a tap on the version with a card into a callback, which
 * is stored before the touch listener that uses it is registered.
 */
#include "decor/SpecialEventCake.h"

#include "decor/DecorItemFrames.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrameCache.h"

SpecialEventCake* SpecialEventCake::create(bool withCard, std::function<void()> onTap) {
    return engine::autoreleaseIfInit(
        new SpecialEventCake(), [&](SpecialEventCake* cake) { return cake->initCake(withCard, std::move(onTap)); });
}

bool SpecialEventCake::initCake(bool withCard, std::function<void()> onTap) {
    if (!engine::Sprite::init()) return false;
    withCard_ = withCard;
    onTap_ = std::move(onTap);
    setSpriteFrame(engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(
        withCard ? "sprites/special_event_cake_with_card" : "sprites/special_event_cake"));
    decor_item::listenForTouches(this, true, [this](engine::Touch* touch) {
        // Returning false leaves the touch to others. The bounding box is in the parent's space,
        // so a parent is needed to convert the point.
        if (!withCard_ || !isVisible() || !getParent()) return false;
        if (!getBoundingBox().containsPoint(getParent()->convertToNodeSpace(touch->getLocation()))) return false;
        if (onTap_) onTap_();
        return true;
    });
    return true;
}
