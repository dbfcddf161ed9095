/*
 * Runs an emitter node whose look comes from a property list or a plain particle count. Set-up
 * fills in base values and variances, and initParticle draws from them once per particle, turning
 * start and end values into rates per second. update then drives each frame: it emits what is due,
 * ages and moves the live particles, and finally may take the node out of its parent. The particle
 * vector, its cap and the active flag are shared by all of these. An init method has to run first,
 * and frames arrive only between onEnter and onExit.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/LookSeeds.h"
#include "engine/render/ArtPlistSheet.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"

namespace engine {

namespace particle_detail {
constexpr float kDegToRad = 0.01745329251994329577f;

// A missing key yields the fallback, so a sparse dictionary loads with zeros unless the caller
// names another default.
float number(const ValueMap& dict, const char* key, float fallback = 0) {
    auto it = dict.find(key);
    return it == dict.end() ? fallback : it->second.asFloat();
}

std::string text(const ValueMap& dict, const char* key) {
    auto it = dict.find(key);
    return it == dict.end() ? std::string() : it->second.asString();
}

// Builds four keys from the prefix: "startColor" reads startColorRed, startColorGreen,
// startColorBlue and startColorAlpha. A missing channel counts as 0.
Color4F color(const ValueMap& dict, const std::string& prefix) {
    return Color4F(number(dict, (prefix + "Red").c_str()), number(dict, (prefix + "Green").c_str()),
                   number(dict, (prefix + "Blue").c_str()), number(dict, (prefix + "Alpha").c_str()));
}

Color4F clampColor(const Color4F& c) {
    return Color4F(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
                   std::clamp(c.a, 0.0f, 1.0f));
}
}  // namespace particle_detail

// The generator is seeded once here; resetSystem does not reseed it, so a second run carries on
// the random sequence instead of repeating the first.
ParticleSystem::ParticleSystem() : random_(look_seeds::next()) {}

// --- set-up ----------------------------------------------------------------------------------------------

bool ParticleSystem::initWithTotalParticles(int numberOfParticles) {
    if (!Node::init()) return false;
    // A negative count becomes 0, which keeps the conversion to size_t in the reserve below from
    // wrapping to a huge number.
    totalParticles_ = std::max(0, numberOfParticles);
    particles_.clear();
    particles_.reserve(size_t(totalParticles_));
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    // Soft dots until the caller gives a picture.
    texture_ = fallbackTexture();
    setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    return true;
}

// Reads and parses the plist, then hands it to initWithDictionary. An unreadable or non-map file
// still returns true, with an inactive system of zero particles, so the caller gets a usable node
// that shows nothing.
bool ParticleSystem::initWithFile(const std::string& plistFile) {
    const std::string xml = FileUtils::getInstance()->getStringFromFile(plistFile);
    Value root;
    if (xml.empty() || !ArtPlistSheet::parsePropertyList(xml, root) || root.getType() != Value::Type::MAP) {
        logOnce("particles.missing:" + plistFile, "ParticleSystem: cannot read \"%s\"; the effect is left out",
                plistFile.c_str());
        if (!initWithTotalParticles(0)) return false;
        // Has to follow initWithTotalParticles, which switches the system on.
        active_ = false;
        return true;
    }
    // Keeps the trailing slash: "fx/fire.plist" gives "fx/", ready for a picture name to be
    // appended. A path without a slash gives an empty directory.
    const size_t slash = plistFile.find_last_of('/');
    const std::string directory = slash == std::string::npos ? std::string() : plistFile.substr(0, slash + 1);
    return initWithDictionary(root.asValueMap(), directory);
}

bool ParticleSystem::initWithDictionary(const ValueMap& dict, const std::string& directory) {
    using particle_detail::number;
    // Runs before any value is read, because it resets the run state and installs the default dot
    // and blend that the dictionary then replaces.
    if (!initWithTotalParticles(int(number(dict, "maxParticles")))) return false;

    angle_ = number(dict, "angle");
    angleVar_ = number(dict, "angleVariance");
    duration_ = number(dict, "duration", DURATION_INFINITY);
    // This local does not hide the blend namespace used below: a name in front of :: is looked up
    // only among namespaces, types and templates.
    BlendFunc blend;
    blend.src = uint32_t(number(dict, "blendFuncSource", float(blend::ONE)));
    blend.dst = uint32_t(number(dict, "blendFuncDestination", float(blend::ONE_MINUS_SRC_ALPHA)));

    startColor_ = particle_detail::color(dict, "startColor");
    startColorVar_ = particle_detail::color(dict, "startColorVariance");
    endColor_ = particle_detail::color(dict, "finishColor");
    endColorVar_ = particle_detail::color(dict, "finishColorVariance");
    startSize_ = number(dict, "startParticleSize");
    startSizeVar_ = number(dict, "startParticleSizeVariance");
    endSize_ = number(dict, "finishParticleSize");
    endSizeVar_ = number(dict, "finishParticleSizeVariance");
    // The designer's emitter position becomes the node's position; scenes usually place it themselves.
    setPosition(number(dict, "sourcePositionx"), number(dict, "sourcePositiony"));
    posVar_ = Vec2(number(dict, "sourcePositionVariancex"), number(dict, "sourcePositionVariancey"));
    startSpin_ = number(dict, "rotationStart");
    startSpinVar_ = number(dict, "rotationStartVariance");
    endSpin_ = number(dict, "rotationEnd");
    endSpinVar_ = number(dict, "rotationEndVariance");
    // Only the sign counts, reduced to a factor of 1 or -1 for vertical motion. Without the key
    // the member keeps the value it had.
    if (dict.count("yCoordFlipped")) yCoordFlipped_ = number(dict, "yCoordFlipped") < 0 ? -1.0f : 1.0f;

    // A value of 1 picks radius mode; anything else, including a missing key, means gravity mode.
    // Both sets of fields are read regardless, and initParticle uses the set that fits the mode.
    mode_ = int(number(dict, "emitterType")) == 1 ? Mode::RADIUS : Mode::GRAVITY;
    gravity_ = Vec2(number(dict, "gravityx"), number(dict, "gravityy"));
    speed_ = number(dict, "speed");
    speedVar_ = number(dict, "speedVariance");
    radialAccel_ = number(dict, "radialAcceleration");
    radialAccelVar_ = number(dict, "radialAccelVariance");
    tangentialAccel_ = number(dict, "tangentialAcceleration");
    tangentialAccelVar_ = number(dict, "tangentialAccelVariance");
    rotationIsDir_ = number(dict, "rotationIsDir") != 0;
    // Particles travel from the maximum radius to the minimum one, so the maximum is the start
    // value.
    startRadius_ = number(dict, "maxRadius");
    startRadiusVar_ = number(dict, "maxRadiusVariance");
    endRadius_ = number(dict, "minRadius");
    endRadiusVar_ = number(dict, "minRadiusVariance");
    rotatePerSecond_ = number(dict, "rotatePerSecond");
    rotatePerSecondVar_ = number(dict, "rotatePerSecondVariance");

    // With 100 particles and a lifespan of 2 the rate below is 50 a second. A lifespan of 0 or
    // less gives a rate of 0, which update checks before dividing by it.
    life_ = number(dict, "particleLifespan");
    lifeVar_ = number(dict, "particleLifespanVariance");
    // The designer gives no rate: the system keeps its full count alive.
    emissionRate_ = life_ > 0 ? float(totalParticles_) / life_ : 0.0f;

    // The picture: beside the plist first, then by its bare name (the art recipes answer for those).
    Texture2D* texture = nullptr;
    const std::string textureName = particle_detail::text(dict, "textureFileName");
    if (!textureName.empty()) {
        FileUtils* files = FileUtils::getInstance();
        TextureCache* cache = TextureCache::getInstance();
        if (!directory.empty() && files->isFileExist(directory + textureName))
            texture = cache->addImage(directory + textureName);
        if (!texture) texture = cache->addImage(textureName);
    }
    if (!texture) {
        if (dict.count("textureImageData"))
            logOnce("particles.embedded:" + textureName,
                    "ParticleSystem: embedded picture data for \"%s\" is not read; using a plain dot",
                    textureName.c_str());
        else
            logOnce("particles.texture:" + textureName, "ParticleSystem: no picture \"%s\"; using a plain dot",
                    textureName.c_str());
        texture = fallbackTexture();
    }
    setTexture(texture);
    // Comes after setTexture, which only reapplies the current blend, still the default at that
    // point.
    setBlendFunc(blend);
    return true;
}

// Draws a 32 by 32 white dot whose alpha fades from the middle, and stores it in the texture cache
// under a fixed key, so later calls find it there instead of drawing again.
Texture2D* ParticleSystem::fallbackTexture() {
    static const char* const kKey = "particle_system_dot";
    TextureCache* cache = TextureCache::getInstance();
    if (Texture2D* texture = cache->getTextureForKey(kKey)) return texture;
    constexpr int kSide = 32;
    Image image(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Maps pixel centres to -1..1. Pixel (15, 15) lies about 0.044 from the middle, so its
            // falloff is about 0.956 and its alpha 233; corners lie beyond distance 1 and clamp to
            // 0.
            float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
            float falloff = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            image.setPixel(x, y, Color4B(255, 255, 255, uint8_t(falloff * falloff * 255.0f + 0.5f)));
        }
    return cache->addImage(image, kKey);
}

void ParticleSystem::setTexture(Texture2D* texture) {
    texture_ = texture;
    setBlendFunc(blendFunc_);
}

void ParticleSystem::setBlendFunc(const BlendFunc& blendFunc) {
    blendFunc_ = blendFunc;
    // Our pictures are premultiplied. A blend that takes the source as it is (ONE) expects premultiplied
    // vertex colours too; one that multiplies by the source alpha itself (the designers' SRC_ALPHA blends)
    // gets straight colours, or the alpha would count twice.
    opacityModifyRGB_ = blendFunc_.src == blend::ONE;
}

// Lowering the cap drops surplus particles at once, so the vector never exceeds the cap and the
// room computed in update cannot go negative.
void ParticleSystem::setTotalParticles(int total) {
    totalParticles_ = std::max(0, total);
    if (int(particles_.size()) > totalParticles_) particles_.resize(size_t(totalParticles_));
}

// --- running ---------------------------------------------------------------------------------------------

void ParticleSystem::stopSystem() {
    // Ends emission only: live particles stay in the vector and play out their remaining time in
    // update.
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

// Starts the run again from time zero and discards live particles at once, unlike stopSystem.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

float ParticleSystem::randomMinus1To1() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random_); }

// Adds up to count particles and quietly stops at the cap.
void ParticleSystem::addParticles(int count) {
    for (int i = 0; i < count && int(particles_.size()) < totalParticles_; ++i) {
        particles_.emplace_back();
        initParticle(particles_.back());
    }
}

void ParticleSystem::initParticle(Particle& p) {
    // With a life of 1 and a variance of 0.5 this falls between 0.5 and 1.5 seconds. Negative
    // results become 0, and such a particle is removed in the update that made it.
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * randomMinus1To1());
    const float ttl = p.timeToLive > 0 ? p.timeToLive : 1.0f;  // a stillborn particle never moves anyway
    p.pos = Vec2(sourcePosition_.x + posVar_.x * randomMinus1To1(), sourcePosition_.y + posVar_.y * randomMinus1To1());

    auto vary = [this](const Color4F& c, const Color4F& v) {
        // Separate declarations fix the order of the random draws as r, g, b, a; as arguments of
        // one call their order would be unspecified.
        float r = c.r + v.r * randomMinus1To1(), g = c.g + v.g * randomMinus1To1();
        float b = c.b + v.b * randomMinus1To1(), a = c.a + v.a * randomMinus1To1();
        return particle_detail::clampColor(Color4F(r, g, b, a));
    };
    const Color4F start = vary(startColor_, startColorVar_);
    const Color4F end = vary(endColor_, endColorVar_);
    p.color = start;
    // Change per second: alpha going from 1 to 0 over 2 seconds gives -0.5. Both ends are already
    // clamped, so the fade aims at a reachable colour.
    p.deltaColor =
        Color4F((end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl, (end.a - start.a) / ttl);

    const float startSize = std::max(0.0f, startSize_ + startSizeVar_ * randomMinus1To1());
    p.size = startSize;
    // The sentinel means the particle keeps its own varied start size, not the base size.
    if (endSize_ == START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, endSize_ + endSizeVar_ * randomMinus1To1());
        p.deltaSize = (endSize - startSize) / ttl;
    }

    const float startSpin = startSpin_ + startSpinVar_ * randomMinus1To1();
    const float endSpin = endSpin_ + endSpinVar_ * randomMinus1To1();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / ttl;

    // Records where the emitter was at birth, in world space for FREE and in the parent's space
    // for RELATIVE; drawPosition must read it in the same space. GROUPED needs no record.
    if (positionType_ == PositionType::FREE) p.startPos = convertToWorldSpace(Vec2::ZERO);
    else if (positionType_ == PositionType::RELATIVE) p.startPos = position_;

    const float direction = (angle_ + angleVar_ * randomMinus1To1()) * particle_detail::kDegToRad;
    if (mode_ == Mode::GRAVITY) {
        const float speed = speed_ + speedVar_ * randomMinus1To1();
        p.dir = Vec2(std::cos(direction), std::sin(direction)) * speed;
        p.radialAccel = radialAccel_ + radialAccelVar_ * randomMinus1To1();
        p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * randomMinus1To1();
        // Negated because node rotation runs clockwise while atan2 counts anticlockwise: a
        // particle heading straight up gets -90 degrees.
        if (rotationIsDir_) p.rotation = -std::atan2(p.dir.y, p.dir.x) / particle_detail::kDegToRad;
    } else {
        const float startRadius = startRadius_ + startRadiusVar_ * randomMinus1To1();
        p.radius = startRadius;
        if (endRadius_ == START_RADIUS_EQUAL_TO_END_RADIUS) {
            p.deltaRadius = 0;
        } else {
            const float endRadius = endRadius_ + endRadiusVar_ * randomMinus1To1();
            p.deltaRadius = (endRadius - startRadius) / ttl;
        }
        p.angle = direction;
        // Despite the field's name the stored value is in radians per second, matching p.angle,
        // which update feeds straight to cos and sin.
        p.degreesPerSecond = (rotatePerSecond_ + rotatePerSecondVar_ * randomMinus1To1()) * particle_detail::kDegToRad;
    }
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        // Seconds per particle. At 50 a second this is 0.02, so a frame of 0.05 emits 2 particles
        // and leaves 0.01 on the counter for the next frame.
        const float rate = 1.0f / emissionRate_;
        // Time builds up only while there is room; otherwise a full system would save up emissions
        // and release them in a burst once particles died.
        if (int(particles_.size()) < totalParticles_) emitCounter_ += dt;
        if (emitCounter_ < 0) emitCounter_ = 0;
        const int room = totalParticles_ - int(particles_.size());
        const int emitCount = std::min(room, int(emitCounter_ / rate));
        addParticles(emitCount);
        emitCounter_ -= rate * float(emitCount);
        elapsed_ += dt;
        if (duration_ != DURATION_INFINITY && duration_ < elapsed_) stopSystem();
    } else if (active_ && duration_ != DURATION_INFINITY) {
        // A system that emits nothing still runs its time out, so it can finish and be removed.
        elapsed_ += dt;
        if (duration_ < elapsed_) stopSystem();
    }

    // Particles emitted above are aged and moved here in the same frame. The index stays put after
    // a removal, because the particle moved into the slot has not had its step yet.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order does not matter: the last one takes the dead one's place.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (mode_ == Mode::GRAVITY) {
            // The emitter's origin is the centre of the pull. A particle exactly on it has no
            // direction, so it gets no radial or tangential push, only gravity.
            Vec2 radial = p.pos.isZero() ? Vec2() : p.pos.getNormalized();
            // The radial direction turned a quarter anticlockwise: (1, 0) becomes (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
            p.dir += accel * dt;
            Vec2 move = p.dir * dt;
            p.pos += Vec2(move.x, move.y * yCoordFlipped_);
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The position is rebuilt from angle and radius each frame, replacing the scattered
            // birth position. Angle 0 with radius 50 lands at (-50, 0).
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius * yCoordFlipped_);
        }
        p.color =
            particle_detail::clampColor(Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                                                p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt));
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Waits for the last particle to die, so a stopped effect fades out before its node leaves the
    // parent.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_) {
        unscheduleUpdate();
        // May release the last reference to this system: nothing may touch it afterwards.
        if (parent_) removeFromParentAndCleanup(true);
        return;
    }
}

// Turns a particle's simulated offset into a position in this node's space, undoing the emitter's
// movement since birth where the position type asks for it.
Vec2 ParticleSystem::drawPosition(const Particle& p) const {
    switch (positionType_) {
    case PositionType::FREE:
        // Born at a world point: stay there however the emitter has moved since.
        return p.pos + getWorldToNodeTransform().apply(p.startPos);
    // If the emitter was at x 100 at birth and is now at 130, an offset of 5 becomes -25, which
    // puts the particle at 105 in the parent when the node is neither scaled nor rotated.
    case PositionType::RELATIVE: return p.pos - (position_ - p.startPos);
    case PositionType::GROUPED: break;
    }
    return p.pos;
}

}  // namespace engine
