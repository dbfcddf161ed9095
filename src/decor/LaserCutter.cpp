/*
 * Runs queued cuts one at a time as a chain of timed moves. queueCut starts nextCut when idle;
 * nextCut sends the head to the cut's start, then across with the beam on, and its arrival calls
 * nextCut again until cuts or pizza run out. busy_ guards that chain, so a cut queued meanwhile
 * only joins the queue.
 */
#include "decor/LaserCutter.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/SheetHolds.h"

namespace laser_cutter_detail {
constexpr float kPi = 3.14159265f;
constexpr float kDegreesPerRadian = 57.29578f;
// The laser passes a little outside the pizza's cut line: 0.6 of the cut shadow's width from the centre.
constexpr float kRadiusOfShadow = 0.6f;
constexpr const char* kShadowFrame = "Cutting_shadow";
}  // namespace laser_cutter_detail

LaserCutter* LaserCutter::create(float width, float height, float scale) {
    return engine::autoreleaseIfInit(new LaserCutter(),
                                     [&](LaserCutter* cutter) { return cutter->init(width, height, scale); });
}

LaserCutter::~LaserCutter() {
    // The flag is set only after init has loaded the sheet, so a cutter that failed earlier gives
    // back nothing. Asking for the existing instance avoids creating SheetHolds just to unload.
    if (!sheetHeld_) return;
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(kSheet);
}

bool LaserCutter::init(float width, float height, float scale) {
    if (!engine::Node::init()) return false;
    SheetHolds::getInstance()->load(kSheet);
    sheetHeld_ = true;
    width_ = width;
    height_ = height;
    rest_ = engine::Vec2(width, height);
    scale_ = scale;
    setName("laserCutter");

    bar_ = engine::Sprite::createWithSpriteFrameName("lasercutter/cuttingtable_Bar");
    // An empty sprite stands in for a missing picture, so bar_ is never null and the moves need no
    // checks.
    if (!bar_) bar_ = engine::Sprite::create();
    bar_->setName("laserBar");
    bar_->setScale(scale);
    bar_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    addChild(bar_);

    head_ = engine::Node::create();
    head_->setName("laserHead");
    head_->setScale(scale);
    addChild(head_);
    laser_ = engine::Sprite::createWithSpriteFrameName("lasercutter/cuttingtable_laser");
    if (!laser_) laser_ = engine::Sprite::create();
    laser_->setName("laserBeam");
    laser_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    laser_->setVisible(false);
    head_->addChild(laser_);
    engine::Sprite* headSprite = engine::Sprite::createWithSpriteFrameName("lasercutter/cuttingtable_head");
    if (!headSprite) headSprite = engine::Sprite::create();
    headSprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    head_->addChild(headSprite);
    moveHead(rest_, 0.0f, nullptr);
    return true;
}

void LaserCutter::queueCut(float angle) {
    // Without a pizza the angle stays queued and the head goes home. Setting a pizza later does
    // not start the work; the next queueCut does, beginning with the oldest angle.
    queue_.push_back(angle);
    if (busy_) return;
    busy_ = true;
    nextCut();
}

float LaserCutter::cutRadius() const {
    namespace d = laser_cutter_detail;
    engine::SpriteFrame* shadow = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(d::kShadowFrame);
    // Without the kitchen's shadow frame the laser keeps to the working area's own circle.
    const float shadowWidth = shadow ? shadow->getOriginalSize().width : std::min(width_, height_) / scale_;
    // A shadow 200 wide has a radius of 100, and the laser's circle gets 120 at scale 1. In the
    // fallback the scale cancels out: an area of 300 by 400 gives 180 at any scale.
    return d::kRadiusOfShadow * shadowWidth * scale_;
}

engine::Vec2 LaserCutter::cutStart(float angle) const {
    const engine::Vec2 centre(width_ / 2, height_ / 2);
    // In an area of 400 by 300 with radius 120, angle 0 starts at (320, 150), and cutEnd, half a
    // turn on, lies at (80, 150).
    return centre + engine::Vec2(std::cos(angle), std::sin(angle)) * cutRadius();
}

engine::Vec2 LaserCutter::cutEnd(float angle) const { return cutStart(angle + laser_cutter_detail::kPi); }

void LaserCutter::moveHead(const engine::Vec2& target, float duration, const std::function<void()>& done) {
    // The bar stays at mid-width and follows only the head's height; equal durations keep the two
    // level.
    const engine::Vec2 barAt(width_ / 2, target.y);
    if (duration == 0.0f) {
        head_->setPosition(target);
        bar_->setPosition(barAt);
        if (done) done();
        return;
    }
    head_->runAction(engine::Sequence::create(engine::MoveTo::create(duration, target),
                                              engine::CallFunc::create(done ? done : [] {})));
    bar_->runAction(engine::MoveTo::create(duration, barAt));
}

void LaserCutter::nextCut() {
    namespace d = laser_cutter_detail;
    laser_->setVisible(false);
    // busy_ is already false during the trip home, so a new cut can arrive then. Stopping the old
    // moves keeps them from pulling against the new ones.
    head_->stopAllActions();
    bar_->stopAllActions();
    if (queue_.empty() || !currentZuzuz_) {
        busy_ = false;
        moveHead(rest_, kHomeSeconds, nullptr);
        return;
    }
    const float angle = queue_.front();
    // The angle leaves the queue when its pass begins, so queuedCuts does not count the running
    // cut.
    queue_.pop_front();
    // The head is this cutter's child: its moves (and these calls) end with the cutter.
    moveHead(cutStart(angle), kToStartSeconds, [this, angle] {
        // A pizza lifted on the way to the start leaves the pass to cut the air.
        laser_->setVisible(true);
        // The painter takes degrees: an angle of 1.5708 becomes 90.
        if (currentZuzuz_ && painter_) painter_(currentZuzuz_, angle * d::kDegreesPerRadian, kBurnSeconds);
        moveHead(cutEnd(angle), kAcrossSeconds, [this] { nextCut(); });
    });
}
