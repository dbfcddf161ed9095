/*
 * Takes a decoration through a numbered run of pictures on the sprite itself, a callback that ends
 * the run and, if the item is then on, a loop on a child sprite. A tap passes from the touch
 * listener into toggle, and busy_ stays set from the start of a run until its callback.
 */
#include "decor/ToggleItem.h"

#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"

ToggleItem* ToggleItem::create(const DecorItemInfo& record, std::vector<int> onFrames, std::vector<int> offFrames,
                               int secondaryCount) {
    return engine::autoreleaseIfInit(new ToggleItem(), [&](ToggleItem* item) {
        return item->initWithRecord(record, std::move(onFrames), std::move(offFrames), secondaryCount);
    });
}

bool ToggleItem::initWithRecord(const DecorItemInfo& record, std::vector<int> onFrames, std::vector<int> offFrames,
                                int secondaryCount) {
    record_ = record;
    onFrames_ = std::move(onFrames);
    offFrames_ = std::move(offFrames);
    secondaryCount_ = secondaryCount;
    // base() reads record_, so the record must be copied before this lookup.
    engine::SpriteFrame* first = decor_item::frameNamed(base() + "01");
    if (!first || !initWithSpriteFrame(first)) return false;
    decor_item::cascade(this);
    decor_item::listenForTouches(this, false, [this](engine::Touch* touch) {
        if (!decor_item::touchOnFrame(this, base() + "01", touch)) return false;
        toggle();
        return true;
    });
    secondary_ = engine::Sprite::create();
    secondary_->setAnchorPoint(engine::Vec2(0, 0));
    secondary_->setVisible(false);
    addChild(secondary_);
    return true;
}

bool ToggleItem::toggle() {
    // A tap while a run plays is ignored, so the picture always ends a run on the state it shows.
    if (busy_) return false;
    busy_ = true;
    stopAllActions();
    secondary_->stopAllActions();
    secondary_->setVisible(false);
    const std::vector<int>& numbers = on_ ? offFrames_ : onFrames_;
    // The list is picked from the old state before this flip; from here on isOn() already gives
    // the state the run leads to.
    on_ = !on_;
    std::vector<engine::FiniteTimeAction*> run;
    if (engine::ActionInterval* frames =
            decor_item::playFrames(decor_item::numbered(base(), numbers), record_.frameDelay))
        run.push_back(frames);
    // The callback is added even when there are no pictures to play, so busy_ does not stay set.
    run.push_back(engine::CallFunc::create([this] {
        busy_ = false;
        stopAllActions();
        if (on_) startSecondary();
    }));
    runAction(engine::Sequence::create(run));
    return true;
}

void ToggleItem::startSecondary() {
    // A count of zero or less means the item has no looping part.
    if (!secondary_ || secondaryCount_ <= 0) return;
    const std::vector<engine::SpriteFrame*> frames = decor_item::numberedRange(base() + "_sub", 1, secondaryCount_);
    if (frames.empty()) return;
    secondary_->setSpriteFrame(frames.front());
    secondary_->setVisible(true);
    // The loop belongs to the child sprite, which is why toggle stops the child's actions as well
    // as the item's own.
    secondary_->runAction(engine::RepeatForever::create(decor_item::playFrames(frames, record_.frameDelay)));
}
