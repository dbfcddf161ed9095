/*
 * Plays a theft on a still picture: a black cover hides the scene at first, then clears, and the
 * thief's frames run while the case and the glass change on timers of their own. The picture is
 * built straight away in init, since the cover starts opaque. Only the thief's sequence leads to
 * the ending, which brings the black back before finishing.
 */
#include "story/StealDoughCutscene.h"
#include "story/StorySprites.h"

#include <utility>

#include "core/AudioManager.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

// Repeated numbers hold a pose: 15 is shown for three frame times, and 8, 14 and 16 for two each,
// making 26 steps out of 21 pictures.
const std::vector<int>& StealDoughCutscene::theftFrameNumbers() {
    static const std::vector<int> numbers = {0,  1,  2,  3,  4,  5,  6,  7,  8,  8,  9,  10, 11,
                                             12, 13, 14, 14, 15, 15, 15, 16, 16, 17, 18, 19, 20};
    return numbers;
}

StealDoughCutscene* StealDoughCutscene::create(std::function<void()> done) {
    return engine::autoreleaseIfInit(new StealDoughCutscene(),
                                     [&](StealDoughCutscene* cutscene) { return cutscene->init(std::move(done)); });
}

bool StealDoughCutscene::init(std::function<void()> done) {
    if (!initCutscene(std::move(done), {"CutsceneStealDough", engine::Color4B(0, 0, 0, 255), 3, true, false}))
        return false;
    setName("stealDoughCutscene");
    buildPicture();
    // Counted from init, the cover clears between 2 and 2.5 s, the theft starts at 3.2 s and its
    // sound at 3.5 s. A change to one delay shifts everything after it.
    cover_->runAction(engine::Sequence::create(
        engine::DelayTime::create(2.0f), engine::FadeOut::create(0.5f), engine::DelayTime::create(0.7f),
        engine::CallFunc::create([this] { theft(); }), engine::DelayTime::create(0.3f),
        engine::CallFunc::create([] { AudioManager::getInstance()->playEffect("Audio/StealDoughCutscene"); }),
        nullptr));
    return true;
}

void StealDoughCutscene::buildPicture() {
    background_ = widePicture("cutscene_steal_dough_background.ccz");
    background_->setName("theftPicture");
    addChild(background_, 0);
    // A zero anchor at the zero position lines each sprite up with the picture's bottom left
    // corner.
    auto atOrigin = [this](engine::Sprite* sprite, int z) {
        sprite->setAnchorPoint(engine::Vec2::ZERO);
        sprite->setPosition(engine::Vec2::ZERO);
        background_->addChild(sprite, z);
    };
    doughCase_ = story_sprites::frameSprite("CutsceneStealDough/dough_case0");
    doughCase_->setName("doughCase");
    doughCase_->setOpacity(0);
    atOrigin(doughCase_, 1);
    glass_ = story_sprites::frameSprite("CutsceneStealDough/glass_on_floor");
    glass_->setName("glass");
    glass_->setOpacity(0);
    atOrigin(glass_, 1);
    thief_ = story_sprites::frameSprite("CutsceneStealDough/steal00");
    thief_->setName("thief");
    atOrigin(thief_, 2);
}

void StealDoughCutscene::theft() {
    std::vector<engine::SpriteFrame*> escape = framesUntilGap("CutsceneStealDough/steal", range(21, 30), true);
    // Ends the escape on the frame the thief sprite started with; if it is not cached, the
    // animation simply ends one frame sooner.
    if (engine::SpriteFrame* rest =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("CutsceneStealDough/steal00"))
        escape.push_back(rest);
    thief_->runAction(engine::Sequence::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(
            framesUntilGap("CutsceneStealDough/steal", theftFrameNumbers(), true), kTheftFrameSeconds)),
        engine::Animate::create(engine::Animation::createWithSpriteFrames(escape, kEscapeFrameSeconds)),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { ending(); }), nullptr));
    // The case pops in at 2.8 s, as the fade has no length, and changes its frame at 3.2 s. These
    // times are not tied to the thief's frame lengths, so a new frame length means retiming them
    // and the glass below.
    doughCase_->runAction(engine::Sequence::create(
        engine::DelayTime::create(2.8f), engine::FadeIn::create(0.0f), engine::DelayTime::create(0.4f),
        engine::CallFunc::create([this] { story_sprites::showFrame(doughCase_, "CutsceneStealDough/dough_case1"); }),
        nullptr));
    glass_->runAction(engine::Sequence::create(engine::DelayTime::create(3.6f), engine::FadeIn::create(0.2f), nullptr));
}

void StealDoughCutscene::ending() {
    // When beginEnding refuses, neither the fade nor finish is started.
    if (!beginEnding()) return;
    // The screen stays black until the callback, which opens what comes next.
    cover_->runAction(engine::FadeIn::create(0.5f));
    // The wait equals the cover's fade, so finish comes once the screen is black; a shorter one
    // would cut the fade off.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([this] { finish(); }),
                                       nullptr));
}
