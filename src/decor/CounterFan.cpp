/*
 * Drives the blade sprite through three phases: timed speed-up pictures, an endless frame loop,
 * and timed slow-down pictures. A tap on the blades reaches toggle, which flips the running flag
 * and picks the phase. The timed steps run as actions on the fan node while the loop runs on the
 * blade sprite, so switching off has to stop both.
 */
#include "decor/CounterFan.h"

#include <algorithm>
#include <utility>

#include "core/AudioManager.h"
#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"

namespace {
// The speed-up and slow-down steps always show the plain fan's blades, whatever fan it is.
std::string bladeFrame(int n) { return "sprites/counter_fan0" + std::to_string(n); }
}  // namespace

CounterFan* CounterFan::create(const DecorItemInfo& record) {
    return engine::autoreleaseIfInit(new CounterFan(), [&](CounterFan* fan) { return fan->initWithRecord(record); });
}

bool CounterFan::initWithRecord(const DecorItemInfo& record) {
    // Without a blade sprite in the record the init fails before anything is set up, as the size,
    // the tap test and each spin step depend on it.
    auto* blades = dynamic_cast<engine::Sprite*>(record.sequenceValue);
    if (!blades || !engine::Sprite::init()) return false;
    decor_item::cascade(this);
    record_ = record;
    blades_ = blades;
    addChild(blades_);
    setContentSize(blades_->getContentSize());
    blades_->setAnchorPoint(engine::Vec2(0, 0));
    blades_->setPosition(engine::Vec2(0, 0));
    decor_item::listenForTouches(this, true, [this](engine::Touch* touch) {
        if (!blades_->isVisible() || !blades_->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation())))
            return false;
        toggle();
        return true;
    });
    const std::string base = "sprites/" + record_.spriteName;
    // Picture 01 decides whether the fan has a loop: if it is missing, the list stays empty and
    // the higher numbers are not looked up.
    if (engine::SpriteFrame* first = decor_item::frameNamed(base + "01")) {
        spinFrames_.push_back(first);
        for (engine::SpriteFrame* frame : decor_item::numberedRange(base, 2, 99)) spinFrames_.push_back(frame);
    }
    return true;
}

void CounterFan::toggle() {
    running_ = !running_;
    if (running_) spinUp();
    else spinDown();
    AudioManager::getInstance()->playEffect("Audio/Button Forward");
}

void CounterFan::spinUp() {
    // Each pair is a wait and the picture shown after it. The waits shrink from 0.2 to 0.06
    // seconds and add up to 0.79; with the extra 0.05 below, the loop starts after 0.84 seconds.
    const std::pair<float, int> steps[] = {{0.2f, 1}, {0.2f, 2}, {0.15f, 3}, {0.1f, 1}, {0.08f, 2}, {0.06f, 3}};
    std::vector<engine::FiniteTimeAction*> run;
    engine::Sprite* blades = blades_;
    for (const auto& [wait, frame] : steps) {
        run.push_back(engine::DelayTime::create(wait));
        run.push_back(engine::CallFunc::create([blades, frame = frame] {
            if (engine::SpriteFrame* found = decor_item::frameNamed(bladeFrame(frame))) blades->setSpriteFrame(found);
        }));
    }
    run.push_back(engine::DelayTime::create(0.05f));
    const std::vector<engine::SpriteFrame*> spin = spinFrames_;
    const float delay = record_.frameDelay;
    run.push_back(engine::CallFunc::create([blades, spin, delay] {
        if (engine::ActionInterval* loop = decor_item::playFrames(spin, delay))
            blades->runAction(engine::RepeatForever::create(loop));
    }));
    runAction(engine::Sequence::create(run));
}

void CounterFan::spinDown() {
    // This also cancels a speed-up that has not finished, including its last step, which would
    // otherwise start the loop on a fan that is switched off.
    stopAllActions();
    blades_->stopAllActions();
    const auto found = std::find_if(spinFrames_.begin(), spinFrames_.end(),
                                    [this](engine::SpriteFrame* frame) { return blades_->isFrameDisplayed(frame); });
    // The picture on show sets the first two waits, so the slow-down carries on from it. At index
    // 0 pictures 2 and 3 each wait 0.05 seconds; at index 1 picture 2 comes at once and 3 waits
    // 0.05; from index 2 both waits are zero. If no loop picture matches, the index equals the
    // list's size.
    const size_t index = size_t(found - spinFrames_.begin());
    const float a1 = index == 0 ? 0.05f : 0.0f;
    const float a2 = index <= 1 ? 0.05f : 0.0f;
    const std::pair<float, int> steps[] = {{a1, 2},   {a2, 3},    {0.06f, 1}, {0.08f, 2},
                                           {0.1f, 3}, {0.15f, 1}, {0.2f, 2},  {0.3f, 3}};
    std::vector<engine::FiniteTimeAction*> run;
    engine::Sprite* blades = blades_;
    for (const auto& [wait, frame] : steps) {
        run.push_back(engine::DelayTime::create(wait));
        run.push_back(engine::CallFunc::create([blades, frame = frame] {
            if (engine::SpriteFrame* picture = decor_item::frameNamed(bladeFrame(frame)))
                blades->setSpriteFrame(picture);
        }));
    }
    runAction(engine::Sequence::create(run));
}
