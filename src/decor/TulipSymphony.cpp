/*
 * Layers a flower sprite, an optional top picture and fading lights over the bed's base picture. A
 * tap on the base goes first to the callback and then to stepFlowers, which plays the next run of
 * flower pictures and decides the direction of the one after. The lights run apart from the taps:
 * each is started by a timer and then restarts itself at the end of every cycle.
 */
#include "decor/TulipSymphony.h"

#include <algorithm>
#include <cmath>

#include "core/GeneralUtils.h"
#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"

namespace {
constexpr const char* kFolder = "sprites/tulip_symphony/";
// How many pictures a step moves on; with the starting picture included, a run lists four.
constexpr int kStepLength = 3;
constexpr float kStepFrame = 0.2f;
constexpr float kLightScale = 0.3f;
// The lights' circle, as shares of the bed's picture.
constexpr float kLightCentreX = 0.9408f;
constexpr float kLightCentreY = 0.3595011f;
// A share of the height, like the centre's Y, while the centre's X is a share of the width: on a
// 200 by 500 bed the centre is about (188, 180) and the radius about 39.
constexpr float kLightRadius = 0.07823961f;
}  // namespace

TulipSymphony* TulipSymphony::create(const DecorItemInfo& record, TapCallback onTap) {
    return engine::autoreleaseIfInit(new TulipSymphony(),
                                     [&](TulipSymphony* bed) { return bed->initWithRecord(record, std::move(onTap)); });
}

std::vector<int> TulipSymphony::stepFrom(int frame, bool closing) {
    std::vector<int> numbers;
    // The current picture comes first and the end is inclusive: 1 opening gives 1, 2, 3, 4, and 7
    // closing gives 7, 6, 5, 4.
    for (int i = 0; i <= kStepLength; ++i) numbers.push_back(closing ? frame - i : frame + i);
    return numbers;
}

bool TulipSymphony::initWithRecord(const DecorItemInfo& record, TapCallback onTap) {
    const std::string base = std::string(kFolder) + "flower_base";
    engine::SpriteFrame* bed = decor_item::frameNamed(base);
    engine::SpriteFrame* flower = decor_item::frameNamed(std::string(kFolder) + "flower_01");
    // Only the bed and the first flower picture are required; the top layer and the lights are
    // left out when their pictures are missing.
    if (!bed || !flower || !initWithSpriteFrame(bed)) return false;
    decor_item::cascade(this);
    record_ = record;
    onTap_ = std::move(onTap);
    flower_ = engine::Sprite::createWithSpriteFrame(flower);
    flower_->setAnchorPoint(engine::Vec2(0, 0));
    addChild(flower_, 2);
    if (engine::SpriteFrame* top = decor_item::frameNamed(std::string(kFolder) + "tulip_toplayer")) {
        engine::Sprite* layer = engine::Sprite::createWithSpriteFrame(top);
        layer->setAnchorPoint(engine::Vec2(0, 0));
        addChild(layer, 3);
    }
    decor_item::listenForTouches(this, false, [this, base](engine::Touch* touch) {
        const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
        if (!decor_item::pointOnFrame(base, at)) return false;
        // The callback runs before the step and whatever busy_ says, so it also hears taps that
        // stepFlowers ignores.
        if (onTap_) onTap_(at, this);
        stepFlowers();
        return true;
    });
    if (engine::SpriteFrame* light = decor_item::frameNamed(std::string(kFolder) + "light1")) {
        for (int i = 0; i < kLights; ++i) {
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(light);
            sprite->setScale(kLightScale);
            sprite->setOpacity(0);
            addChild(sprite, 1);
            // The lights start at 0, 0.5, 1 and 1.5 seconds, which keeps their cycles out of
            // phase.
            scheduleOnce([this, sprite](float) { startLightCycle(sprite); }, float(i) * 0.5f,
                         "tulip_symphony_light" + std::to_string(i));
        }
    }
    return true;
}

bool TulipSymphony::stepFlowers() {
    // A tap while a step plays is ignored, so every step starts where the last one ended.
    if (busy_) return false;
    busy_ = true;
    flower_->stopAllActions();
    const std::vector<int> numbers = stepFrom(flowerFrame_, closing_);
    // Stored before the run plays, so getFlowerFrame() gives the picture the step will end on.
    flowerFrame_ = numbers.back();
    // From 1, successive steps end on 4, 7, 4 and 1: reaching 7 turns to closing, reaching 1 turns
    // back to opening, and 4 keeps the current direction.
    if (flowerFrame_ <= 1) closing_ = false;
    else if (flowerFrame_ > 6) closing_ = true;
    std::vector<engine::FiniteTimeAction*> run;
    if (engine::ActionInterval* frames =
            decor_item::playFrames(decor_item::numbered(std::string(kFolder) + "flower_", numbers), kStepFrame))
        run.push_back(frames);
    run.push_back(engine::CallFunc::create([this] { busy_ = false; }));
    flower_->runAction(engine::Sequence::create(run));
    return true;
}

void TulipSymphony::startLightCycle(engine::Sprite* light) {
    const engine::Size own = getContentSize();
    const float r0 = kLightRadius * own.height;
    if (engine::SpriteFrame* frame =
            decor_item::frameNamed(std::string(kFolder) + (randomInt(2) == 1 ? "light1" : "light2")))
        light->setSpriteFrame(frame);
    // A fifth of r0 plus a random whole number bounded by the other four fifths; with r0 at 39
    // that is 7.8 and a bound of 31. The minimum of 1 keeps the bound above zero on a tiny bed.
    const float radius = 0.2f * r0 + float(randomInt(uint32_t(std::max(1.0f, std::trunc(0.8f * r0)))));
    // The cast to int comes before the subtraction so that small draws can go negative: a draw of
    // 0 gives -30 degrees.
    const float angle = float(int(randomInt(210)) - 30) * 3.14159265f / 180.0f;
    light->setPosition(engine::Vec2(kLightCentreX * own.width + radius * std::cos(angle),
                                    kLightCentreY * own.height + radius * std::sin(angle)));
    // A cycle takes 3.2 seconds and ends fully faded, so the jump to a new place and picture is
    // not seen.
    light->runAction(engine::Sequence::create(engine::FadeIn::create(1.2f), engine::DelayTime::create(0.8f),
                                              engine::FadeOut::create(1.2f),
                                              engine::CallFunc::create([this, light] { startLightCycle(light); })));
    // Runs beside the fade with the same timings, so the light grows as it appears and is back at
    // its starting scale for the next cycle.
    light->runAction(engine::Sequence::create(engine::ScaleTo::create(1.2f, 1.0f), engine::DelayTime::create(0.8f),
                                              engine::ScaleTo::create(1.2f, kLightScale)));
}
