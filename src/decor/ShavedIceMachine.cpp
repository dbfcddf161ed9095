/*
 * Builds a shaved ice machine from sprite layers and moves it through a small cycle held in
 * state_. makeShavedIce starts from kReady and runs the shaving animations; the ice filling the
 * bowl leads to the smoke puff, whose end makes the bowl ready. returnBowl slides the bowl back to
 * its home and leaves it ready, while resetBowl empties it and returns to kReady for the next
 * portion. The steps follow one another through action callbacks, so each method returns before
 * its animation is over.
 */
#include "decor/ShavedIceMachine.h"

#include <vector>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/SheetHolds.h"

namespace shavedice_detail {

// The times fit together: falling ice lasts 4 rounds of 3 frames, 4 * 3 * 0.15 = 1.8 seconds, the
// bowl fills in 5 * 0.45 = 2.25, and the cube and wheel turn for 5 * 3 * 0.15 = 2.25, stopping as
// the bowl is full. Changing one value means checking the others.
constexpr float kFallFrameSeconds = 0.15f;
constexpr unsigned kFallRounds = 4;
constexpr float kFillFrameSeconds = 0.45f;
constexpr float kToppingDelay = 0.3f;
constexpr float kSpinFrameSeconds = 0.15f;
constexpr unsigned kSpinRounds = 5;
constexpr float kSmokeFrameSeconds = 0.15f;
constexpr float kReturnSeconds = 0.8f;
constexpr float kSwapFadeSeconds = 0.2f;
// The bowl rests on the machine's drip tray (the machine is drawn in the canvas's upper part).
constexpr float kHomeX = 0.36f, kHomeY = 0.35f;
constexpr float kSmokeX = 0.5f, kSmokeY = 0.7f;

engine::Animate* animation(const std::vector<std::string>& names, float perFrame) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : names) frames.push_back(cache->getSpriteFrameForSprite(name));
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, perFrame));
}

// Frame names carry two digits, so 3 after the stem "smoke" gives "smoke03". The numbers are used
// in the order given, which lets a run end on a chosen picture.
std::vector<std::string> numbered(const std::string& stem, std::initializer_list<int> numbers) {
    std::vector<std::string> names;
    for (int n : numbers) names.push_back(stem + (n < 10 ? "0" : "") + std::to_string(n));
    return names;
}

}  // namespace shavedice_detail

ShavedIceMachine* ShavedIceMachine::create() { return engine::createAndInit<ShavedIceMachine>(); }

engine::Sprite* ShavedIceMachine::addPart(const std::string& frame, engine::Node* parent, int z) {
    engine::Sprite* part = engine::Sprite::createWithSpriteFrameName(frame);
    if (!part) return nullptr;
    // Parts drawn at machine size line up with the machine's origin when placed at half their own size.
    part->setPosition(part->getContentSize().width * 0.5f, part->getContentSize().height * 0.5f);
    parent->addChild(part, z);
    return part;
}

bool ShavedIceMachine::init() {
    namespace d = shavedice_detail;
    if (!Node::init()) return false;
    // The sheet is loaded before the first sprite, since the parts are made from its frame names.
    // The flag records the hold so that the destructor releases it once, and only if init got this
    // far.
    SheetHolds::getInstance()->load(kSheet);
    sheetHeld_ = true;
    setName("shavedIceMachine");
    engine::Sprite* base = addPart("Shaved Ice Machine/icemachine_base", this, 0);
    if (base) setContentSize(base->getContentSize());
    const engine::Size size = getContentSize();
    // The home is a share of the machine's size, so the base must be measured first. A base of
    // 1000 by 800 puts it at (360, 280).
    bowlHome_ = engine::Vec2(d::kHomeX * size.width, d::kHomeY * size.height);

    bowl_ = engine::Sprite::createWithSpriteFrameName("Shaved Ice Machine/icemachine_bowl");
    if (bowl_) {
        bowl_->setName("bowl");
        // Ice, topping and smoke are children of the bowl, so they move with it; cascading opacity
        // makes them fade with it in resetBowl as well.
        bowl_->setCascadeOpacityEnabled(true);
        bowl_->setPosition(bowlHome_);
        addChild(bowl_, 1);
        ice_ = addPart("Shaved Ice Machine/icemachine_bowl_ice01", bowl_, 1);
        // This frame only gives the sprite a picture and a size; makeShavedIce picks the real one
        // before the topping is shown.
        topping_ = addPart(kToppings[1], bowl_, 2);
        smoke_ = engine::Sprite::createWithSpriteFrameName("Shaved Ice Machine/smoke01");
        if (smoke_) {
            const engine::Size bowl = bowl_->getContentSize();
            smoke_->setPosition(d::kSmokeX * bowl.width, d::kSmokeY * bowl.height);
            bowl_->addChild(smoke_, 3);
        }
        // The bowl starts out empty. Each part may be null if its frame was not found, hence the
        // checks here and later.
        for (engine::Sprite* part : {ice_, topping_, smoke_})
            if (part) part->setVisible(false);
    }
    // Depth puts the falling ice (2) in front of the bowl (1) but behind the machine's body (3),
    // with the cube (4) and wheel (5) on top.
    fallingIce_ = addPart("Shaved Ice Machine/icemachine_falling_ice01", this, 2);
    if (fallingIce_) fallingIce_->setVisible(false);
    addPart("Shaved Ice Machine/icemachine", this, 3);
    iceCube_ = addPart("Shaved Ice Machine/icecube01", this, 4);
    wheel_ = addPart("Shaved Ice Machine/icemachine_wheel01", this, 5);
    state_ = kReady;
    return true;
}

ShavedIceMachine::~ShavedIceMachine() {
    if (!sheetHeld_) return;
    // Asking for an existing instance avoids making a new one just to release a sheet, should the
    // holder be gone already.
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(kSheet);
}

void ShavedIceMachine::makeShavedIce() {
    namespace d = shavedice_detail;
    // A new portion starts only from kReady, so a second call while one is being made, or while a
    // full bowl waits, does nothing.
    if (state_ != kReady || !bowl_) return;
    state_ = kShaving;
    // One of three toppings is drawn for each portion. The sprite gets its picture now but stays
    // hidden until the ice is in the bowl.
    toppingFrame_ = kToppings[randomInt(3)];
    if (topping_) {
        topping_->setVisible(false);
        topping_->setSpriteFrame(toppingFrame_);
    }
    if (fallingIce_) {
        fallingIce_->setVisible(true);
        fallingIce_->runAction(engine::Sequence::create(
            engine::Repeat::create(
                d::animation(d::numbered("Shaved Ice Machine/icemachine_falling_ice", {1, 2, 3}), d::kFallFrameSeconds),
                d::kFallRounds),
            engine::Hide::create(), nullptr));
    }
    if (ice_) {
        ice_->setVisible(true);
        // This run drives the cycle: after 2.25 seconds of filling it starts the smoke, and 0.3
        // seconds later the topping appears while the smoke still covers the bowl.
        ice_->runAction(engine::Sequence::create(
            d::animation(d::numbered("Shaved Ice Machine/icemachine_bowl_ice", {1, 2, 3, 4, 5}), d::kFillFrameSeconds),
            engine::CallFunc::create([this] { playSmokePuff(); }), engine::DelayTime::create(d::kToppingDelay),
            engine::CallFunc::create([this] {
                if (topping_) topping_->setVisible(true);
            }),
            nullptr));
    }
    // The order 2, 3, 1 ends each round on the first picture, so the cube and the wheel come to
    // rest as they were drawn at the start.
    if (iceCube_)
        iceCube_->runAction(engine::Repeat::create(
            d::animation(d::numbered("Shaved Ice Machine/icecube", {2, 3, 1}), d::kSpinFrameSeconds), d::kSpinRounds));
    if (wheel_)
        wheel_->runAction(engine::Repeat::create(
            d::animation(d::numbered("Shaved Ice Machine/icemachine_wheel", {2, 3, 1}), d::kSpinFrameSeconds),
            d::kSpinRounds));
    AudioManager::getInstance()->playEffect("Audio/Shaving Ice");
}

void ShavedIceMachine::playSmokePuff() {
    namespace d = shavedice_detail;
    AudioManager::getInstance()->playEffect("Audio/plant_harvest");
    if (!smoke_) {
        // Without a smoke sprite there is no run to wait for, so the bowl is ready at once.
        state_ = kBowlReady;
        return;
    }
    smoke_->setVisible(true);
    smoke_->runAction(engine::Sequence::create(
        d::animation(d::numbered("Shaved Ice Machine/smoke", {1, 2, 3, 4, 5}), d::kSmokeFrameSeconds),
        engine::Hide::create(), engine::CallFunc::create([this] {
            // The puff lasts 5 * 0.15 = 0.75 seconds, and returnBowl or resetBowl may be called in
            // that time. The check keeps the state they set from being overwritten.
            if (state_ == kShaving) state_ = kBowlReady;
        }),
        nullptr));
}

void ShavedIceMachine::returnBowl() {
    namespace d = shavedice_detail;
    if (!bowl_) return;
    state_ = kBowlReturning;
    // Stops a slide or fade still running on the bowl, whose callback would otherwise set the
    // state in the middle of this move.
    bowl_->stopAllActions();
    bowl_->runAction(
        engine::Sequence::create(engine::EaseSineInOut::create(engine::MoveTo::create(d::kReturnSeconds, bowlHome_)),
                                 engine::CallFunc::create([this] { state_ = kBowlReady; }), nullptr));
}

void ShavedIceMachine::resetBowl() {
    namespace d = shavedice_detail;
    if (!bowl_) return;
    state_ = kResetting;
    bowl_->stopAllActions();
    bowl_->runAction(engine::Sequence::create(
        engine::FadeOut::create(d::kSwapFadeSeconds), engine::CallFunc::create([this] {
            // The move and the clearing happen between the two fades, while the bowl cannot be
            // seen, so the player sees an empty bowl appear at its home. The whole swap takes 0.2
            // + 0.2 = 0.4 seconds, and only then is a new portion allowed.
            bowl_->setPosition(bowlHome_);
            if (ice_) ice_->setVisible(false);
            if (topping_) topping_->setVisible(false);
        }),
        engine::FadeIn::create(d::kSwapFadeSeconds), engine::CallFunc::create([this] { state_ = kReady; }), nullptr));
}
