#pragma once
// A particle emitter: confetti over the receipt, hearts over a pleased customer, snow on the snowman,
// the golden sparkle of the gold decorations. The system emits `emissionRate` particles a second (never
// more alive than `totalParticles`) for `duration` seconds (DURATION_INFINITY: until stopped), each living
// `life` +/- `lifeVar` seconds. Particles fly in one of two modes: GRAVITY (a start speed and angle, then
// gravity plus radial and tangential acceleration) or RADIUS (circling the emitter while the radius goes
// from start to end). Colour, size and spin go from their start to their end values over a particle's
// life; every start and end value has a variance (value +/- variance, uniformly).
//
// Position types: FREE particles stay where they were emitted in the world when the emitter moves;
// RELATIVE ones stay put in the parent (they follow the parent, not the emitter); GROUPED ones move with
// the emitter. Systems are usually read from a particle plist (ParticleSystemQuad::create("Golden.plist")),
// then tuned with the setters. A finished system stays in the tree unless setAutoRemoveOnFinish(true),
// which removes it once its last particle dies. Each system draws its randomness from its own generator;
// setRandomSeed makes a run repeatable. This class simulates; ParticleSystemQuad draws.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem : public Node {
public:
    enum class Mode { GRAVITY, RADIUS };
    enum class PositionType { FREE, RELATIVE, GROUPED };
    static constexpr float DURATION_INFINITY = -1.0f;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1.0f;

    // A system read from a particle plist; a missing or unreadable file gives an empty, inactive system
    // (logged once) so the scene carries on without the effect.
    virtual bool initWithFile(const std::string& plistFile);
    // The plist's top dictionary; `directory` is where its texture file is looked for first.
    virtual bool initWithDictionary(const ValueMap& dictionary, const std::string& directory);
    // An active gravity-mode system with room for `numberOfParticles`, emitting nothing until given a rate,
    // drawing soft round dots until given a texture.
    virtual bool initWithTotalParticles(int numberOfParticles);

    // --- running ---------------------------------------------------------------------------------------
    // Stops emitting; the particles alive finish their lives.
    void stopSystem();
    // Starts again from the beginning, dropping the particles alive.
    void resetSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return int(particles_.size()) >= totalParticles_; }
    int getParticleCount() const { return int(particles_.size()); }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    void setRandomSeed(uint32_t seed) { random_.seed(seed); }

    // --- the emitter -----------------------------------------------------------------------------------
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    // Where particles start, in the system's space (added to the node's position).
    const Vec2& getSourcePosition() const { return sourcePosition_; }
    void setSourcePosition(const Vec2& position) { sourcePosition_ = position; }
    // Half the size of the box particles start in, around the source position.
    const Vec2& getPosVar() const { return posVar_; }
    void setPosVar(const Vec2& variance) { posVar_ = variance; }
    float getLife() const { return life_; }
    void setLife(float seconds) { life_ = seconds; }
    float getLifeVar() const { return lifeVar_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    // Direction of emission in degrees (0 = right, counter-clockwise).
    float getAngle() const { return angle_; }
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    // Particles per second.
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    int getTotalParticles() const { return totalParticles_; }
    virtual void setTotalParticles(int total);
    PositionType getPositionType() const { return positionType_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    Mode getEmitterMode() const { return mode_; }
    void setEmitterMode(Mode mode) { mode_ = mode; }

    // Sizes in points; an end size of START_SIZE_EQUAL_TO_END_SIZE keeps the start size.
    float getStartSize() const { return startSize_; }
    void setStartSize(float size) { startSize_ = size; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setStartSizeVar(float variance) { startSizeVar_ = variance; }
    float getEndSize() const { return endSize_; }
    void setEndSize(float size) { endSize_ = size; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setEndSizeVar(float variance) { endSizeVar_ = variance; }
    // Colours with straight alpha, 0..1.
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColor(const Color4F& color) { startColor_ = color; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setStartColorVar(const Color4F& variance) { startColorVar_ = variance; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColor(const Color4F& color) { endColor_ = color; }
    const Color4F& getEndColorVar() const { return endColorVar_; }
    void setEndColorVar(const Color4F& variance) { endColorVar_ = variance; }
    // Spin in degrees, clockwise.
    float getStartSpin() const { return startSpin_; }
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    float getStartSpinVar() const { return startSpinVar_; }
    void setStartSpinVar(float degrees) { startSpinVar_ = degrees; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    float getEndSpinVar() const { return endSpinVar_; }
    void setEndSpinVar(float degrees) { endSpinVar_ = degrees; }

    // --- gravity mode ----------------------------------------------------------------------------------
    const Vec2& getGravity() const { return gravity_; }
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }
    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeedVar() const { return speedVar_; }
    void setSpeedVar(float variance) { speedVar_ = variance; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccel(float accel) { tangentialAccel_ = accel; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }
    void setTangentialAccelVar(float variance) { tangentialAccelVar_ = variance; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccel(float accel) { radialAccel_ = accel; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setRadialAccelVar(float variance) { radialAccelVar_ = variance; }
    // Turns each particle to face the way it flies.
    bool getRotationIsDir() const { return rotationIsDir_; }
    void setRotationIsDir(bool follow) { rotationIsDir_ = follow; }

    // --- radius mode -----------------------------------------------------------------------------------
    float getStartRadius() const { return startRadius_; }
    void setStartRadius(float radius) { startRadius_ = radius; }
    float getStartRadiusVar() const { return startRadiusVar_; }
    void setStartRadiusVar(float variance) { startRadiusVar_ = variance; }
    // START_RADIUS_EQUAL_TO_END_RADIUS keeps the start radius.
    float getEndRadius() const { return endRadius_; }
    void setEndRadius(float radius) { endRadius_ = radius; }
    float getEndRadiusVar() const { return endRadiusVar_; }
    void setEndRadiusVar(float variance) { endRadiusVar_ = variance; }
    // Degrees a second round the emitter.
    float getRotatePerSecond() const { return rotatePerSecond_; }
    void setRotatePerSecond(float degrees) { rotatePerSecond_ = degrees; }
    float getRotatePerSecondVar() const { return rotatePerSecondVar_; }
    void setRotatePerSecondVar(float degrees) { rotatePerSecondVar_ = degrees; }

    // --- look ------------------------------------------------------------------------------------------
    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture);
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendFunc(const BlendFunc& blendFunc);
    // True when vertex colours are premultiplied (blend functions whose source factor is ONE).
    bool isOpacityModifyRGB() const { return opacityModifyRGB_; }

    // Emits and moves particles by one frame.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

protected:
    ParticleSystem();
    template <class T, class... Args>
    friend T* createAndInit(Args&&... args);

    struct Particle {
        Vec2 pos;       // offset from the emitter, in the system's space
        Vec2 startPos;  // FREE: the emitter's origin in the world at birth; RELATIVE: its position in the parent
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // radius mode
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    // Uniform in -1..1.
    float randomMinus1To1();
    void addParticles(int count);
    void initParticle(Particle& particle);
    // Where a particle is drawn, in the system's space.
    Vec2 drawPosition(const Particle& particle) const;
    // A soft round dot: the picture of hand-made systems and of plists whose picture we cannot find.
    static Texture2D* fallbackTexture();

    std::vector<Particle> particles_;
    std::mt19937 random_;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;

    float duration_ = DURATION_INFINITY;
    Vec2 sourcePosition_, posVar_;
    float life_ = 0, lifeVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    float emissionRate_ = 0;
    int totalParticles_ = 0;
    PositionType positionType_ = PositionType::FREE;
    Mode mode_ = Mode::GRAVITY;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = START_SIZE_EQUAL_TO_END_SIZE, endSizeVar_ = 0;
    Color4F startColor_{1, 1, 1, 1}, startColorVar_, endColor_{1, 1, 1, 1}, endColorVar_;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    float yCoordFlipped_ = 1;

    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    bool rotationIsDir_ = false;

    float startRadius_ = 0, startRadiusVar_ = 0;
    float endRadius_ = START_RADIUS_EQUAL_TO_END_RADIUS, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;

    RefPtr<Texture2D> texture_;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    bool opacityModifyRGB_ = true;
};

}  // namespace engine
