/*
 * Plays tap animations for three garden decorations from the frames named in their catalogue row.
 * Each class checks the touch against the painted part of a frame before it reacts. The plain
 * piece and the fence set animating_ when a run starts and clear it in the last step of that run,
 * so further taps cannot restart it. The pipe has no such lock: it hands each balloon to its
 * parent as a separate sprite, which removes itself when its frames end.
 */
#include "decor/GardenInteractableDecor.h"

#include <utility>
#include <vector>

#include "core/GeneralUtils.h"
#include "decor/DecorItemFrames.h"
#include "decor/InteractableDecorItems.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/services/Director.h"

namespace garden_interactable_detail {

constexpr float kBalloonDelay = 0.1f;
constexpr int kBalloonFrames = 15;
constexpr int kBalloonZ = 80;

}  // namespace garden_interactable_detail

namespace gid = garden_interactable_detail;

// ---- the plain piece ----------------------------------------------------------------------------------------------

InteractableItem* InteractableItem::create(const DecorItemInfo& item, GardenDecorTap onTap) {
    return engine::autoreleaseIfInit(
        new InteractableItem(), [&](InteractableItem* piece) { return piece->initWithItem(item, std::move(onTap)); });
}

bool InteractableItem::initWithItem(const DecorItemInfo& item, GardenDecorTap onTap) {
    item_ = item;
    const std::string first = "sprites/" + item.spriteName + "01";
    engine::SpriteFrame* frame = decor_item::frameNamed(first);
    if (!frame || !initWithSpriteFrame(frame)) return false;
    decor_item::listenForTouches(this, false, [this, first, onTap = std::move(onTap)](engine::Touch* touch) {
        if (!decor_item::touchOnFrame(this, first, touch)) return false;
        // The callback also runs for taps during the animation, which play then ignores.
        if (onTap) onTap(convertToNodeSpace(touch->getLocation()), this);
        play();
        return true;
    });
    return true;
}

void InteractableItem::play() {
    if (animating_) return;
    // The flag is cleared by the last step of the sequence below. Code that stops this sprite's
    // actions midway would drop that step too, and later taps would be ignored.
    animating_ = true;
    stopAllActions();
    const auto frames = interactable_decor::closedLoop("sprites/" + item_.spriteName, item_.frameCount);
    runAction(engine::Sequence::create(std::vector<engine::FiniteTimeAction*>{
        decor_item::playFrames(frames, item_.frameDelay), engine::CallFunc::create([this] { animating_ = false; })}));
}

// ---- the gift pipe ----------------------------------------------------------------------------------------------

PeppermintGiftPipe* PeppermintGiftPipe::create(const DecorItemInfo& item) {
    return engine::autoreleaseIfInit(new PeppermintGiftPipe(),
                                     [&](PeppermintGiftPipe* pipe) { return pipe->initWithItem(item); });
}

bool PeppermintGiftPipe::initWithItem(const DecorItemInfo& item) {
    item_ = item;
    engine::SpriteFrame* frame = decor_item::frameNamed("sprites/" + item.spriteName + "01");
    if (!frame || !initWithSpriteFrame(frame)) return false;
    setCascadeOpacityEnabled(true);
    // The mirror image shares the pipe's rectangle from the same corner, which is what lets hits
    // fold a point over with the width alone.
    engine::Sprite* mirror = engine::Sprite::createWithSpriteFrame(frame);
    mirror->setAnchorPoint(engine::Vec2::ZERO);
    mirror->setFlippedX(true);
    addChild(mirror);
    decor_item::listenForTouches(this, false, [this](engine::Touch* touch) {
        const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
        if (!hits(point)) return false;
        const float halfScreen = engine::Director::getInstance()->getVisibleSize().width / 2;
        releaseBalloon(point.x > halfScreen, randomInt(3) + 1);
        return true;
    });
    return true;
}

bool PeppermintGiftPipe::hits(const engine::Vec2& point) const {
    const std::string first = "sprites/" + item_.spriteName + "01";
    // The mirror is tested by folding the point over instead of reading a flipped frame: in a pipe
    // 1000 wide, a tap at x 900 is looked up at x 100.
    const engine::Vec2 mirrored(getContentSize().width - point.x, point.y);
    return decor_item::pointOnFrame(first, point) || decor_item::pointOnFrame(first, mirrored);
}

void PeppermintGiftPipe::releaseBalloon(bool mirrored, int balloon) {
    engine::Node* parent = getParent();
    // The balloon becomes a sibling of the pipe, so without a parent there is nowhere to put it.
    if (!parent) return;
    const std::string base = "sprites/" + item_.spriteName + "balloon" + std::to_string(balloon) + "_";
    const std::vector<engine::SpriteFrame*> frames = decor_item::numberedRange(base, 1, gid::kBalloonFrames);
    if (frames.empty()) return;
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frames.front());
    sprite->setFlippedX(mirrored);
    // 15 frames of 0.1 s give a flight of 1.5 s, after which the sprite leaves the parent. Several
    // quick taps can have several balloons in the air at once.
    sprite->runAction(engine::Sequence::create(decor_item::playFrames(frames, gid::kBalloonDelay),
                                               engine::RemoveSelf::create(), nullptr));
    // Balloons 1 to 3 get orders 81 to 83 among the parent's children.
    parent->addChild(sprite, gid::kBalloonZ + balloon);
}

// ---- the sleigh-bell fence -----------------------------------------------------------------------------------------

SleighBellFence* SleighBellFence::create(const DecorItemInfo& item) {
    return engine::autoreleaseIfInit(new SleighBellFence(),
                                     [&](SleighBellFence* fence) { return fence->initWithItem(item); });
}

bool SleighBellFence::initWithItem(const DecorItemInfo& item) {
    item_ = item;
    const std::string base = "sprites/" + item.spriteName;
    engine::SpriteFrame* frame = decor_item::frameNamed(base);
    if (!frame || !initWithSpriteFrame(frame)) return false;
    setCascadeOpacityEnabled(true);
    const auto stars = interactable_decor::closedLoop(base + "_stars", item.frameCount);
    if (!stars.empty()) {
        engine::Sprite* twinkle = engine::Sprite::createWithSpriteFrame(stars.front());
        twinkle->setAnchorPoint(engine::Vec2::ZERO);
        addChild(twinkle);
        // One star frame stays still; a longer loop twinkles endlessly and is untouched by ring,
        // which works on the wreath child.
        if (stars.size() > 1)
            twinkle->runAction(engine::RepeatForever::create(decor_item::playFrames(stars, item.frameDelay)));
    }
    const std::string wreathFrame = base + "_wreath01";
    // The wreath is optional. Its frame is tested in the fence's own space, which fits because the
    // child sits at the fence's corner.
    if (engine::SpriteFrame* wreath = decor_item::frameNamed(wreathFrame)) {
        wreath_ = engine::Sprite::createWithSpriteFrame(wreath);
        wreath_->setAnchorPoint(engine::Vec2::ZERO);
        addChild(wreath_);
    }
    decor_item::listenForTouches(this, false, [this, wreathFrame](engine::Touch* touch) {
        if (!decor_item::touchOnFrame(this, wreathFrame, touch)) return false;
        ring();
        return true;
    });
    return true;
}

void SleighBellFence::ring() {
    // Without a wreath picture there is nothing to ring, and returning before the flag is set
    // keeps it from staying on.
    if (animating_ || !wreath_) return;
    animating_ = true;
    wreath_->stopAllActions();
    const auto frames = interactable_decor::closedLoop("sprites/" + item_.spriteName + "_wreath", item_.frameCount);
    wreath_->runAction(engine::Sequence::create(std::vector<engine::FiniteTimeAction*>{
        decor_item::playFrames(frames, item_.frameDelay), engine::CallFunc::create([this] { animating_ = false; })}));
}
