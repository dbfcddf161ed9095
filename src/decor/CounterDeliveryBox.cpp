/*
 * Builds the counter's gift box from two mirrored pictures and runs its open-once cycle. The init
 * method stacks the card over the box and installs the tap test; show arms the box, resets its
 * look and stores the callback. A tap passes through onTouched, which disarms first, then fades
 * the card and calls back when the fade ends. The armed flag ties the two ends together: show sets
 * it and the first tap clears it.
 */
#include "decor/CounterDeliveryBox.h"

#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"

namespace {
// A missing picture still gives a sprite, only an empty one, so the callers can add it and read
// its size without a check.
engine::Sprite* flippedPicture(const std::string& frame) {
    engine::SpriteFrame* found = decor_item::frameNamed(frame);
    engine::Sprite* sprite = found ? engine::Sprite::createWithSpriteFrame(found) : engine::Sprite::create();
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setFlippedX(true);
    return sprite;
}
}  // namespace

CounterDeliveryBox* CounterDeliveryBox::create() { return engine::createAndInit<CounterDeliveryBox>(); }

bool CounterDeliveryBox::init() {
    if (!engine::Node::init()) return false;
    // The bounding box is in the parent's coordinates, so the touch is converted to the parent's
    // space. A hit returns true even when the box is disarmed and onTouched does nothing.
    decor_item::listenForTouches(this, true, [this](engine::Touch* touch) {
        if (!isVisible() || !getParent()) return false;
        if (!getBoundingBox().containsPoint(getParent()->convertToNodeSpace(touch->getLocation()))) return false;
        onTouched();
        return true;
    });
    box_ = flippedPicture("Delivery Sprites/mypad_giftbox_withoutcard");
    addChild(box_, 0);
    card_ = flippedPicture("MyPad/mypad_giftbox_withcard");
    addChild(card_, 2);
    setCascadeOpacityEnabled(true);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setContentSize(box_->getContentSize());
    return true;
}

void CounterDeliveryBox::show(bool withCard, bool withHand, std::function<void()> onOpened) {
    onOpened_ = std::move(onOpened);
    armed_ = true;
    setVisible(true);
    setOpacity(255);
    // Stopping the card's actions also drops a fade still under way together with its callback, so
    // a box shown again in mid-fade does not report the earlier opening.
    card_->stopAllActions();
    card_->setOpacity(255);
    card_->setVisible(withCard);
    stopAllActions();
    runAction(
        engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.16f, 0.94f, 1.07f)),
                                 engine::EaseQuarticActionIn::create(engine::ScaleTo::create(0.24f, 1.05f, 0.94f)),
                                 engine::EaseSineInOut::create(engine::ScaleTo::create(0.4f, 1.0f, 1.0f))));
    if (withHand) showPointingHand(engine::Vec2(getContentSize().width / 2, getContentSize().height / 2));
}

void CounterDeliveryBox::showPointingHand(const engine::Vec2& at) {
    removePointingHand();
    engine::SpriteFrame* frame = decor_item::frameNamed("ui/tutorialhand");
    if (!frame) return;
    hand_ = engine::Sprite::createWithSpriteFrame(frame);
    hand_->setName("pointing_hand");
    hand_->setOpacity(0);
    hand_->setAnchorPoint(engine::Vec2(0.11f, 0.89f));
    addChild(hand_, 3);
    // With a hand 100 high, d is 40: the hand starts 40 above the target, moves down onto it, then
    // draws back to 12 above.
    const float d = 0.4f * hand_->getContentSize().height;
    hand_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.01f, engine::Vec2(at.x, at.y + d)),
                              engine::ScaleTo::create(0.01f, 1.0f), engine::RotateTo::create(0.01f, -5)),
        engine::Spawn::create(
            engine::FadeIn::create(0.2f), engine::EaseSineIn::create(engine::RotateTo::create(0.4f, -11)),
            engine::ScaleTo::create(0.4f, 0.87f), engine::EaseSineIn::create(engine::MoveTo::create(0.4f, at))),
        engine::Spawn::create(
            engine::EaseSineOut::create(engine::MoveTo::create(0.3f, engine::Vec2(at.x, at.y + 0.3f * d))),
            engine::EaseSineOut::create(engine::RotateTo::create(0.3f, -9))),
        engine::DelayTime::create(0.15f), engine::FadeOut::create(0.5f), engine::DelayTime::create(3.5f))));
}

void CounterDeliveryBox::removePointingHand() {
    if (!hand_) return;
    hand_->stopAllActions();
    hand_->removeFromParent();
    hand_ = nullptr;
}

void CounterDeliveryBox::onTouched() {
    if (!armed_) return;
    armed_ = false;
    removePointingHand();
    // The fade holds its own copy of the callback, so replacing the stored one later does not
    // change what this opening runs.
    std::function<void()> opened = onOpened_;
    // The card always takes its fade, shown or not, so the box opens at the same pace.
    card_->runAction(engine::Sequence::create(engine::FadeOut::create(kCardFade), engine::CallFunc::create([opened] {
                                                  if (opened) opened();
                                              })));
}
