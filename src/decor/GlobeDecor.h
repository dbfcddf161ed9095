#pragma once
// The antique globe: a flick sends it spinning, and it slows down on its own. The overlay shows one of
// fourteen turns of the map for the angle. Built by the shop view's decoration factory; keeps no state.
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

class GlobeDecor : public engine::Sprite {
public:
    static GlobeDecor* create();
    void update(float dt) override;

    // Brings an angle past a full turn back into 0..360 (its whole degrees).
    static float wrapAngle(float angle);
    // The overlay's number, 1 to 14, for an angle of 0..360.
    static int overlayNumberFor(float angle);

    float getAngle() const { return angle_; }
    float getSpeed() const { return speed_; }
    void setSpin(float angle, float speed) { angle_ = angle, speed_ = speed; }
    engine::Sprite* getOverlay() const { return overlay_; }

    static constexpr float kMaxSpeed = 80.0f;
    static constexpr float kFriction = 0.96f;

protected:
    GlobeDecor() = default;
    bool initGlobe();

private:
    engine::Sprite* overlay_ = nullptr;
    float angle_ = 0;
    float speed_ = 0;
    bool dragging_ = false;
    float lastX_ = 0;
};
