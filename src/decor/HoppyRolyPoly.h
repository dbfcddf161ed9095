#pragma once
// The roly-poly toy on the counter: pressed on one side it leans over (up to 45 degrees), let go it swings
// back past upright, each swing 0.65 of the last, and clicks on the swings that start far enough over. Built
// by the shop view's decoration factory with an optional press callback; keeps no state.
#include <functional>

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

class HoppyRolyPoly : public engine::Sprite {
public:
    static HoppyRolyPoly* create(std::function<void()> onPress = nullptr);
    void update(float dt) override;

    // The swing that follows one from `angle` (degrees): the other side, 0.65 as far.
    static float nextSwingAngle(float angle) { return -kSwingDamping * angle; }
    // The click's volume for a swing from `angle`; 0 for a swing that does not click (5 degrees or less).
    static float clickVolumeFor(float angle);

    // Presses the toy as a touch on that side would, and lets it go.
    bool press(bool leftSide);
    void release();

    float getAngle() const { return angle_; }
    bool isWobbling() const { return wobbling_; }
    engine::Sprite* getToy() const { return toy_; }
    engine::Sprite* getShadow() const { return shadow_; }

    static constexpr float kMaxLean = 45.0f;
    static constexpr float kSwingDamping = 0.65f;
    static constexpr float kSettled = 0.1f;
    static constexpr float kClickAbove = 5.0f;

protected:
    HoppyRolyPoly() = default;
    bool initToy(std::function<void()> onPress);

private:
    void swingFrom(float a);
    void placeShadow();

    engine::Sprite* toy_ = nullptr;
    engine::Sprite* shadow_ = nullptr;
    std::function<void()> onPress_;
    bool pressing_ = false;
    bool wobbling_ = false;
    bool leftSide_ = false;
    float radius_ = 1.0f;
    float angle_ = 0;
};
