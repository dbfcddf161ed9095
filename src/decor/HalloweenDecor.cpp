/*
 * Builds two animated sprites, a lamp that a touch switches between lit and dark and a cat whose
 * pupils track a moving ghost. The lamp is driven by timed actions: a touch flips its flag, drops
 * whatever was running and queues a short chain of picture changes, which for lighting ends by
 * starting an endless flame loop. The cat mixes two mechanisms. An action moves the ghost along a
 * random curve and its last step calls wander() again, while the per-frame update() reads the
 * ghost's position and places both pupils from it. The pupils, the eye centres and the ghost share
 * the cat's own coordinate space, so no conversion is needed between them.
 */
#include "decor/HalloweenDecor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"
#include "engine/actions/CardinalSplineActions.h"
#include "engine/events/Touch.h"

namespace halloween_decor_detail {

constexpr float kLampStep = 0.1f;
constexpr const char* kLampBase = "sprites/oil_lamps";

// Pads the number to two digits, so 2 gives "sprites/oil_lamps02". That is 19 characters plus the
// terminator, well inside the 40-byte buffer; a longer base name would be cut short by snprintf,
// not overrun it.
std::string lampFrame(int number) {
    char name[40];
    std::snprintf(name, sizeof name, "%s%02d", kLampBase, number);
    return name;
}

// The frame is looked up when the action runs, not when it is created. If it is missing then, the
// lamp keeps its present picture and the chain goes on.
engine::CallFunc* showLampFrame(engine::Sprite* lamp, int number) {
    return engine::CallFunc::create([lamp, number] {
        if (engine::SpriteFrame* frame = decor_item::frameNamed(lampFrame(number))) lamp->setSpriteFrame(frame);
    });
}

// The cat's pictures; the cat is not made without every one of them.
constexpr const char* kCatEyes = "sprites/scaredy_cat/scaredy_cat_eyes";
constexpr const char* kCatRightEye = "sprites/scaredy_cat/right_eye";
constexpr const char* kCatLeftEye = "sprites/scaredy_cat/left_eye";
constexpr const char* kCatBase = "sprites/scaredy_cat/scaredy_cat_base";
constexpr const char* kCatGhost = "sprites/scaredy_cat/cat_ghost";

// The null test comes first, so a failed lookup can be passed in directly.
bool hasSize(const engine::SpriteFrame* frame) {
    return frame && frame->getOriginalSize().width > 0 && frame->getOriginalSize().height > 0;
}

}  // namespace halloween_decor_detail

namespace hd = halloween_decor_detail;

// ---- oil lamp ---------------------------------------------------------------------------------------------------

OilLamp* OilLamp::create(std::function<void()> onTap) {
    return engine::autoreleaseIfInit(new OilLamp(), [&](OilLamp* lamp) { return lamp->initWithCallback(onTap); });
}

// Fails when frame 01 is missing; the other lamp frames are not checked here. The lamp is already
// lighting up when this returns.
bool OilLamp::initWithCallback(std::function<void()> onTap) {
    engine::SpriteFrame* first = decor_item::frameNamed(hd::lampFrame(1));
    if (!first || !initWithSpriteFrame(first)) return false;
    decor_item::listenForTouches(this, true, [this, onTap](engine::Touch* touch) {
        const engine::Node* parent = getParent();
        // getBoundingBox() is in the parent's coordinates, so the touch is converted to the
        // parent's space, not the lamp's. A lamp that has no parent cannot be hit.
        if (!parent || !getBoundingBox().containsPoint(parent->convertToNodeSpace(touch->getLocation()))) return false;
        // The callback runs before the switch, so isLit() still gives the old state inside it.
        if (onTap) onTap();
        if (lit_) putOut();
        else lightUp();
        AudioManager::getInstance()->playEffect("Audio/Button Forward");
        return true;
    });
    lightUp();
    return true;
}

// Sets the flag at once, not when the run ends, so a click halfway through turns the lamp the
// other way. Frames 02, 03 and 04 appear at 0.1, 0.2 and 0.3 s, and the flame starts at 0.4 s.
// Until the first change the lamp keeps the picture it had.
void OilLamp::lightUp() {
    lit_ = true;
    stopAllActions();
    // An endless repeat cannot be a step of a sequence, so the last step starts it as an action of
    // its own. It still belongs to the lamp, so stopAllActions() in putOut() ends it.
    auto* flame = engine::CallFunc::create([this] {
        if (engine::ActionInterval* frames =
                decor_item::playFrames(decor_item::numberedRange(hd::kLampBase, 5, 7), hd::kLampStep))
            runAction(engine::RepeatForever::create(frames));
    });
    runAction(engine::Sequence::create(engine::DelayTime::create(hd::kLampStep), hd::showLampFrame(this, 2),
                                       engine::DelayTime::create(hd::kLampStep), hd::showLampFrame(this, 3),
                                       engine::DelayTime::create(hd::kLampStep), hd::showLampFrame(this, 4),
                                       engine::DelayTime::create(hd::kLampStep), flame, nullptr));
}

// Stopping first matters: the endless flame loop would otherwise keep overwriting these pictures.
// The frames then go 04, 03, 02, 01, with the dark lamp showing after 0.4 s.
void OilLamp::putOut() {
    lit_ = false;
    stopAllActions();
    runAction(engine::Sequence::create(engine::DelayTime::create(hd::kLampStep), hd::showLampFrame(this, 4),
                                       engine::DelayTime::create(hd::kLampStep), hd::showLampFrame(this, 3),
                                       engine::DelayTime::create(hd::kLampStep), hd::showLampFrame(this, 2),
                                       engine::DelayTime::create(hd::kLampStep), hd::showLampFrame(this, 1), nullptr));
}

// ---- scaredy cat ------------------------------------------------------------------------------------------------

ScaredyCat* ScaredyCat::create(std::function<void()> /*onTap*/) {
    return engine::autoreleaseIfInit(new ScaredyCat(), [](ScaredyCat* cat) { return cat->initCat(); });
}

// Looks up the five pictures before building anything, so a failure leaves no half-made cat. The
// sprite itself is the eyes picture; the rest are its children, placed by shares of its size so
// that they fit at any resolution.
bool ScaredyCat::initCat() {
    engine::SpriteFrame* eyes = decor_item::frameNamed(hd::kCatEyes);
    engine::SpriteFrame* right = decor_item::frameNamed(hd::kCatRightEye);
    engine::SpriteFrame* left = decor_item::frameNamed(hd::kCatLeftEye);
    engine::SpriteFrame* body = decor_item::frameNamed(hd::kCatBase);
    engine::SpriteFrame* ghost = decor_item::frameNamed(hd::kCatGhost);
    // A damaged sheet (a picture missing or without size) gives no cat: its ghost's pace and wander range
    // come from these sizes.
    for (const engine::SpriteFrame* frame : {eyes, right, left, body, ghost})
        if (!hd::hasSize(frame)) return false;
    if (!initWithSpriteFrame(eyes)) return false;
    decor_item::cascade(this);
    rightEye_ = engine::Sprite::createWithSpriteFrame(right);
    leftEye_ = engine::Sprite::createWithSpriteFrame(left);
    engine::Sprite* front = engine::Sprite::createWithSpriteFrame(body);
    front->setAnchorPoint(engine::Vec2::ZERO);
    ghost_ = engine::Sprite::createWithSpriteFrame(ghost);
    ghost_->setName("cat_ghost");
    // These children have the same z-order, so the order of adding is the drawing order: pupils
    // over the eyes, the body over the pupils, the ghost on top. Adding the body earlier would let
    // the pupils slide over it.
    addChild(rightEye_);
    addChild(leftEye_);
    addChild(front);
    addChild(ghost_);

    const engine::Size size = getContentSize();
    // How far a pupil may move from its rest, about 4.7% of the width: 9.4 for a cat 200 wide.
    eyeRadius_ = 0.7f * 0.0670391f * size.width;
    rightEyeCentre_ = engine::Vec2(0.396648f * size.width, 0.363704f * size.height);
    leftEyeCentre_ = engine::Vec2(0.2f * size.width, 0.358476f * size.height);
    ghostHome_ = engine::Vec2(0.5f * size.width, 0.7f * size.height);
    // A width of 170 gives 100. The size check above keeps this above zero, which matters because
    // wander() divides by it.
    ghostSpeed_ = size.width / 1.7f;
    rightEye_->setPosition(rightEyeCentre_);
    leftEye_->setPosition(leftEyeCentre_);
    ghost_->setPosition(ghostHome_);
    scheduleUpdate();
    // Must come after the ghost is placed and its speed set, since wander() reads both.
    wander();
    return true;
}

// Moves the pupil along the line from the eye's centre to the ghost. The offset grows with the
// square of the distance until it reaches the radius. With the ghost at (3, 4) from the centre and
// a radius of 10, the squared distance is 25, the offset 3.125, and the pupil moves by (1.875,
// 2.5). At a distance of 100 the offset is held at 10.
engine::Vec2 ScaredyCat::pupilPosition(const engine::Vec2& centre, const engine::Vec2& ghost, float radius) {
    const engine::Vec2 d = ghost - centre;
    const float squared = d.x * d.x + d.y * d.y;
    // A ghost right on the eye leaves the pupil at rest.
    if (squared <= 0) return centre;
    const float offset = std::min(0.125f * squared, radius);
    // Dividing by the distance turns d into a unit direction; the early return above keeps that
    // divisor from being zero.
    return centre + d * (offset / std::sqrt(squared));
}

// Works from the ghost's current position alone, so the frame time is not needed and a skipped
// frame leaves no error behind.
void ScaredyCat::update(float /*dt*/) {
    if (!rightEye_ || !leftEye_ || !ghost_) return;
    const engine::Vec2 ghost = ghost_->getPosition();
    rightEye_->setPosition(pupilPosition(rightEyeCentre_, ghost, eyeRadius_));
    leftEye_->setPosition(pupilPosition(leftEyeCentre_, ghost, eyeRadius_));
}

// Sends the ghost along one smooth curve through five random points, then calls itself from the
// sequence's last step. The curve's first point is where the ghost is now, so one leg joins the
// next without a jump.
void ScaredyCat::wander() {
    const engine::Size size = getContentSize();
    const float ghostWidth = ghost_->getContentSize().width;
    const engine::Vec2 from = ghost_->getPosition();
    std::vector<engine::Vec2> points{from};
    // The floor of 1 is applied before the cast because converting a negative float to an unsigned
    // type is undefined, and it keeps the range passed to randomInt() above zero. A cat 200 wide
    // with a ghost 40 wide gives a range of 190, counted from x = 10.
    const uint32_t acrossRange = uint32_t(std::max(1.0f, std::floor(size.width - 0.25f * ghostWidth)));
    const uint32_t upRange = uint32_t(std::max(1.0f, std::floor(0.5f * size.height)));
    float duration = 0;
    for (int i = 0; i < 5; ++i) {
        const engine::Vec2 next(0.25f * ghostWidth + float(randomInt(acrossRange)),
                                0.65f * size.height + float(randomInt(upRange)));
        points.push_back(next);
        duration += std::sqrt(std::max(0.0f, from.x * next.x + from.y * next.y)) / ghostSpeed_;
    }
    // A leg always takes a moment, so the ghost never restarts its wander within one frame.
    duration = std::max(duration, 0.1f);
    ghost_->runAction(
        engine::Sequence::create(engine::CardinalSplineTo::create(duration, engine::PointArray::create(points), 0),
                                 engine::CallFunc::create([this] { wander(); }), nullptr));
}
