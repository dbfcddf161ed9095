/*
 * Draws the waiting overlay and counts the requests that need it. init() builds the dim layer, the
 * spinner with its bears and the touch listener; show() adds the node to the running scene and
 * starts the fade-in; hide() starts the fade-out through dismiss(), which ends with the node
 * removing itself. shown_ and showCount_ are static and shared by the instances, so an indicator
 * that leaves clears them only while it is the one shown.
 */
#include "ui/ActivityIndicator.h"

#include <cstdio>
#include <vector>

#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "ui/AdvLabel.h"

namespace activity_indicator_detail {
// The pizza turns once every 1.5 s; each bear hops once a turn.
constexpr float kTurn = 1.5f;
// Wait, up, down and rest add up to one turn: 0.90825 + 2 * 0.1875 + 0.21675 = 1.5. Change one and
// another must make up for it, or the hops drift against the pizza.
constexpr float kHopWait = 0.90825f, kHopHalf = 0.1875f, kHopRest = 0.21675f;
constexpr float kHopHeight = 0.125f;
// Seconds. The node removes itself after kShrink, so a longer kDimOut would be cut off.
constexpr float kFadeIn = 0.3f, kGrow = 0.5f, kShrink = 0.5f, kDimOut = 0.2f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kSmallest = 0.01f;
}  // namespace activity_indicator_detail

ActivityIndicator* ActivityIndicator::create() { return engine::createAndInit<ActivityIndicator>(); }

ActivityIndicator::~ActivityIndicator() { forgetIfShown(); }

void ActivityIndicator::cleanup() {
    forgetIfShown();
    engine::Node::cleanup();
}

// An indicator still shrinking after hide() is no longer shown_, so its cleanup leaves a newer
// indicator and its count alone.
void ActivityIndicator::forgetIfShown() {
    // Leaving with the scene: the next show must put an indicator on screen again.
    if (shown_ != this) return;
    shown_ = nullptr;
    showCount_ = 0;
}

bool ActivityIndicator::init() {
    namespace d = activity_indicator_detail;
    using namespace engine;
    if (!Node::init()) return false;
    const Size win = Director::getInstance()->getWinSize();
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 0), win.width, win.height);
    // show() puts this node's origin at the scene's centre, so the layer is moved back by half a
    // window to cover it: by (-400, -300) for 800 by 600.
    dim->setPosition(-win.width / 2, -win.height / 2);
    addChild(dim);
    dim_ = dim;

    Sprite* spinner = Sprite::create(SPINNER_PICTURE);
    if (!spinner) return false;
    spinner->setCascadeOpacityEnabled(true);
    spinner->setScale(d::kSmallest);
    spinner->runAction(RepeatForever::create(RotateBy::create(d::kTurn, 360)));
    spinner->setName("spinner");
    addChild(spinner);
    spinner_ = spinner;

    addBear(0, 1.0f);
    addBear(15, 0.9f);
    addBear(30, 0.8f);

    auto* touches = EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    return true;
}

void ActivityIndicator::addBear(float angleOffset, float scale) {
    namespace d = activity_indicator_detail;
    using namespace engine;
    const Size pizza = spinner_->getContentSize();
    // The carrier turns against the pizza, so the bear keeps its place on screen while the rim runs under it.
    Node* carrier = Node::create();
    carrier->setCascadeOpacityEnabled(true);
    carrier->setPosition(pizza.width / 2, pizza.height / 2);
    carrier->setRotation(angleOffset);
    carrier->runAction(RepeatForever::create(RotateBy::create(d::kTurn, -360)));
    spinner_->addChild(carrier);

    Sprite* bear = Sprite::createWithSpriteFrameName("ui/bears/bear_01");
    bear->setAnchorPoint(Vec2(0.5f, 0));
    // The feet stand 0.475 of the pizza's height from its centre, just inside the rim; for a
    // height of 200 that is 95.
    bear->setPosition(0, 0.5f * 0.95f * pizza.height);
    bear->setFlippedX(true);
    bear->setScale(scale);
    carrier->addChild(bear);

    std::vector<SpriteFrame*> frames;
    for (int i = 1; i <= 6; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "ui/bears/bear_0%d", i);
        frames.push_back(SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name));
    }
    // Smaller bears run faster.
    bear->runAction(RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames, 0.1f * scale))));

    const float hop = d::kHopHeight * pizza.height;
    RefPtr<Action> hopping = RepeatForever::create(Sequence::create(
        DelayTime::create(d::kHopWait), EaseSineOut::create(MoveBy::create(d::kHopHalf, Vec2(0, hop))),
        EaseSineIn::create(MoveBy::create(d::kHopHalf, Vec2(0, -hop))), DelayTime::create(d::kHopRest), nullptr));
    if (angleOffset == 0) {
        bear->runAction(hopping.get());
    } else {
        // The hop starts later by the time the pizza needs to turn through the offset: 0.0625 s
        // for 15 degrees, 0.125 s for 30. The captured RefPtr keeps the hop alive until then.
        bear->runAction(Sequence::create(DelayTime::create(d::kTurn * angleOffset / 360),
                                         CallFunc::create([bear, hopping] { bear->runAction(hopping.get()); }),
                                         nullptr));
    }
}

void ActivityIndicator::show(const std::string& caption) {
    namespace d = activity_indicator_detail;
    using namespace engine;
    // A nested show's own indicator and caption are not used, but it still needs its hide().
    if (++showCount_ > 1) return;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        // Nothing was put up, so the request is not counted and the next show() tries again.
        showCount_ = 0;
        return;
    }
    shown_ = this;
    const Size size = scene->getContentSize();
    setPosition(size.width / 2, size.height / 2);
    scene->addChild(this, Z_ORDER);

    const float pizzaHeight = spinner_->getContentSize().height;
    if (!caption.empty()) {
        if (AdvLabel* label =
                AdvLabel::create(getFontName(getGameLanguageCode(false), false), caption, TextHAlignment::CENTER)) {
            label->enableShadow(Color4B::BLACK, Size(2, -2), 0);
            label->setPosition(0, -0.6f * pizzaHeight);
            label->setOpacity(0);
            label->runAction(FadeTo::create(d::kFadeIn, DIM_OPACITY));
            label->setName("caption");
            addChild(label);
            caption_ = label;
        }
    }
    dim_->runAction(FadeTo::create(d::kFadeIn, DIM_OPACITY));
    spinner_->setOpacity(0);
    spinner_->runAction(Spawn::create(FadeIn::create(d::kFadeIn),
                                      EaseElasticOut::create(ScaleTo::create(d::kGrow, 1.0f), d::kElasticPeriod),
                                      nullptr));
}

void ActivityIndicator::hide() {
    // From 2 the count falls to 1 and the indicator stays; from 1 it falls to 0 and the code below
    // takes it away.
    if (showCount_ > 0 && --showCount_ > 0) return;
    showCount_ = 0;
    if (ActivityIndicator* shown = shown_) {
        // Cleared before the shrinking starts, so a show() in that half second puts up a new
        // indicator.
        shown_ = nullptr;
        shown->dismiss();
    }
}

void ActivityIndicator::dismiss() {
    namespace d = activity_indicator_detail;
    using namespace engine;
    // Stops a grow or fade-in still under way, which would fight the shrinking. That stops the
    // turn as well, so it is started again.
    spinner_->stopAllActions();
    spinner_->runAction(RepeatForever::create(RotateBy::create(d::kTurn, 360)));
    spinner_->runAction(
        Spawn::create(FadeOut::create(d::kShrink),
                      EaseElasticIn::create(ScaleTo::create(d::kShrink, d::kSmallest), d::kElasticPeriod), nullptr));
    runAction(Sequence::create(DelayTime::create(d::kShrink), RemoveSelf::create(), nullptr));
    dim_->runAction(FadeTo::create(d::kDimOut, 0));
    if (caption_) caption_->runAction(FadeTo::create(d::kDimOut, 0));
    // Gone from the count already; its touch guard goes with it when it leaves.
}
