// The first play's opening: the shop's banner hangs wrapped like a parcel; a hand shows an upward swipe on
// each half, two swipes tear the paper (one half each, in either order), confetti and balloons rise with a
// fanfare, the music fades, and a dusk street with a rival's shadow and a flash of lightning plays before the
// first day's news.
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/days/DayScenes.h"
#include "game/net/Analytics.h"
#include "title/IntroLayer.h"
#include "ui/MusicFade.h"

namespace intro_first_play_detail {
// Where the paper tears, in the banner's own size: the knot in the middle of the parcel.
constexpr float kTearX = 0.39f, kTearY = 0.39f, kTearWidth = 0.28f, kTearHeight = 0.16f;
// A tear runs four frames, so it lasts 0.4 seconds, and tearBanner refuses further swipes for that
// long.
constexpr float kTearFrameSeconds = 0.1f;
constexpr float kPanFrameSeconds = 0.15f;
// The logo's fade and the delay after it add up to 1.25 seconds before the banner can be torn;
// startFirstPlayIntro keeps that wait when there is no logo.
constexpr float kMenuFadeSeconds = 0.5f, kLogoFadeSeconds = 1.0f, kReadyDelay = 0.25f;
constexpr float kHandFadeSeconds = 0.1f;
constexpr float kMusicFadeSeconds = 3.0f;
constexpr int kBalloons = 5;
constexpr float kBalloonFrameSeconds = 0.2f;
constexpr int kBalloonZ = 2;
// Above the balloons' 2, so a balloon still rising when the pan begins is covered by it.
constexpr int kPanZ = 60;
constexpr const char* kTearSound = "Audio/Zuzuz Box Disappear";
constexpr const char* kFanfare = "Audio/fanfare banner";

// The frames "<prefix><first>" to "<prefix><last>".
std::vector<engine::SpriteFrame*> framesOf(const std::string& prefix, int first, int last) {
    std::vector<engine::SpriteFrame*> frames;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // Both ends are included and the number is not padded, so the caller puts any leading zero in
    // the prefix: "mainmenu/balloon0" with 1 to 3 gives balloon01, balloon02 and balloon03.
    for (int i = first; i <= last; ++i) frames.push_back(cache->getSpriteFrameForSprite(prefix + std::to_string(i)));
    return frames;
}

engine::Animate* flipBook(const std::vector<engine::SpriteFrame*>& frames, float seconds) {
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, seconds));
}

// The street pan's frames by number: "titlePan_01" ... "titlePan_12".
engine::SpriteFrame* panFrame(int number) {
    // A two-digit number takes 11 characters and the closing zero, which fits in 16; snprintf
    // would cut a longer name short instead of writing past the end.
    char name[16];
    std::snprintf(name, sizeof name, "titlePan_%02d", number);
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
}
// Takes a list and not a range because the pan plays some frames backwards and out of order.
std::vector<engine::SpriteFrame*> panFrames(std::initializer_list<int> numbers) {
    std::vector<engine::SpriteFrame*> frames;
    for (int number : numbers) frames.push_back(panFrame(number));
    return frames;
}
}  // namespace intro_first_play_detail

engine::Size IntroLayer::firstPlayBackdropReference() {
    // The first play's street is drawn at half size: the pan's frames cover the window at twice their size.
    const engine::Size pan =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("titlePan_01")->getOriginalSize();
    // The factor 2 goes with the one in the pan sprite's scale in prepareFirstPlayIntro; change
    // both together or the pan no longer matches the picture.
    return engine::Size(2 * pan.width, 2 * pan.height);
}

// Needs the backdrop picture to be built already, as the banner is looked up in it by name.
// Without a banner it returns before the hand and the pan are made, which is why the later steps
// check each of them before use.
void IntroLayer::prepareFirstPlayIntro() {
    namespace d = intro_first_play_detail;
    engine::Node* picture = getBackdropPicture();
    banner_ = picture ? dynamic_cast<engine::Sprite*>(picture->getChildByName("banner")) : nullptr;
    if (!banner_) return;
    const engine::Size size = banner_->getContentSize();
    // Kept in the banner's own coordinates, to which tearBanner converts each touch. A banner of
    // 1000 by 400 gives an area starting at 390, 156 that is 280 wide and 64 high.
    tearArea_ = engine::Rect(d::kTearX * size.width, d::kTearY * size.height, d::kTearWidth * size.width,
                             d::kTearHeight * size.height);
    hand_ = engine::Sprite::createWithSpriteFrameName("ui/tutorialhand");
    hand_->setName("introHand");
    hand_->setAnchorPoint(engine::Vec2(0, 1));
    // Unseen until the first fade-in of runHandGesture, which also replaces the anchor set here.
    hand_->setOpacity(0);
    hand_->setPosition(tearArea_.origin.x + 0.06f * tearArea_.size.width, tearArea_.origin.y);
    banner_->addChild(hand_.get());

    panSprite_ = engine::Sprite::createWithSpriteFrameName("titlePan_02");
    panSprite_->setName("introPan");
    panSprite_->setPosition(centre_);
    panSprite_->setVisible(false);
    // The pan hangs on the layer and not in the picture, so it has to take over the picture's
    // scale itself; the 2 makes up for its half-size frames.
    panSprite_->setScale(2 * picture->getScale());
    addChild(panSprite_.get(), d::kPanZ);
}

void IntroLayer::beginNewGameIntro() {
    // The age gate's way in: the play button was never pressed, so every locked button is put out of reach.
    if (introStarted_) return;
    // Comes after the check above, so a second call does not log the point again.
    Analytics::getInstance()->logFunnelPoint(1);
    for (const auto& button : playRow_)
        if (button->isLocked()) button->setEnabled(false);
    startFirstPlayIntro();
}

void IntroLayer::startFirstPlayIntro() {
    namespace d = intro_first_play_detail;
    if (introStarted_) return;
    // Set before anything else, since the intro can be entered here directly or through
    // beginNewGameIntro, and a second start would add another touch listener and run the fades
    // twice.
    introStarted_ = true;
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Claiming every touch that reaches the listener is what brings its later moves to
    // onTouchMoved. Each move is tried on its own, so one long drag calls tearBanner many times.
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touches->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        tearBanner(touch->getLocation(), touch->getDelta());
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    if (menuNode_)
        menuNode_->runAction(
            engine::Sequence::create(engine::FadeOut::create(d::kMenuFadeSeconds), engine::Hide::create(), nullptr));
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Saved at the start and not after the closing scene: a player who quits halfway already has
    // the intro marked as completed.
    profile->setIntroCompleted(true);
    profile->save();

    // Until this runs tearBanner refuses every swipe, so the paper cannot be torn while the logo
    // is still fading.
    auto ready = engine::CallFunc::create([this] {
        introReady_ = true;
        runHandGesture(false);
    });
    if (engine::Node* logo = getChildByName("logo"))
        logo->runAction(
            engine::Sequence::create(engine::EaseSineInOut::create(engine::FadeOut::create(d::kLogoFadeSeconds)),
                                     engine::DelayTime::create(d::kReadyDelay), ready, nullptr));
    else
        runAction(
            engine::Sequence::create(engine::DelayTime::create(d::kLogoFadeSeconds + d::kReadyDelay), ready, nullptr));
}

void IntroLayer::runHandGesture(bool mirrored) {
    if (!hand_) return;
    const float height = hand_->getContentSize().height;
    const float turn = mirrored ? -1.0f : 1.0f;
    // The resting place is read once and every round is built around it, so the hand must be put
    // in position before this is called.
    const engine::Vec2 at = hand_->getPosition();
    // The two anchors mirror each other (0.11 and 1 - 0.11), so the hand turns about the same
    // point of its picture whether flipped or not.
    hand_->setAnchorPoint(engine::Vec2(mirrored ? 0.89f : 0.11f, 0.85f));
    hand_->setFlippedX(mirrored);
    engine::Node* hand = hand_.get();
    // One round lasts 2.25 seconds: 0.6 to appear, 0.3 and 0.15 to get ready, 1.2 for the swipe
    // and fade. It ends 1.06 hand heights above the resting place, turned and shrunk, so the first
    // step must reset position, rotation and scale before the next round.
    auto* once = engine::Sequence::create(
        engine::CallFunc::create([hand, at, height] {
            hand->setPosition(at + engine::Vec2(0, 0.4f * height));
            hand->setRotation(0);
            hand->setScale(1);
        }),
        engine::Spawn::create(engine::FadeIn::create(0.6f), engine::RotateTo::create(0.6f, -11 * turn),
                              engine::ScaleTo::create(0.6f, 0.87f), engine::MoveTo::create(0.6f, at), nullptr),
        engine::MoveTo::create(0.3f, at + engine::Vec2(0, 0.08f * height)), engine::DelayTime::create(0.15f),
        engine::Spawn::create(
            engine::Sequence::create(
                engine::EaseInOut::create(engine::MoveBy::create(0.6f, engine::Vec2(0, height)), 2),
                engine::MoveBy::create(0.3f, engine::Vec2(0, -0.04f * height)),
                engine::MoveBy::create(0.3f, engine::Vec2(0, 0.02f * height)), nullptr),
            engine::RotateTo::create(0.6f, 5 * turn),
            engine::Sequence::create(engine::DelayTime::create(0.6f), engine::FadeOut::create(0.6f), nullptr), nullptr),
        nullptr);
    // Never ends by itself; tearBanner stops it when a half is torn.
    hand_->runAction(engine::RepeatForever::create(once));
}

// Returns true only when this move tore a half. Level and downward moves are refused, and so is
// any move while the banner still runs an action, so the second tear cannot start over the first
// one's frames.
bool IntroLayer::tearBanner(const engine::Vec2& worldPoint, const engine::Vec2& delta) {
    namespace d = intro_first_play_detail;
    if (!introReady_ || !banner_ || delta.y <= 0 || banner_->getNumberOfRunningActions() > 0) return false;
    const engine::Vec2 at = banner_->convertToNodeSpace(worldPoint);
    // The swipe may start a little beside the knot: the area counts twice as wide around the same middle.
    const engine::Rect widened(tearArea_.origin.x - tearArea_.size.width / 2, tearArea_.origin.y,
                               2 * tearArea_.size.width, tearArea_.size.height);
    // With the tear area from 390 to 670, touches from 250 to 810 count. The middle stays at 530:
    // anything below it is the left half, and 530 itself belongs to the right.
    if (!widened.containsPoint(at)) return false;
    const bool leftSide = at.x < tearArea_.getMidX();
    if (leftSide ? leftTorn_ : rightTorn_) return false;

    // Which frames: the side torn first has its own four, the second side the next four of the same paper.
    const bool first = !leftTorn_ && !rightTorn_;
    // The half torn first picks the paper for both tears. Left then right plays bannerL_02 to 05
    // and then bannerL_06 to 09; right then left plays the same numbers of bannerR. This must be
    // worked out before the flag below is set, or the first tear would no longer look like the
    // first.
    const std::string paper = (first ? leftSide : leftTorn_) ? "mainmenu/bannerL_0" : "mainmenu/bannerR_0";
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(d::flipBook(d::framesOf(paper, first ? 2 : 6, first ? 5 : 9), d::kTearFrameSeconds));
    (leftSide ? leftTorn_ : rightTorn_) = true;
    const bool both = leftTorn_ && rightTorn_;
    // The fanfare and the celebration join the same sequence, so they wait for the second tear's
    // last frame, while the tearing sound starts at once.
    if (both)
        steps.push_back(engine::CallFunc::create([this] {
            AudioManager::getInstance()->playEffect(d::kFanfare);
            celebrate();
        }));
    banner_->runAction(engine::Sequence::create(steps));
    AudioManager::getInstance()->playEffect(d::kTearSound);

    if (!hand_) return true;
    // The endless gesture would otherwise go on moving and fading the hand against the fade-out
    // below.
    hand_->stopAllActions();
    engine::Node* hand = hand_.get();
    const engine::Rect area = tearArea_;
    // Runs once the hand has faded out. After the second tear the hand is removed and hand_
    // cleared, so later calls find none to move.
    auto* after = engine::CallFunc::create([this, hand, both, leftSide, area] {
        if (both) {
            hand->removeFromParent();
            hand_ = nullptr;
            return;
        }
        // The hand moves to the half still wrapped.
        hand->setPosition(area.origin.x + (leftSide ? 0.94f : 0.06f) * area.size.width, area.origin.y);
        runHandGesture(!leftSide);
    });
    hand_->runAction(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::FadeOut::create(d::kHandFadeSeconds)), after, nullptr));
    return true;
}

void IntroLayer::celebrate() {
    namespace d = intro_first_play_detail;
    engine::Node* backdrop = getChildByName("backdrop");
    engine::Node* clouds = backdrop ? backdrop->getChildByName("clouds") : nullptr;
    const engine::Vec2 middle = banner_->convertToWorldSpace(engine::Vec2(tearArea_.getMidX(), tearArea_.getMidY()));
    if (clouds) {
        if (engine::ParticleSystemQuad* confetti = engine::ParticleSystemQuad::create("Confetti.plist")) {
            confetti->setName("introConfetti");
            confetti->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // The confetti is a child of the clouds, so the world point is converted to their
            // space. Without clouds or the particle file only the confetti is left out.
            confetti->setPosition(clouds->convertToNodeSpace(middle));
            confetti->setScale(visibleSize_.height / 768.0f);
            clouds->addChild(confetti);
        }
    }
    const float top = banner_->convertToWorldSpace(engine::Vec2(0, tearArea_.getMaxY())).y;
    // Two converted points are subtracted so that the width includes whatever scale the banner is
    // shown at.
    const float width = banner_->convertToWorldSpace(engine::Vec2(tearArea_.getMaxX(), 0)).x -
                        banner_->convertToWorldSpace(engine::Vec2(tearArea_.getMinX(), 0)).x;
    for (int i = 0; i < d::kBalloons; ++i) {
        engine::Sprite* balloon = engine::Sprite::createWithSpriteFrameName("mainmenu/balloon01");
        balloon->setName("introBalloon");
        balloon->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        const float u = randomInt(1000) / 1000.0f;
        // u runs from 0 to 0.999, which spreads the balloons about 0.45 of the tear's width to
        // either side of its middle.
        balloon->setPosition(middle.x + 0.9f * width * (0.5f - u), top);
        balloon->runAction(engine::RepeatForever::create(
            d::flipBook(d::framesOf("mainmenu/balloon0", 1, 3), d::kBalloonFrameSeconds)));
        const engine::Size size = balloon->getContentSize();
        // The sideways drift is at most one balloon width either way. The anchor is at the
        // balloon's top, so its own height is added to the climb: from 300 in a layer 800 high, a
        // balloon of 100 rises 600 and its lower edge just reaches the top.
        const engine::Vec2 rise((randomInt(101) - 50) / 50.0f * size.width,
                                getContentSize().height - top + size.height);
        // A start up to 0.75 seconds late and a rise of 2 to 3 seconds mean that the last balloon
        // is gone after 3.75 seconds at the latest.
        balloon->runAction(engine::Sequence::create(engine::DelayTime::create(randomInt(4) * 0.25f),
                                                    engine::MoveBy::create(2 + randomInt(3) * 0.5f, rise),
                                                    engine::RemoveSelf::create(), nullptr));
        addChild(balloon, d::kBalloonZ);
    }
    runAction(engine::Sequence::create(MusicFade::create(d::kMusicFadeSeconds, 0.0f),
                                       engine::CallFunc::create([this] { playClosingSequence(); }), nullptr));
}

void IntroLayer::playClosingSequence() {
    namespace d = intro_first_play_detail;
    AudioManager* audio = AudioManager::getInstance();
    // The music is stopped before the volume is put back; the other way round the faded track
    // would be heard again at the player's volume.
    audio->stopMusic();
    audio->setMusicVolume(PlayerProfile::getInstance()->getMusicVolume());
    audio->playEffect("Audio/rival creepy music");
    if (!panSprite_) return;
    engine::Sprite* pan = panSprite_.get();
    pan->setVisible(true);
    const float scale = pan->getScale();
    engine::Node* backdrop = getChildByName("backdrop");
    engine::Node* clouds = backdrop ? backdrop->getChildByName("clouds") : nullptr;
    // The whole sequence takes 5.9 seconds: 0.75 for the opening frames, 1.5 for frame 5, 1.65 for
    // the eleven frames after the lightning, and 2 with the pan hidden. Frame 5 alone is shown at
    // half the scale, which is the picture's own.
    pan->runAction(engine::Sequence::create(
        d::flipBook(d::panFrames({1, 2, 3, 4}), d::kPanFrameSeconds), engine::DelayTime::create(d::kPanFrameSeconds),
        engine::CallFunc::create([pan, scale] { pan->setScale(scale / 2); }),
        d::flipBook(d::panFrames({5}), d::kPanFrameSeconds), engine::DelayTime::create(1.35f),
        engine::CallFunc::create([pan, scale, clouds] {
            pan->setScale(scale);
            AudioManager::getInstance()->playEffect("Audio/lightning");
            // The confetti hangs on the clouds and disappears with them.
            if (clouds) clouds->setVisible(false);
        }),
        d::flipBook(d::panFrames({6, 7, 8, 9, 10, 11, 4, 3, 2, 1, 12}), d::kPanFrameSeconds), engine::Hide::create(),
        engine::DelayTime::create(2.0f), engine::CallFunc::create([] {
            AudioManager* audio = AudioManager::getInstance();
            audio->playMusic(MUSIC);
            audio->setMusicVolume(PlayerProfile::getInstance()->getMusicVolume());
            DayScenes(*GameManager::getInstance(), *PlayerProfile::getInstance()).goToNewsScene();
        }),
        nullptr));
}
