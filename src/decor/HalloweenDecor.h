#pragma once
// The shop's two Halloween pieces: the oil lamps (a row of five hangs from the ceiling, each lit and put out
// by a click) and the scaredy cat on the counter, whose eyes follow a little ghost wandering above it. Made by
// the shop view's decoration factory; every build lights the lamps and sets the ghost wandering.
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

// One lamp: frames 01-04 light it, 05-07 are its flame. It lights up as soon as it is made; each click puts
// it out or lights it again from the picture it shows, without waiting for a run to end.
class OilLamp : public engine::Sprite {
public:
    static OilLamp* create(std::function<void()> onTap = nullptr);
    void lightUp();
    void putOut();
    bool isLit() const { return lit_; }

protected:
    OilLamp() = default;
    bool initWithCallback(std::function<void()> onTap);

private:
    bool lit_ = false;
};

// The cat: eyes, two pupils, its body in front and the ghost. The pupils lean towards the ghost as far as
// the eye allows; the ghost drifts from point to point above the cat for as long as the cat is shown. Not
// made (null) when any of its pictures is missing or has no size.
class ScaredyCat : public engine::Sprite {
public:
    static ScaredyCat* create(std::function<void()> onTap = nullptr);
    void update(float dt) override;
    // Where a pupil with its rest at `centre` looks for a ghost at `ghost`, within `radius`.
    static engine::Vec2 pupilPosition(const engine::Vec2& centre, const engine::Vec2& ghost, float radius);
    engine::Sprite* getRightEye() const { return rightEye_; }
    engine::Sprite* getLeftEye() const { return leftEye_; }
    engine::Sprite* getGhost() const { return ghost_; }
    engine::Vec2 getRightEyeCentre() const { return rightEyeCentre_; }

protected:
    ScaredyCat() = default;
    bool initCat();

private:
    void wander();

    engine::Sprite* rightEye_ = nullptr;
    engine::Sprite* leftEye_ = nullptr;
    engine::Sprite* ghost_ = nullptr;
    float eyeRadius_ = 0;
    engine::Vec2 rightEyeCentre_;
    engine::Vec2 leftEyeCentre_;
    engine::Vec2 ghostHome_;
    float ghostSpeed_ = 0;
};
