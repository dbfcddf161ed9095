/*
 * Plays a timed scene in which a cover hides the screen, the picture is built behind it, the cover
 * clears and the building flies off. A sequence on the base class's cover_ drives these steps, and
 * a second one on smoke_ leads to the shared ending. buildPicture must run before takeOff, which
 * uses the nodes it made without checking them. All parts hang under background_, so scaling that
 * one node scales the whole picture.
 */
#include "story/ZArenaFlyCutscene.h"
#include "story/StorySprites.h"

#include <utility>

#include "core/AudioManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "core/PlayerProfile.h"

ZArenaFlyCutscene* ZArenaFlyCutscene::create(std::function<void()> done) {
    return engine::autoreleaseIfInit(new ZArenaFlyCutscene(),
                                     [&](ZArenaFlyCutscene* cutscene) { return cutscene->init(std::move(done)); });
}

bool ZArenaFlyCutscene::init(std::function<void()> done) {
    if (!initCutscene(std::move(done), {"CutsceneZArenaFly", engine::Color4B(0, 0, 0, 0), 4, true, true})) return false;
    setName("zarenaFlyCutscene");
    // The picture is added while the cover is fully opaque, so its sudden appearance isn't seen.
    // The steps add up to 0.5 + 0.5 + 2.3 = 3.3 s before takeOff.
    cover_->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.5f), engine::CallFunc::create([this] { buildPicture(); }),
        engine::FadeOut::create(0.5f),
        engine::CallFunc::create([] { AudioManager::getInstance()->playEffect("Audio/ZarenaFlyCutscene"); }),
        engine::DelayTime::create(2.3f), engine::CallFunc::create([this] { takeOff(); }), nullptr));
    return true;
}

void ZArenaFlyCutscene::buildPicture() {
    const engine::Size visible = getContentSize();
    // Shares z 0 with background_ but is added first, so it is drawn behind it and fills whatever
    // the picture leaves open.
    black_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), visible.width, visible.height);
    addChild(black_, 0);
    background_ = engine::Sprite::create("cutscene_ZArena_fly.ccz");
    // An empty sprite stands in for a picture that can't be loaded, so the parts below still have
    // a parent. Its zero height then keeps scale_ at 1 instead of dividing by zero.
    if (!background_) background_ = engine::Sprite::create();
    background_->setName("flyPicture");
    const engine::Size size = background_->getContentSize();
    // Fits the picture to the height of the view: 640 points in a view of 960 give 1.5, and the
    // sides may overhang or fall short.
    scale_ = size.height > 0 ? visible.height / size.height : 1.0f;
    background_->setScale(scale_);
    background_->setPosition(visible.width / 2, visible.height - scale_ * size.height / 2);
    background_->setCascadeOpacityEnabled(true);
    addChild(background_, 0);
    // The sides extend the picture on wide screens, overlapping it by one point.
    if (engine::Sprite* left = engine::Sprite::create("cutscene_ZArena_fly_left.ccz")) {
        left->setAnchorPoint(engine::Vec2::ZERO);
        left->setPosition(1 - left->getContentSize().width, 0);
        background_->addChild(left);
    }
    if (engine::Sprite* right = engine::Sprite::create("cutscene_ZArena_fly_right.ccz")) {
        right->setAnchorPoint(engine::Vec2::ZERO);
        right->setPosition(size.width - 1, 0);
        background_->addChild(right);
    }
    engine::Sprite* stairs = story_sprites::frameSprite("CutsceneZArenaFly/stairs");
    stairs->setAnchorPoint(engine::Vec2::ZERO);
    stairs->setPosition(0, 1);
    background_->addChild(stairs, 2);
    engine::Sprite* stairsLeft = story_sprites::frameSprite("CutsceneZArenaFly/stairs_left");
    stairsLeft->setAnchorPoint(engine::Vec2::ZERO);
    stairsLeft->setPosition(1 - stairsLeft->getContentSize().width, 1);
    background_->addChild(stairsLeft, 2);
    engine::Sprite* stairsRight = story_sprites::frameSprite("CutsceneZArenaFly/stairs_right");
    stairsRight->setAnchorPoint(engine::Vec2::ZERO);
    stairsRight->setPosition(stairs->getContentSize().width - 1, 1);
    background_->addChild(stairsRight, 2);
    smoke_ = story_sprites::frameSprite("CutsceneZArenaFly/smoke01");
    smoke_->setName("smoke");
    smoke_->setAnchorPoint(engine::Vec2(0.5f, 0));
    smoke_->setPosition(size.width / 2, 0);
    smoke_->setOpacity(0);
    smoke_->setScale(2.0f);
    background_->addChild(smoke_, 3);
    // The shake moves holder_ and the rise moves building_, so the two movements add up without
    // disturbing each other. At z 1 the building passes behind the stairs (2) and the smoke (3).
    holder_ = engine::Node::create();
    holder_->setCascadeOpacityEnabled(true);
    background_->addChild(holder_, 1);
    building_ = story_sprites::frameSprite("CutsceneZArenaFly/building");
    building_->setName("building");
    building_->setAnchorPoint(engine::Vec2::ZERO);
    holder_->addChild(building_, 1);
}

void ZArenaFlyCutscene::takeOff() {
    // The fades and the delay alone take 0.4 + 0.4 + 2.5 = 3.3 s, so the ending starts after the 3
    // s rise however many smoke frames play.
    smoke_->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.4f),
        engine::Animate::create(engine::Animation::createWithSpriteFrames(
            framesUntilGap("CutsceneZArenaFly/smoke", range(1, 12), true), 0.2f)),
        engine::FadeOut::create(0.4f), engine::DelayTime::create(2.5f), engine::CallFunc::create([this] {
            // black_ is a sibling of background_, not its child, so the ending has to be given
            // both.
            runCommonEnding({background_, black_});
        }),
        nullptr));
    const engine::Size building = building_->getContentSize();
    // Starts slowly and speeds up. A building 200 points tall at scale 1 rises by 300, measured
    // before the scale of background_.
    building_->runAction(engine::EaseCubicActionIn::create(
        engine::MoveBy::create(3.0f, engine::Vec2(0, 1.5f * building.height * building_->getScale()))));
    // The swing follows the building's width: 500 points at scale 1 give t = 2. Each 0.08 s round
    // moves +t, -2t, +t and ends where it began, so the endless repeat doesn't drift.
    const float t = building_->getScale() * building.width * 0.004f;
    holder_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.02f, engine::Vec2(t, 0)), engine::MoveBy::create(0.04f, engine::Vec2(-2 * t, 0)),
        engine::MoveBy::create(0.02f, engine::Vec2(t, 0)), nullptr)));
    // The rumble would reach the hands on a device with vibration; the desktop has none, so the tick only keeps
    // the beat.
    schedule([](float) { (void)PlayerProfile::getInstance()->isHapticsEnabled(); }, 0.1f, 15, 0.0f, kShakeKey);
}
