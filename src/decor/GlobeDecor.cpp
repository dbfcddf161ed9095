/*
 * Spins a globe by swapping the overlay picture over a fixed stand. Dragging sets speed_, letting
 * go leaves it as it was, and update wears it down and turns angle_ into an overlay number.
 */
#include "decor/GlobeDecor.h"

#include <algorithm>
#include <cmath>

#include "core/GeneralUtils.h"
#include "decor/DecorItemFrames.h"
#include "engine/events/Touch.h"

namespace {
constexpr const char* kBase = "sprites/Globe/base";
constexpr int kOverlayTurns = 13;
}  // namespace

GlobeDecor* GlobeDecor::create() {
    return engine::autoreleaseIfInit(new GlobeDecor(), [](GlobeDecor* globe) { return globe->initGlobe(); });
}

bool GlobeDecor::initGlobe() {
    engine::SpriteFrame* base = decor_item::frameNamed(kBase);
    engine::SpriteFrame* overlay = decor_item::frameNamed("sprites/Globe/clear_1");
    if (!base || !overlay || !engine::Sprite::init()) return false;
    decor_item::cascade(this);
    angle_ = float(randomInt(360));
    engine::Sprite* stand = engine::Sprite::createWithSpriteFrame(base);
    stand->setAnchorPoint(engine::Vec2(0, 0));
    addChild(stand);
    setContentSize(stand->getContentSize());
    overlay_ = engine::Sprite::createWithSpriteFrame(overlay);
    overlay_->setAnchorPoint(engine::Vec2(0, 0));
    addChild(overlay_);
    decor_item::listenForTouches(
        this, false,
        [this](engine::Touch* touch) {
            if (!decor_item::touchOnFrame(this, kBase, touch)) return false;
            dragging_ = true;
            lastX_ = convertToNodeSpace(touch->getLocation()).x;
            return true;
        },
        [this](engine::Touch* touch) {
            if (!dragging_) return;
            const float x = convertToNodeSpace(touch->getLocation()).x;
            // The sign is turned round: a drag 30 units to the right gives -30. Holding still
            // sends no new speed, so friction keeps acting during a drag.
            speed_ = std::clamp(-(x - lastX_), -kMaxSpeed, kMaxSpeed);
            lastX_ = x;
        },
        [this](engine::Touch*) { dragging_ = false; });
    scheduleUpdate();
    return true;
}

float GlobeDecor::wrapAngle(float angle) {
    // -28.8 becomes 332 and 400.7 becomes 40; -0.5 truncates to 0 and gives 360, so both 0 and 360
    // are possible results.
    if (angle < 0) return float(std::fmod(std::trunc(angle), 360.0)) + 360.0f;
    if (angle > 360) return float(std::fmod(std::trunc(angle), 360.0));
    return angle;
}

// For 71.2 the product is about -2.57, cut to -2, which gives 3; 0 gives 1 and 360 gives 14.
int GlobeDecor::overlayNumberFor(float angle) { return 1 - int(std::trunc(angle / -360.0f * kOverlayTurns)); }

void GlobeDecor::update(float /*dt*/) {
    // Friction counts updates, not time: from 80 the speed drops to 1 or below after 108 updates,
    // and the picture then stands still.
    speed_ *= kFriction;
    if (std::fabs(speed_) <= 1) return;
    angle_ = wrapAngle(angle_ + speed_);
    if (engine::SpriteFrame* frame =
            decor_item::frameNamed("sprites/Globe/clear_" + std::to_string(overlayNumberFor(angle_))))
        overlay_->setSpriteFrame(frame);
}
