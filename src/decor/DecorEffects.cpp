/*
 * Puts decorative motion on nodes handed in by the caller, by chaining engine actions and adding
 * short-lived sprites or particle emitters. Nothing is remembered between calls: timing and
 * progress live in the actions running on the nodes. Looping effects start and are left running,
 * while the smoke puff and the drop-in return their length so that a caller can time what follows.
 * The drop-in uses the smoke puff as one of its steps.
 */
#include "decor/DecorEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "decor/DecorItemFrames.h"
#include "decor/DecorNodeFactory.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"

namespace decor_effects {

namespace {

// The bobbing wave: one full rise and fall, its height as a share of the interior width, and how far each
// later floating item runs behind the one before.
constexpr float kBobPeriod = 4.0f;
constexpr float kBobHeightShare = 0.02f;
constexpr float kBobIndexLag = 0.4f;

// The drop-in: how high above its spot a decoration starts (share of the interior height) and its steps.
constexpr float kDropHeightShare = 0.1f;
// The smoke runs this long before the decoration becomes visible, so it covers the moment of
// appearing.
constexpr float kDropSmokeLead = 0.2f;
constexpr float kDropFall = 0.35f;
constexpr float kDropSquash = 0.24f;
constexpr float kDropSettle = 0.4f;

constexpr float kSmokeFrameDelay = 0.1f;
constexpr int kSmokeFrames = 5;
constexpr float kSmokeWidthShare = 1.5f;
constexpr float kSmokeMaxScale = 2.5f;

constexpr float kSparkleStagger = 0.5f;

engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

// A sparkle emitter by hand for when no "Golden.plist" is shipped: small warm-gold glints that fade out.
engine::ParticleSystemQuad* makeGoldEmitter(int total) {
    // A loaded file decides the whole look; only the particle total is replaced. The settings
    // further down apply when it cannot be loaded.
    engine::ParticleSystemQuad* sparkle = engine::ParticleSystemQuad::create("Golden.plist");
    if (sparkle) {
        sparkle->setTotalParticles(total);
        return sparkle;
    }
    sparkle = engine::ParticleSystemQuad::createWithTotalParticles(total);
    if (!sparkle) return nullptr;
    // A duration of -1 keeps the emitter running without end.
    sparkle->setDuration(-1);
    // Each glint lives 0.9 s give or take 0.3, so 0.6 to 1.2 s.
    sparkle->setLife(0.9f);
    sparkle->setLifeVar(0.3f);
    sparkle->setStartSize(9.0f);
    sparkle->setStartSizeVar(4.0f);
    // With no speed a glint stays where it was born and only fades, its end colour having an alpha
    // of zero.
    sparkle->setSpeed(0);
    sparkle->setStartColor(engine::Color4F(1.0f, 0.93f, 0.55f, 1.0f));
    sparkle->setEndColor(engine::Color4F(1.0f, 0.85f, 0.3f, 0.0f));
    return sparkle;
}

}  // namespace

// Has no upper limit; the first number missing from the cache ends it. With 01, 02 and 04 in the
// cache the list holds two frames, so a gap hides everything after it.
std::vector<engine::SpriteFrame*> numberedFrames(const std::string& base, int first) {
    std::vector<engine::SpriteFrame*> frames;
    char number[16];
    for (int i = first;; ++i) {
        std::snprintf(number, sizeof number, "%02d", i);
        engine::SpriteFrame* frame = frameNamed(base + number);
        if (!frame) break;
        frames.push_back(frame);
    }
    return frames;
}

// From placement 3 on, frames A B C D become A B C D C B: neither end is repeated, so the loop
// shows no double frame where it turns or starts over. Two frames or fewer have nothing in between
// and stay as they are.
void playDecorAnimation(const DecorItemInfo& record, engine::Node* node) {
    if (!node) return;
    std::vector<engine::SpriteFrame*> frames = numberedFrames(DecorNodeFactory::spritePath(record));
    if (frames.empty()) return;
    engine::Node* target = node;
    // When there is no such child, the animation runs on the node itself.
    if (record.placement == 1 || record.placement == 4)
        if (engine::Node* layer = node->getChildByName("Animation")) target = layer;
    // Placements 3 to 5 run there and back: the forward frames, then the ones between in reverse.
    if (record.placement >= 3 && frames.size() > 2)
        for (size_t i = frames.size() - 2; i > 0; --i) frames.push_back(frames[i]);
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, record.frameDelay);
    // A negative pause in the record counts as no pause.
    target->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Animate::create(animation), engine::DelayTime::create(std::max(0.0f, record.animValueA)))));
}

// Looks only at the node and its direct children; sprites nested deeper get no sparkle.
void startGoldSparkle(engine::Node* node, float emissionRate, float interiorHeight) {
    if (!node) return;
    std::vector<engine::Sprite*> sprites;
    if (auto* self = dynamic_cast<engine::Sprite*>(node)) sprites.push_back(self);
    for (engine::Node* child : node->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) sprites.push_back(sprite);
    // At least 1, so an interior height of zero cannot lead to a division by zero below.
    const float cell = std::max(1.0f, interiorHeight / 4.0f);
    for (size_t i = 0; i < sprites.size(); ++i) {
        engine::Sprite* sprite = sprites[i];
        // Scheduled on the sprite itself, under a key of its own, so each sprite waits for its
        // turn: the third one starts after 1 s. Frame and size are read when the timer fires, not
        // when it is set.
        sprite->scheduleOnce(
            [sprite, emissionRate, cell](float) {
                engine::SpriteFrame* frame = sprite->getSpriteFrame();
                engine::Rect rect = frame ? frame->getRect() : engine::Rect(engine::Vec2(), sprite->getContentSize());
                engine::Vec2 offset = sprite->getOffsetPosition();
                // One particle per cell of picture area, but at least two. An interior 800 high
                // gives cells of 200, so a 600 by 400 picture gets 240000 / 40000 = 6, and a 100
                // by 100 one gets the minimum.
                const int total = std::max(2, static_cast<int>(rect.size.width * rect.size.height / (cell * cell)));
                engine::ParticleSystemQuad* sparkle = makeGoldEmitter(total);
                if (!sparkle) return;
                // Centred on the painted part and spread by half its size each way, so glints are
                // born all over the picture.
                sparkle->setPosition(offset + engine::Vec2(rect.size.width / 2, rect.size.height / 2));
                sparkle->setPosVar(engine::Vec2(rect.size.width / 2, rect.size.height / 2));
                // Grouped particles move along with the emitter, so they stay on a decoration that
                // moves.
                sparkle->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
                sparkle->setEmissionRate(emissionRate);
                sprite->addChild(sparkle);
            },
            kSparkleStagger * static_cast<float>(i), "gold_effect_" + std::to_string(i));
    }
}

void startBobbing(engine::Node* node, int index, float clock, float interiorWidth) {
    if (!node) return;
    // The present position becomes the bottom of the wave, so the node must be at rest: a call in
    // mid-wave would make a raised spot the new base.
    const engine::Vec2 base = node->getPosition();
    const float rise = kBobHeightShare * interiorWidth;
    const engine::Vec2 top = base + engine::Vec2(0, rise);
    const float half = kBobPeriod / 2;
    // e is the time within the 4 s wave and f the height reached, from 0 to 1. At clock 5 and
    // index 2, e is 5.8 mod 4 = 1.8 and f is (2 - 0.2) / 2 = 0.9, still rising. Expects a clock of
    // zero or more.
    const float e = std::fmod(clock + kBobIndexLag * static_cast<float>(index), kBobPeriod);
    const float f = (half - std::fabs(e - half)) / half;
    node->setPosition(base + engine::Vec2(0, f * rise));
    engine::RepeatForever* wave = engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveTo::create(half, top), engine::MoveTo::create(half, base)));
    engine::FiniteTimeAction* catchUp = nullptr;
    // Finishes the current wave at normal speed before the endless one takes over at the base.
    // When falling at e = 3, f is 0.5 and 1 s of descent is left; when rising at e = 1.8, 0.2 s to
    // the top come first, then 2 s down.
    if (e >= half) catchUp = engine::MoveTo::create(half * f, base);
    else
        catchUp =
            engine::Sequence::create(engine::MoveTo::create(half * (1 - f), top), engine::MoveTo::create(half, base));
    // The loop is created now but runs only after the catch-up; the RefPtr keeps it alive until
    // then.
    node->runAction(engine::Sequence::create(
        catchUp, engine::CallFunc::create(
                     [node, wave_ = engine::RefPtr<engine::RepeatForever>(wave)] { node->runAction(wave_.get()); })));
}

float playSmokePuff(engine::Node* parent, engine::Vec2 position, int z, float width) {
    if (!parent) return 0;
    engine::Sprite* smoke = engine::Sprite::createWithSpriteFrameName("Delivery Sprites/smoke1");
    const float ownWidth = smoke->getContentSize().width;
    // Smoke 100 wide for a decoration 200 wide would need a scale of 3, so the cap of 2.5 applies.
    // A picture without width keeps its scale, which avoids dividing by zero.
    if (ownWidth > 0) smoke->setScale(std::min(kSmokeWidthShare * width / ownWidth, kSmokeMaxScale));
    smoke->setPosition(position);
    parent->addChild(smoke, z);
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= kSmokeFrames; ++i)
        frames.push_back(engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("Delivery Sprites/smoke" +
                                                                                          std::to_string(i)));
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, kSmokeFrameDelay);
    smoke->runAction(engine::Sequence::create(engine::Animate::create(animation), engine::RemoveSelf::create()));
    return animation->getDuration();
}

float dropInDecoration(engine::Node* node, engine::Vec2 target, bool reanchor, float delay, float interiorHeight) {
    // Worked out before the null check, so the caller gets the same timing without a node. A delay
    // of 0.5 gives 1.69 s.
    const float duration = delay + kDropSmokeLead + kDropFall + kDropSquash + kDropSettle;
    if (!node) return duration;
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (reanchor && sprite && sprite->getSpriteFrame()) {
        const engine::Size content = sprite->getContentSize();
        const engine::Rect rect = sprite->getSpriteFrame()->getRect();
        const engine::Vec2 offset = sprite->getOffsetPosition();
        if (content.width > 0 && content.height > 0) {
            // The bottom centre of the painted part as a share of the full size. For a 100 by 200
            // sprite painted 60 wide from offset (20, 10) this is (0.5, 0.05).
            const engine::Vec2 anchor((0.5f * rect.size.width + offset.x) / content.width, offset.y / content.height);
            const engine::Vec2 inNode(anchor.x * content.width, anchor.y * content.height);
            // Must be measured before the anchor changes, as the new anchor shifts the picture.
            // This spot then replaces the target passed in, so the painted part lands where it
            // stands now.
            const engine::Vec2 world = node->convertToWorldSpace(inNode);
            node->setAnchorPoint(anchor);
            target = node->getParent() ? node->getParent()->convertToNodeSpace(world) : inNode;
        }
    }
    // Hidden until the Show step, or it would hang in the air during the delay.
    node->setVisible(false);
    node->setPosition(target + engine::Vec2(0, interiorHeight * kDropHeightShare));
    engine::Node* parent = node->getParent();
    const int z = node->getLocalZOrder() + 1;
    // The last step scales to exactly 1, so a node that had another scale does not get it back.
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::CallFunc::create([node, parent, z] {
            const engine::Vec2 at = node->getPosition() + engine::Vec2(0, node->getContentSize().height);
            playSmokePuff(parent, at, z, node->getContentSize().width);
        }),
        engine::DelayTime::create(kDropSmokeLead), engine::Show::create(),
        engine::EaseSineIn::create(engine::MoveTo::create(kDropFall, target)),
        engine::EaseQuarticActionIn::create(engine::ScaleTo::create(kDropSquash, 1.05f, 0.94f)),
        engine::EaseSineInOut::create(engine::ScaleTo::create(kDropSettle, 1.0f, 1.0f))));
    return duration;
}

}  // namespace decor_effects

void decor_effects::playWateringCan(engine::Sprite* can, engine::Sprite* stream,
                                    const std::vector<engine::SpriteFrame*>& streamFrames) {
    // The callback starts the stream after the fade-in, so it carries its own copy of the list.
    const std::vector<engine::SpriteFrame*> frames = streamFrames;
    // A new run may cut off an earlier one. The turns add up to -10 + 30 - 5 = 15 degrees, so the
    // rotation too must go back to zero.
    can->stopAllActions();
    can->setVisible(true);
    can->setOpacity(0);
    can->setRotation(0);
    // Takes 4.5 s in all. The stream starts at 0.2 s and begins to fade at 3.7 s, just as the can
    // swings back.
    can->runAction(engine::Sequence::create(engine::FadeIn::create(0.2f), engine::CallFunc::create([stream, frames] {
                                                stream->stopAllActions();
                                                stream->setVisible(true);
                                                stream->setOpacity(0);
                                                // playFrames answers null for an empty list; the
                                                // stream then fades in with the picture it already
                                                // has.
                                                if (engine::ActionInterval* loop = decor_item::playFrames(frames, 0.1f))
                                                    stream->runAction(engine::RepeatForever::create(loop));
                                                stream->runAction(engine::FadeIn::create(0.5f));
                                            }),
                                            engine::RotateBy::create(0.5f, -10), engine::DelayTime::create(3.0f),
                                            engine::CallFunc::create([stream] {
                                                stream->runAction(engine::Sequence::create(
                                                    engine::FadeOut::create(0.5f), engine::CallFunc::create([stream] {
                                                        // Ends the endless frame loop, which would otherwise
                                                        // run on behind the hidden sprite.
                                                        stream->stopAllActions();
                                                        stream->setVisible(false);
                                                    })));
                                            }),
                                            engine::RotateBy::create(0.5f, 30), engine::RotateBy::create(0.1f, -5),
                                            engine::FadeOut::create(0.2f), engine::Hide::create()));
}
