/*
 * Swaps one sprite between an endless idle loop and a single tap run. The sprite that animates is
 * either the item itself or a child laid over a still picture, and both runs go through animated_
 * so they need not know which. A tap stops the idle loop, plays the second run and ends in a
 * callback that starts the loop again; busy_ covers the time between.
 */
#include "decor/SequenceAnimationItem.h"

#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"

SequenceAnimationItem* SequenceAnimationItem::create(const DecorItemInfo& record, std::vector<int> idleFrames,
                                                     std::vector<int> tapFrames) {
    return engine::autoreleaseIfInit(new SequenceAnimationItem(), [&](SequenceAnimationItem* item) {
        return item->initWithRecord(record, std::move(idleFrames), std::move(tapFrames));
    });
}

bool SequenceAnimationItem::initWithRecord(const DecorItemInfo& record, std::vector<int> idleFrames,
                                           std::vector<int> tapFrames) {
    record_ = record;
    idleFrames_ = std::move(idleFrames);
    tapFrames_ = std::move(tapFrames);
    engine::SpriteFrame* first = decor_item::frameNamed(base() + "01");
    // The first numbered picture is required; without it creation fails.
    if (!first) return false;
    engine::SpriteFrame* still = decor_item::frameNamed(base() + "_static");
    // Only placements 1 and 4 use the still picture, and only when its frame exists. In every
    // other case the item animates itself.
    const bool layered = still && (record_.placement == 1 || record_.placement == 4);
    if (!initWithSpriteFrame(layered ? still : first)) return false;
    decor_item::cascade(this);
    animated_ = this;
    if (layered) {
        animated_ = engine::Sprite::createWithSpriteFrame(first);
        // The corner anchor puts the moving picture on the still one's origin.
        animated_->setAnchorPoint(engine::Vec2(0, 0));
        addChild(animated_);
    }
    decor_item::listenForTouches(this, false, [this](engine::Touch* touch) {
        // An item without tap frames lets every touch pass and keeps idling.
        if (tapFrames_.empty()) return false;
        // The tap test uses the picture the item shows now.
        if (!decor_item::opaqueRect(getSpriteFrame()).containsPoint(convertToNodeSpace(touch->getLocation())))
            return false;
        playTapSequence();
        return true;
    });
    startIdle();
    return true;
}

// Each round plays the frames and then rests for animValueA. With no frames to play nothing is
// started and the first picture stays.
void SequenceAnimationItem::startIdle() {
    if (engine::ActionInterval* frames =
            decor_item::playFrames(decor_item::numbered(base(), idleFrames_), record_.frameDelay))
        animated_->runAction(engine::RepeatForever::create(
            engine::Sequence::create(frames, engine::DelayTime::create(record_.animValueA))));
}

bool SequenceAnimationItem::playTapSequence() {
    // A tap while the tap run plays is ignored: the run always finishes before the idle loop comes back.
    if (busy_) return false;
    busy_ = true;
    // The idle loop never ends by itself, so it must be stopped or it would keep changing the
    // picture during the tap run.
    animated_->stopAllActions();
    std::vector<engine::FiniteTimeAction*> run;
    if (engine::ActionInterval* frames =
            decor_item::playFrames(decor_item::numbered(base(), tapFrames_), record_.frameDelay))
        run.push_back(frames);
    // The callback is added even when there are no frames, so busy_ is cleared and the idle loop
    // returns in that case too.
    run.push_back(engine::CallFunc::create([this] {
        busy_ = false;
        startIdle();
    }));
    animated_->runAction(engine::Sequence::create(run));
    return true;
}
