/*
 * Simulates a toy that is pushed over by hand and then rocks itself to rest. While it is held,
 * update() increases the lean frame by frame; on release, control passes to chained actions in
 * which swingFrom() calls itself with a smaller angle until the toy settles. Two flags keep these
 * phases apart: pressing_ lets update() move the toy, and wobbling_ refuses new presses until the
 * last swing has ended. The lean angle, in degrees and negative to the left, is the shared state
 * from which rotation, height and shadow are worked out.
 */
#include "decor/HoppyRolyPoly.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"

namespace {
// Seconds one leg from 100 degrees to upright would take; swingFrom() scales it by the square root
// of the angle.
constexpr float kSwingTime = 0.6f;
// Degrees per second at the start of a lean, before the slowdown in update().
constexpr float kLeanSpeed = 80.0f;
constexpr float kShadowTravel = 0.65f;
constexpr float kRadiusShare = 0.29f;
float radians(float degrees) { return degrees * 3.14159265f / 180.0f; }
}  // namespace

HoppyRolyPoly* HoppyRolyPoly::create(std::function<void()> onPress) {
    return engine::autoreleaseIfInit(new HoppyRolyPoly(),
                                     [&](HoppyRolyPoly* toy) { return toy->initToy(std::move(onPress)); });
}

// Rises in a straight line from 0 at 5 degrees to 0.75 at the full lean of 45; 25 degrees gives
// 0.375. The angle is signed, so a swing that starts on the left gives 0.
float HoppyRolyPoly::clickVolumeFor(float angle) {
    return angle > kClickAbove ? (angle - kClickAbove) * 0.75f / 40.0f : 0.0f;
}

bool HoppyRolyPoly::initToy(std::function<void()> onPress) {
    engine::SpriteFrame* frame = decor_item::frameNamed("sprites/hoppy_roly_poly_frame");
    engine::SpriteFrame* toy = decor_item::frameNamed("sprites/hoppy_roly_poly");
    engine::SpriteFrame* shadow = decor_item::frameNamed("sprites/hoppy_roly_poly_shadow");
    if (!frame || !toy || !shadow || !initWithSpriteFrame(frame)) return false;
    decor_item::cascade(this);
    onPress_ = std::move(onPress);
    const float width = getContentSize().width;
    toy_ = engine::Sprite::createWithSpriteFrame(toy);
    // Anchored at the middle of its bottom edge, so the toy turns about its foot. The x of width /
    // 2 set here is the one the swings keep as `half`.
    toy_->setAnchorPoint(engine::Vec2(0.5f, 0));
    toy_->setPosition(engine::Vec2(width / 2, 0));
    addChild(toy_, 2);
    shadow_ = engine::Sprite::createWithSpriteFrame(shadow);
    shadow_->setPosition(engine::Vec2(width / 2, shadow_->getContentSize().height * 0.2f));
    addChild(shadow_, 1);
    // The radius used for both the lift and the shadow's travel, taken from the toy's height so
    // they scale with the picture.
    radius_ = toy_->getContentSize().height * kRadiusShare;
    decor_item::listenForTouches(
        this, true,
        [this](engine::Touch* touch) {
            if (wobbling_) return false;
            const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
            // The toy is a child of this sprite, so its box and the converted touch are in the
            // same space. The box follows the current rotation. A touch exactly on the middle line
            // counts as left.
            const engine::Rect box = toy_->getBoundingBox();
            if (!box.containsPoint(at)) return false;
            return press(at.x <= box.getMidX());
        },
        nullptr, [this](engine::Touch*) { release(); });
    scheduleUpdate();
    return true;
}

// Only records the side and raises the flag; the leaning itself happens in update().
bool HoppyRolyPoly::press(bool leftSide) {
    if (wobbling_) return false;
    leftSide_ = leftSide;
    pressing_ = true;
    if (onPress_) onPress_();
    return true;
}

// Raises wobbling_ before the first swing starts, so no press can get in between. A release before
// any update swings from 0, which takes no time and settles at once.
void HoppyRolyPoly::release() {
    if (!pressing_) return;
    wobbling_ = true;
    pressing_ = false;
    swingFrom(angle_);
}

void HoppyRolyPoly::update(float dt) {
    if (!pressing_) return;
    // A lean to the right slows as it nears the limit: 80 degrees per second upright, about 53 at
    // 25 degrees, and 0 at 45. The max() keeps a rounding error from giving sqrt() a negative
    // value.
    const float step = std::sqrt(std::max(0.0f, (kMaxLean - angle_) / kMaxLean)) * dt * kLeanSpeed;
    angle_ = leftSide_ ? std::max(-kMaxLean, angle_ - step) : std::min(kMaxLean, angle_ + step);
    toy_->setRotation(angle_);
    // Lifts the foot as the toy tilts, as a round base would: with a radius of 100, a lean of 45
    // degrees raises it by about 29.
    toy_->setPositionY((1 - std::cos(radians(angle_))) * radius_);
    placeShadow();
}

void HoppyRolyPoly::placeShadow() {
    shadow_->setPositionX(radians(angle_) * radius_ * kShadowTravel + getContentSize().width / 2);
}

// One swing in two legs: speeding up from `a` to upright, then slowing down to `b` on the other
// side. From 45 degrees the legs take about 0.40 and 0.32 s and end at -29.25. The next swing
// starts from there with a first leg of 0.32 s, so the pace is continuous. A full lean takes 15
// swings to fall to 0.1 degrees or below.
void HoppyRolyPoly::swingFrom(float a) {
    const float half = getContentSize().width / 2;
    const float t1 = kSwingTime * std::sqrt(std::fabs(a) / 100.0f);
    const float b = nextSwingAngle(a);
    const float t2 = kSwingTime * std::sqrt(std::fabs(b) / 100.0f);
    toy_->runAction(engine::Sequence::create(
        engine::EaseQuadraticActionIn::create(
            engine::Spawn::create(engine::RotateTo::create(t1, 0), engine::MoveTo::create(t1, engine::Vec2(half, 0)))),
        engine::CallFunc::create([a] {
            if (const float volume = clickVolumeFor(a); volume > 0)
                AudioManager::getInstance()->playEffectWithVolume("Audio/plant_harvest", volume);
        }),
        engine::EaseQuadraticActionOut::create(engine::Spawn::create(
            engine::RotateTo::create(t2, b),
            engine::MoveTo::create(t2, engine::Vec2(half, (1 - std::cos(radians(b))) * radius_)))),
        engine::CallFunc::create([this, b] {
            // angle_ changes only here during a wobble, so getAngle() gives the angle the running
            // swing started from.
            angle_ = b;
            if (std::fabs(b) > kSettled) {
                swingFrom(b);
                return;
            }
            // The leftover tilt is cleared by hand, and wobbling_ is dropped last, so the next
            // press starts from exactly upright.
            angle_ = 0;
            toy_->setRotation(0);
            toy_->setPositionY(0);
            placeShadow();
            wobbling_ = false;
        })));
    // MoveTo needs both coordinates, so the present height is passed back unchanged.
    const float shadowY = shadow_->getPositionY();
    shadow_->runAction(engine::Sequence::create(
        engine::EaseQuadraticActionIn::create(engine::MoveTo::create(t1, engine::Vec2(half, shadowY))),
        engine::EaseQuadraticActionOut::create(
            engine::MoveTo::create(t2, engine::Vec2(half - radians(a) * radius_ * kShadowTravel, shadowY)))));
}
