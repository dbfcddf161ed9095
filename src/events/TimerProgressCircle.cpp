/*
 * Stacks four pictures into a round timer, each added over the one before: background, radial
 * meter, frame and hand; a picture that is not found is left out and init still succeeds, so the
 * members can be null.
 */
#include "events/TimerProgressCircle.h"

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

TimerProgressCircle* TimerProgressCircle::create() { return engine::createAndInit<TimerProgressCircle>(); }

TimerProgressCircle::~TimerProgressCircle() = default;

bool TimerProgressCircle::init() {
    if (!Node::init()) return false;
    setName("timerCircle");
    background_ = engine::Sprite::createWithSpriteFrameName("ui/timer_bg");
    if (background_) addChild(background_);
    if (engine::Sprite* fill = engine::Sprite::createWithSpriteFrameName("ui/timer_meter")) {
        meter_ = engine::ProgressTimer::create(fill);
        if (meter_) {
            meter_->setType(engine::ProgressTimer::Type::RADIAL);
            meter_->setMidpoint(engine::Vec2(0.5f, 0.5f));
            meter_->setName("timerMeter");
            addChild(meter_);
        }
    }
    if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("ui/timer_frame")) addChild(frame);
    hand_ = engine::Sprite::createWithSpriteFrameName("ui/timer_hand");
    if (hand_) {
        hand_->setName("timerHand");
        // Shifts the hand down by 8% of its height, so one 100 high sits 8 below the circle's
        // centre.
        hand_->setPosition(engine::Vec2(0.0f, -0.08f * hand_->getContentSize().height));
        addChild(hand_);
    }
    return true;
}
