/*
 * Builds two sprites that drive their own child sprites with frame actions. The bushes switch one
 * frog sprite between an endless sway and a one-off leap; a tap and the per-frame update both
 * start the leap through the same guarded method, and the end of the leap starts the sway again.
 * The layered item has no such states: it makes one child per layer and sets each looping once, at
 * creation.
 */
#include "decor/GardenAnimatedDecor.h"

#include <cstdio>
#include <utility>

#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"

namespace garden_animated_decor_detail {

constexpr float kIdleDelay = 0.2f;
// The frog's leap: (first frame, last frame, seconds per frame), each part played once.
struct LeapPart {
    int first, last;
    float delay;
};
// Frames 4 and 8 each end one part and begin the next. With every frame present the leap lasts 4 x
// 0.1 + 5 x 0.15 + 4 x 0.1 = 1.55 seconds, well inside kJumpInterval.
constexpr LeapPart kLeap[] = {{1, 4, 0.1f}, {4, 8, 0.15f}, {8, 11, 0.1f}};
// The leap's frames are numbered 1 to 11; a higher number is the same picture again.
constexpr int kFrogFrames = 11;

}  // namespace garden_animated_decor_detail

namespace gad = garden_animated_decor_detail;

// ---- the ferny bushes ---------------------------------------------------------------------------------------------

FernyBushes* FernyBushes::create(const DecorItemInfo& item, GardenDecorTap onTap) {
    return engine::autoreleaseIfInit(new FernyBushes(),
                                     [&](FernyBushes* bushes) { return bushes->initWithItem(item, std::move(onTap)); });
}

std::string FernyBushes::frogFrameName(int number) const {
    // Frame 11 must stay as it is, since 11 % 11 would give 0; 12 becomes 1 and yields the suffix
    // "_frog01". The leap table stops at 11, so jump() never reaches the wrap.
    const int wrapped = number >= 12 ? number % gad::kFrogFrames : number;
    char digits[12];  // room for any int
    std::snprintf(digits, sizeof digits, "%02d", wrapped);
    return "ferny_bushes/" + item_.spriteName + "_frog" + digits;
}

bool FernyBushes::initWithItem(const DecorItemInfo& item, GardenDecorTap onTap) {
    // Stored before anything else because idle() and frogFrameName() build their frame names from
    // it.
    item_ = item;
    engine::SpriteFrame* own = decor_item::frameNamed("ferny_bushes/" + item.spriteName);
    if (!own || !initWithSpriteFrame(own)) return false;
    decor_item::cascade(this);
    frog_ = engine::Sprite::create();
    if (engine::SpriteFrame* first = decor_item::frameNamed("ferny_bushes/ferny_bushes_idle01"))
        frog_->setSpriteFrame(first);
    // With a zero anchor and no position set, the frog's lower left corner sits on the origin of
    // the bushes' own space.
    frog_->setAnchorPoint(engine::Vec2::ZERO);
    addChild(frog_);
    idle();
    const std::string hitFrame = "ferny_bushes/" + item.spriteName + "_idle01";
    // The tap is tested against the first idle frame, whichever frame the frog shows at that
    // moment. The callback runs before the leap and also for taps during a leap, as only jump()
    // checks jumping_.
    decor_item::listenForTouches(this, false, [this, hitFrame, onTap = std::move(onTap)](engine::Touch* touch) {
        if (!decor_item::touchOnFrame(this, hitFrame, touch)) return false;
        if (onTap) onTap(convertToNodeSpace(touch->getLocation()), this);
        jump();
        return true;
    });
    scheduleUpdate();
    return true;
}

void FernyBushes::idle() {
    const std::vector<engine::SpriteFrame*> frames =
        decor_item::numberedRange("ferny_bushes/" + item_.spriteName + "_idle", 1, 2);
    if (engine::ActionInterval* sway = decor_item::playFrames(frames, gad::kIdleDelay))
        frog_->runAction(engine::RepeatForever::create(sway));
}

void FernyBushes::update(float dt) {
    // Time keeps adding up during a leap, because jump() resets it at the start and not at the
    // landing; the interval therefore runs from one leap's start to the next.
    elapsed_ += dt;
    if (elapsed_ > kJumpInterval) jump();
}

void FernyBushes::jump() {
    if (jumping_) return;
    elapsed_ = 0;
    jumping_ = true;
    // The sway repeats forever, so it has to be stopped or it would keep changing the frog's frame
    // during the leap.
    frog_->stopAllActions();
    std::vector<engine::FiniteTimeAction*> steps;
    for (const gad::LeapPart& part : gad::kLeap) {
        std::vector<engine::SpriteFrame*> frames;
        for (int number = part.first; number <= part.last; ++number)
            if (engine::SpriteFrame* frame = decor_item::frameNamed(frogFrameName(number))) frames.push_back(frame);
        if (engine::ActionInterval* play = decor_item::playFrames(frames, part.delay)) steps.push_back(play);
    }
    // This closing step is added even when no leap frame was found, so jumping_ is always cleared
    // at the end of the sequence and later leaps stay possible.
    steps.push_back(engine::CallFunc::create([this] {
        jumping_ = false;
        idle();
    }));
    frog_->runAction(engine::Sequence::create(steps));
}

// ---- the layered item ---------------------------------------------------------------------------------------------

LayeredAnimationItem* LayeredAnimationItem::create(const DecorItemInfo& item, const std::vector<Layer>& layers) {
    return engine::autoreleaseIfInit(new LayeredAnimationItem(),
                                     [&](LayeredAnimationItem* piece) { return piece->initWithLayers(item, layers); });
}

bool LayeredAnimationItem::initWithLayers(const DecorItemInfo& item, const std::vector<Layer>& layers) {
    if (!init()) return false;
    item_ = item;
    layers_ = layers;
    decor_item::cascade(this);
    const std::string base = "sprites/" + item.spriteName;
    // Unlike the bushes, a missing still frame does not fail the build; the layers are added all
    // the same.
    if (engine::SpriteFrame* still = decor_item::frameNamed(base + "_static")) setSpriteFrame(still);
    for (size_t i = 0; i < layers_.size(); ++i) {
        engine::Sprite* layer = engine::Sprite::create();
        if (engine::SpriteFrame* first = decor_item::frameNamed(base + "_" + std::to_string(i) + "_01"))
            layer->setSpriteFrame(first);
        layer->setAnchorPoint(engine::Vec2::ZERO);
        addChild(layer);
        layerSprites_.push_back(layer);
    }
    startLayers();
    return true;
}

void LayeredAnimationItem::startLayers() {
    const std::string base = "sprites/" + item_.spriteName;
    // Layer i pairs with layerSprites_[i], and the same zero-based i is part of its frame names,
    // so the order of the layers matters.
    for (size_t i = 0; i < layers_.size() && i < layerSprites_.size(); ++i) {
        const Layer& layer = layers_[i];
        const std::vector<engine::SpriteFrame*> frames =
            decor_item::numbered(base + "_" + std::to_string(i) + "_", layer.frames);
        engine::ActionInterval* loop = decor_item::playFrames(frames, layer.delay);
        if (!loop) continue;
        // The extra delay holds each round for one more frame time before it repeats: four frames
        // at 0.1 seconds make a round of 0.5 seconds.
        layerSprites_[i]->runAction(engine::RepeatForever::create(
            engine::Sequence::create(loop, engine::DelayTime::create(layer.delay), nullptr)));
    }
}
