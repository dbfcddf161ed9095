/*
 * Plays one chain of timed stages, each started by a callback inside an action sequence, so the
 * sequences alone fix the order. init fades a cover in, the picture is built while the cover hides
 * it, start loops the fire and schedules three spoken lines, and climax swaps the loop for a
 * one-shot flare before the shared ending. The stages work on the sprite pointers set in
 * buildPicture, which therefore has to run before start, sayLine or climax.
 */
#include "story/SealDoughCutscene.h"
#include "story/StorySprites.h"

#include <utility>

#include "core/CSVManager.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "ui/AdvLabel.h"

namespace seal_cutscene_detail {

constexpr float kFrameSeconds = 0.2f;
constexpr float kClimaxSeconds = 0.4f;
// Alpha 0 keeps the cover invisible until the FadeIn in init raises it.
const engine::Color4B kPaleGreen(202, 250, 230, 0);
const engine::Color3B kLineColour(79, 23, 29);

// Never finishes, so it runs on a sprite by itself and not inside a Sequence. Whoever starts
// another animation on that sprite has to stop this one first.
engine::Action* loop(const std::vector<engine::SpriteFrame*>& frames, float seconds) {
    return engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, seconds)));
}

// Finite, so a Sequence can wait for it: it lasts the number of frames times seconds, for example
// 2.4 s for 6 frames at 0.4 s.
engine::FiniteTimeAction* once(const std::vector<engine::SpriteFrame*>& frames, float seconds) {
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, seconds));
}

}  // namespace seal_cutscene_detail

SealDoughCutscene* SealDoughCutscene::create(std::function<void()> done) {
    return engine::autoreleaseIfInit(new SealDoughCutscene(),
                                     [&](SealDoughCutscene* cutscene) { return cutscene->init(std::move(done)); });
}

bool SealDoughCutscene::init(std::function<void()> done) {
    namespace d = seal_cutscene_detail;
    // done is moved away here, so nothing below may use it.
    if (!initCutscene(std::move(done), {"CutsceneSeal", d::kPaleGreen, 7, true, true})) return false;
    setName("sealDoughCutscene");
    // The picture is built at 0.5 s, when the cover is fully opaque, and start runs at 0.7 s, once
    // the cover has cleared. Building any earlier would make the picture pop up in plain view.
    cover_->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.5f), engine::CallFunc::create([this] { buildPicture(); }),
        engine::FadeOut::create(0.2f), engine::CallFunc::create([this] { start(); }), nullptr));
    return true;
}

void SealDoughCutscene::buildPicture() {
    const engine::Size visible = getContentSize();
    // Added before the container at the same z, so it lies behind it and fills what the picture
    // leaves bare.
    black_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), visible.width, visible.height);
    addChild(black_, 0);
    engine::SpriteFrame* bg = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("CutsceneSeal/bg_1");
    const engine::Size frame = bg ? bg->getOriginalSize() : visible;
    // Fits the frame's height to the screen: a 500-high frame on a 600-high screen gives 1.2.
    // Without the background frame the screen size stands in and the scale is 1; a zero height is
    // kept out of the division.
    scale_ = frame.height > 0 ? visible.height / frame.height : 1.0f;
    container_ = engine::Node::create();
    container_->setContentSize(frame);
    container_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    container_->setPosition(visible.width / 2, visible.height / 2);
    container_->setScale(scale_);
    container_->setCascadeOpacityEnabled(true);
    addChild(container_, 0);
    const engine::Vec2 centre(frame.width / 2, frame.height / 2);
    background_ = story_sprites::frameSprite("CutsceneSeal/bg_1");
    background_->setPosition(centre);
    // The container's scale also applies to the background, so it is divided out to make the width
    // match the screen. For a 1000 x 500 frame on a 1600 x 600 screen, 1600 / 1000 / 1.2 is about
    // 1.33; on screen that is 1600 wide and 800 high.
    if (background_->getContentSize().width > 0)
        background_->setScale(visible.width / background_->getContentSize().width / scale_);
    container_->addChild(background_, 1);
    fire_ = story_sprites::frameSprite("CutsceneSeal/fire_1");
    fire_->setName("fire");
    fire_->setPosition(centre);
    fire_->setScale(2.0f);
    container_->addChild(fire_, 3);
    engine::Sprite* box = story_sprites::frameSprite("CutsceneSeal/sealingbox");
    box->setPosition(centre);
    container_->addChild(box, 2);
    pose_ = story_sprites::frameSprite("CutsceneSeal/pose1");
    pose_->setName("pose");
    pose_->setPosition(centre);
    container_->addChild(pose_, 4);
    poseFire_ = story_sprites::frameSprite("CutsceneSeal/pose1_fire1");
    poseFire_->setPosition(centre);
    container_->addChild(poseFire_, 5);
    bubble_ = story_sprites::frameSprite("CutsceneSeal/dialogue_1");
    bubble_->setName("bubble");
    bubble_->setVisible(false);
    bubble_->setCascadeOpacityEnabled(true);
    bubble_->setPosition(0.25f * frame.width, 0.25f * frame.height);
    container_->addChild(bubble_, 6);
}

void SealDoughCutscene::start() {
    namespace d = seal_cutscene_detail;
    background_->runAction(d::loop(framesUntilGap("CutsceneSeal/bg_", range(1, 3), false), d::kFrameSeconds));
    fire_->runAction(d::loop(framesUntilGap("CutsceneSeal/fire_", range(1, 4), false), d::kFrameSeconds));
    // The vector does not retain these frames, so they have to stay cached until climax plays
    // them, 6 s later.
    climaxFire_ = framesUntilGap("CutsceneSeal/fire_", range(5, 10), false);
    // The callback keeps key as a bare pointer. That works for the string literals below; the text
    // of a temporary string would be gone by the time the line is due.
    auto line = [this](int pose, const char* key, bool fire, int bubble) {
        return engine::CallFunc::create([this, pose, key, fire, bubble] { sayLine(pose, key, fire, bubble); });
    };
    // Counted from start, the lines come at 1, 3 and 5 s and the climax at 6 s.
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), line(1, "cheeser_dialogue_1", true, 1),
                                       engine::DelayTime::create(2.0f), line(2, "cheeser_dialogue_2", true, 2),
                                       engine::DelayTime::create(2.0f), line(3, "cheeser_dialogue_3", false, 2),
                                       engine::DelayTime::create(1.0f), engine::CallFunc::create([this] { climax(); }),
                                       nullptr));
}

void SealDoughCutscene::sayLine(int pose, const char* lineKey, bool fire, int bubble) {
    namespace d = seal_cutscene_detail;
    const std::string p = std::to_string(pose);
    // The previous pose's flame loops forever, so without this stop two loops would fight over the
    // sprite.
    poseFire_->stopAllActions();
    poseFire_->setVisible(fire);
    if (fire)
        poseFire_->runAction(
            d::loop(framesUntilGap("CutsceneSeal/pose" + p + "_fire", range(1, 4), false), d::kFrameSeconds));
    story_sprites::showFrame(pose_, "CutsceneSeal/pose" + p);
    bubble_->setVisible(true);
    story_sprites::showFrame(bubble_, "CutsceneSeal/dialogue_" + std::to_string(bubble));
    // Drops the previous line's label; otherwise the texts would pile up in the bubble.
    bubble_->removeAllChildren();
    const std::string text = CSVManager::getInstance()->getMiscLine(lineKey);
    AdvLabel* label = AdvLabel::create(getFontName(getGameLanguageCode(false), false), text);
    if (!label) return;
    const engine::Size size = bubble_->getContentSize();
    // Bubble 1 has its own text box, and any other number uses the second set of fractions. A 400
    // x 200 bubble 1 gets a box of about 316 x 101.
    const bool first = bubble == 1;
    label->setName("line");
    label->setColor(d::kLineColour);
    label->setFontSize(0.035f * fire_->getContentSize().height * scale_);
    label->setDimensions((first ? 0.791f : 0.595f) * size.width, (first ? 0.503f : 0.487f) * size.height);
    label->setOverflow(engine::Label::Overflow::SHRINK);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setPosition((first ? 0.512f : 0.465f) * size.width, (first ? 0.556f : 0.508f) * size.height);
    bubble_->addChild(label);
}

void SealDoughCutscene::climax() {
    namespace d = seal_cutscene_detail;
    // The endless loop from start has to go before the flare takes over the same sprite.
    fire_->stopAllActions();
    // With every frame present, frames 1 to 4 take 0.8 s and the six flare frames 2.4 s, so the
    // ending begins 3.2 s into the climax.
    fire_->runAction(
        engine::Sequence::create(d::once(framesUntilGap("CutsceneSeal/fire_", range(1, 4), false), d::kFrameSeconds),
                                 d::once(climaxFire_, d::kClimaxSeconds), engine::CallFunc::create([this] {
                                     runCommonEnding({container_, black_});
                                 }),
                                 nullptr));
    std::vector<engine::SpriteFrame*> poses;
    // A missing pose is skipped, which shortens the animation by 0.4 s.
    for (int n = 4; n <= 7; ++n)
        if (engine::SpriteFrame* frame =
                engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("CutsceneSeal/pose" + std::to_string(n)))
            poses.push_back(frame);
    poseFire_->setVisible(false);
    // Four poses and the fade take 2 s, so the figure is gone before the fire's sequence reaches
    // the ending.
    pose_->runAction(
        engine::Sequence::create(d::once(poses, d::kClimaxSeconds), engine::FadeOut::create(0.4f), nullptr));
}
