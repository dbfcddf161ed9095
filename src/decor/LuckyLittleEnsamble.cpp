/*
 * Adds drifting notes and shamrocks to the shared music decoration. Init collects the particle
 * pictures and makes invisible particles; showPlaying then starts or stops both the instrument
 * loop and the particles according to `playing`. Each particle gets a staggered start through a
 * timer key of its own, after which fly keeps it looping until stopParticles. The particle's tag
 * tells whether it has been started.
 */
#include "decor/LuckyLittleEnsamble.h"

#include <cmath>

#include "core/GeneralUtils.h"
#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"
#include "engine/actions/CardinalSplineActions.h"

namespace {
// Where the particles start, as shares of the band's picture (the fiddle's neck).
constexpr float kAreaRight = 0.116f;
constexpr float kAreaTop = 0.7784299f;
constexpr float kAreaLeft = 0.052f;
constexpr float kAreaBottom = 0.7400342f;
// The path each particle drifts along, in its own widths and heights from the start.
const engine::Vec2 kPath[] = {{0, 0}, {2, 2}, {1, 4}, {3, 6}};
constexpr float kFlight = 3.0f;
constexpr float kRest = 0.5f;
constexpr float kGrownScale = 1.7f;
constexpr int kFlying = 1;
std::string startKey(int index) { return "NoteStart" + std::to_string(index); }
}  // namespace

LuckyLittleEnsamble* LuckyLittleEnsamble::create(const DecorItemInfo& record, MusicItemList* host, engine::Node* view) {
    return engine::autoreleaseIfInit(
        new LuckyLittleEnsamble(), [&](LuckyLittleEnsamble* item) { return item->initWithRecord(record, host, view); });
}

bool LuckyLittleEnsamble::initWithRecord(const DecorItemInfo& record, MusicItemList* host, engine::Node* view) {
    // Has to come first: frameBase reads the record that this call stores.
    if (!initMusicDecoration(record, host, view, kTrack)) return false;
    const std::string base = frameBase();
    // The notes come twice as often as the shamrocks.
    for (const char* suffix : {"_shamrock1", "_shamrock2", "_note1", "_note2", "_note1", "_note2"})
        if (engine::SpriteFrame* frame = decor_item::frameNamed(base + suffix)) particleFrames_.push_back(frame);
    // Without particle pictures the band plays without particles.
    while (!particleFrames_.empty() && int(particles_.size()) < kParticleCount) {
        engine::Sprite* particle = engine::Sprite::createWithSpriteFrame(randomParticleFrame());
        particle->setOpacity(0);
        addChild(particle);
        particles_.push_back(particle);
    }
    if (engine::SpriteFrame* still = decor_item::frameNamed(base + "_static")) {
        engine::Sprite* stage = engine::Sprite::createWithSpriteFrame(still);
        stage->setPosition(engine::Vec2(getContentSize().width / 2, getContentSize().height / 2));
        addChild(stage, -1);
    }
    return true;
}

engine::SpriteFrame* LuckyLittleEnsamble::randomParticleFrame() const {
    // Needs at least one frame. With all six entries present, a note comes up in four of six
    // draws.
    return particleFrames_[size_t(randomInt(uint32_t(particleFrames_.size())))];
}

void LuckyLittleEnsamble::showPlaying() {
    // Stops only the band's own frame loop; the particles are separate nodes and run their own
    // actions.
    stopAllActions();
    if (!playing) {
        stopParticles();
        setSpriteFrame(decor_item::frameNamed(frameBase() + "01"));
        return;
    }
    startParticles();
    if (engine::ActionInterval* loop = decor_item::playFrames(instrumentFrames_, record_.frameDelay))
        runAction(engine::RepeatForever::create(loop));
}

void LuckyLittleEnsamble::startParticles() {
    for (int i = 0; i < int(particles_.size()); ++i) {
        engine::Sprite* particle = particles_[size_t(i)];
        // Particles are started and stopped together, so one that is flying means all are, and a
        // repeated start leaves the flights undisturbed.
        if (particle->getTag() == kFlying) break;
        particle->stopAllActions();
        unschedule(startKey(i));
        particle->setOpacity(0);
        // Marked now, not at take-off, so a particle still waiting for its turn counts as flying.
        particle->setTag(kFlying);
        // The five starts fall at 0, 0.66, 1.32, 1.98 and 2.64 s, all before the first 3 s flight
        // ends.
        scheduleOnce([this, i](float) { fly(i); }, float(i) * kParticleStagger, startKey(i));
    }
}

void LuckyLittleEnsamble::stopParticles() {
    for (int i = 0; i < int(particles_.size()); ++i) {
        // Without this, a particle still waiting for its turn would take off after the band fell
        // quiet.
        unschedule(startKey(i));
        particles_[size_t(i)]->stopAllActions();
        particles_[size_t(i)]->setOpacity(0);
        particles_[size_t(i)]->setTag(0);
    }
}

void LuckyLittleEnsamble::fly(int index) {
    engine::Sprite* particle = particles_[size_t(index)];
    const engine::Size own = getContentSize();
    const engine::Size size = particle->getContentSize();
    // The area is split into whole hundredths: 11.6 less 5.2 gives 6 steps across, 77.84 less
    // 74.00 gives 3 up. A draw of 3 across starts the particle at 0.082 of the width.
    const int spanX = int(std::trunc(kAreaRight * 100 - kAreaLeft * 100));
    const int spanY = int(std::trunc(kAreaTop * 100 - kAreaBottom * 100));
    const engine::Vec2 start((kAreaLeft + float(randomInt(uint32_t(spanX))) / 100) * own.width,
                             (kAreaBottom + float(randomInt(uint32_t(spanY))) / 100) * own.height);
    // Each step counts from the start, not from the point before. A 20 by 30 particle starting at
    // (100, 200) passes (140, 260) and (120, 320) and ends at (160, 380). The points are fixed
    // here, so later rounds repeat the same path.
    std::vector<engine::Vec2> points;
    for (const engine::Vec2& step : kPath)
        points.push_back(start + engine::Vec2(step.x * size.width, step.y * size.height));
    particle->setPosition(start);
    particle->setOpacity(255);
    particle->setScale(1);
    // One round lasts 3.5 s. The easing holds the changes back: halfway through the flight the
    // particle has faded by about 3 percent and grown to about 1.09.
    particle->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Spawn::create(engine::CardinalSplineTo::create(kFlight, engine::PointArray::create(points), 0),
                              engine::EaseQuinticActionIn::create(engine::FadeOut::create(kFlight)),
                              engine::EaseCubicActionIn::create(engine::ScaleTo::create(kFlight, kGrownScale))),
        engine::DelayTime::create(kRest), engine::CallFunc::create([this, particle] {
            // Readies the next round with a newly drawn picture, undoing the growth and the fade.
            particle->setSpriteFrame(randomParticleFrame());
            particle->setScale(1);
            particle->setOpacity(255);
        }))));
}
