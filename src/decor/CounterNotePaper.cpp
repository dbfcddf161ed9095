/*
 * Puts a note picture and a pointing hand on one node and lets the note be opened a single time.
 * Creation loads the note's sheet, builds the note and starts the hand; show stores the callback
 * and plays the arrival. A tap then clears the active flag, fades the note and, at the end of the
 * fade, removes the hand and runs the callback. The sheet is given back when the paper is
 * destroyed.
 */
#include "decor/CounterNotePaper.h"

#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/SheetHolds.h"

namespace counter_note_detail {
constexpr int kHandZ = 3;
}

CounterNotePaper* CounterNotePaper::create(const std::string& spriteFolder) {
    return engine::autoreleaseIfInit(new CounterNotePaper(),
                                     [&](CounterNotePaper* paper) { return paper->initPaper(spriteFolder); });
}

// An empty sheet name means the init stopped before the load, so there is no hold to give back.
// The lookup may find no holder, in which case nothing is unloaded.
CounterNotePaper::~CounterNotePaper() {
    if (sheet_.empty()) return;
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(sheet_);
}

bool CounterNotePaper::initPaper(const std::string& spriteFolder) {
    if (!engine::Node::init()) return false;
    // The note folder is a sheet of its own, which only a note on the counter shows.
    SheetHolds::getInstance()->load(spriteFolder);
    sheet_ = spriteFolder;
    decor_item::listenForTouches(this, true, [this](engine::Touch* touch) {
        if (!isVisible() || !getParent()) return false;
        if (!getBoundingBox().containsPoint(getParent()->convertToNodeSpace(touch->getLocation()))) return false;
        onTap();
        return true;
    });
    note_ = engine::Sprite::createWithSpriteFrameName(spriteFolder + "/note_on_counter");
    note_->setAnchorPoint(engine::Vec2(0, 0));
    addChild(note_);
    setCascadeOpacityEnabled(true);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setContentSize(note_->getContentSize());
    // The fingertip touches the note's top-right corner, so the hand lies beside the note and never over its
    // envelope.
    const engine::Size size = getContentSize();
    pointAt(engine::Vec2(size.width, size.height));
    return true;
}

// Any earlier hand goes first, so one hand at most points at the note.
void CounterNotePaper::pointAt(const engine::Vec2& target) {
    removeHand();
    hand_ = engine::Sprite::createWithSpriteFrameName("ui/tutorialhand");
    hand_->setOpacity(0);
    hand_->setAnchorPoint(engine::Vec2(0.11f, 0.89f));
    hand_->setScale(0.5f);
    addChild(hand_, counter_note_detail::kHandZ);
    // The distance comes from the unscaled height: a picture 100 high starts 40 above the target
    // although it is drawn at half size.
    const float d = 0.4f * hand_->getContentSize().height;
    engine::Sprite* hand = hand_;
    // One poke lasts 1.36 seconds and runs as its own action beside the loop that starts it. The
    // loop fires every 3.5 seconds, which leaves the hand faded out for about 2.14 seconds between
    // pokes. The scale 0.435 is 0.87 of the resting 0.5.
    auto poke = [hand, target, d] {
        hand->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::Place::create(engine::Vec2(target.x, target.y + d)),
                                  engine::ScaleTo::create(0.01f, 0.5f), engine::RotateTo::create(0.01f, -5)),
            engine::Spawn::create(engine::EaseSineIn::create(engine::MoveTo::create(0.4f, target)),
                                  engine::EaseSineIn::create(engine::RotateTo::create(0.4f, -11)),
                                  engine::ScaleTo::create(0.4f, 0.435f), engine::FadeIn::create(0.2f)),
            engine::Spawn::create(
                engine::EaseSineOut::create(engine::MoveTo::create(0.3f, engine::Vec2(target.x, target.y + 0.3f * d))),
                engine::EaseSineOut::create(engine::RotateTo::create(0.3f, -9))),
            engine::DelayTime::create(0.15f), engine::FadeOut::create(0.5f)));
    };
    hand_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::CallFunc::create(poke), engine::DelayTime::create(3.5f))));
}

void CounterNotePaper::removeHand() {
    if (!hand_) return;
    hand_->stopAllActions();
    hand_->removeFromParent();
    hand_ = nullptr;
}

void CounterNotePaper::show(std::function<void()> onOpened) {
    onOpened_ = std::move(onOpened);
    active_ = true;
    setVisible(true);
    setOpacity(255);
    runAction(
        engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.16f, 0.94f, 1.07f)),
                                 engine::EaseQuarticActionIn::create(engine::ScaleTo::create(0.24f, 1.05f, 0.94f)),
                                 engine::EaseSineInOut::create(engine::ScaleTo::create(0.4f, 1.0f, 1.0f))));
}

void CounterNotePaper::onTap() {
    // The note pointer is cleared once the note has been opened, so even a later show, which sets
    // the active flag again, cannot open this paper twice.
    if (!active_ || !note_) return;
    active_ = false;
    engine::Sprite* note = note_;
    // The hand is a child of the paper and not of the note, so it needs its own removal. The
    // pointer is cleared before the callback and before the sprite removes itself, so getNote
    // gives null from then on.
    note->runAction(engine::Sequence::create(engine::FadeOut::create(kFadeSeconds), engine::CallFunc::create([this] {
                                                 removeHand();
                                                 note_ = nullptr;
                                                 if (onOpened_) onOpened_();
                                             }),
                                             engine::RemoveSelf::create()));
}
