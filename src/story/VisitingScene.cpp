/*
 * Runs a visit in which the player scrolls through a place, taps the host standing there and talks
 * to a close-up figure between letterbox bars. A busy state steers it: while idle the clock
 * advances and the host can be tapped, and the other states block both. Changes of view are chains
 * of callbacks, where one figure's exit starts the next step and the last step sets the new state.
 * Clock readings drive the percentage and the faces, and when time is up they hand over to
 * onVisitTimeUp. Leaving draws a black curtain and pops the scene.
 */
#include "story/VisitingScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "engine/ui/ScrollView.h"
#include "game/SheetHolds.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/visits/QuestSystem.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"
#include "ui/FloatingTextLayer.h"
#include "ui/PromptLayer.h"

namespace visiting_scene_detail {

// The constructor side and the destructor walk this same list, so a sheet added here is both
// loaded and unloaded.
constexpr const char* kSheets[] = {"Ch5_Investigation", "CollectionIconSprites", "Counter Sprites"};
constexpr const char* kHappyFace = "Counter/UI2_happiness_happy";
constexpr const char* kMehFace = "Counter/UI2_happiness_meh";
constexpr const char* kMadFace = "Counter/UI2_happiness_mad";
const engine::Color3B kLabelColour(240, 229, 238);
const engine::Color4B kLabelShadow(79, 23, 29, 255);
constexpr float kBarShare = 0.12f;  // of the screen's height, each letterbox bar
constexpr float kBarSeconds = 0.5f;
// Among the scene's children a higher order is drawn on top: the gem meter stays visible over the
// bars, the prompt lies over both, and the leave curtain covers them in turn.
constexpr int kBarZ = 1000;
constexpr int kPromptZ = 1003;
constexpr int kLeaveCurtainZ = 2000;
constexpr int kTutorialOverlayZ = 1000;
constexpr int kTutorialHandZ = 1001;
constexpr int kGemMeterZ = 1002;
// Counts among the siblings of the sparkling sprite, not among the scene's own children, because
// the sparkle is added to the sprite's parent.
constexpr int kSparkleZ = 99;
constexpr float kLeaveFadeSeconds = 0.5f;
// The tutorial steps at which a tap on the host moves the visit tutorial on.
constexpr int kTalkTutorialSteps[] = {120, 125};

// Happy and normal share one face. An unknown mood gives nullptr, and setMoodFace then keeps the
// face that is showing.
const char* faceFor(int mood) {
    switch (mood) {
    case visits::kMoodHappy:
    case visits::kMoodNormal: return kHappyFace;
    case visits::kMoodIrritated: return kMehFace;
    case visits::kMoodMad: return kMadFace;
    default: return nullptr;
    }
}

// The HUD code reads the size of the result and adds children to it without a check, so a missing
// frame must still give a sprite.
engine::Sprite* frameOrBlank(const std::string& frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    return sprite ? sprite : engine::Sprite::create();
}

// A bounding box is expressed in the parent's space, so the touch is converted to that space
// first. A node without a parent cannot be hit.
bool hits(engine::Node* node, engine::Touch* touch) {
    if (!node || !node->getParent()) return false;
    return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(touch->getLocation()));
}

}  // namespace visiting_scene_detail

VisitingScene::~VisitingScene() {
    namespace d = visiting_scene_detail;
    // Both listeners hold lambdas that capture this scene, so they must not outlive it.
    if (figureListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(figureListener_);
    if (keyListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(keyListener_);
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) {
        for (const char* sheet : d::kSheets) holds->unload(sheet);
        for (const std::string& sheet : extraSheets) holds->unload(sheet);
    }
}

bool VisitingScene::init(const std::string& visitId, bool investigationVisit) {
    namespace d = visiting_scene_detail;
    if (!BaseScene::init()) return false;
    setName("visitingScene");
    // Comes before buildHud, which looks its frames up by name and would otherwise find them
    // missing.
    for (const char* sheet : d::kSheets) SheetHolds::getInstance()->load(sheet);
    // The places read the chapter's items and evidence; a game that has not opened the chapter yet reads them now.
    CSVManager* tables = CSVManager::getInstance();
    if (tables->getCh5InvestigationKeys().empty()) tables->loadChapter5Tables();
    visitId_ = visitId;
    investigationVisit_ = investigationVisit;

    const engine::Size size = getContentSize();
    // Made before the HUD and the scene's content, because buildTallPicture, disableHud and
    // enableHud use the scroll view without a check.
    scrollView_ = engine::ui::ScrollView::create();
    scrollView_->setName("visitScroll");
    scrollView_->setContentSize(size);
    scrollView_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scrollView_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    scrollView_->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    scrollView_->setBounceEnabled(false);
    // The scroll view lies above the scene in touch order; if it swallowed touches, the scene's
    // own listener would not hear a tap on the host.
    scrollView_->setSwallowTouches(false);
    scrollView_->setScrollBarEnabled(false);
    addChild(scrollView_);

    buildHud();
    buildScene();

    keyListener_ = engine::EventListenerKeyboard::create();
    keyListener_->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        onKeyPressed(static_cast<int>(key), event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener_, this);
    figureListener_ = engine::EventListenerTouchOneByOne::create();
    // Only touches that onFigureTouch accepts are swallowed; a touch beside the host goes on to
    // other listeners.
    figureListener_->setSwallowTouches(true);
    figureListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onFigureTouch(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(figureListener_, this);
    onHoverEnd();

    // A visit opened in the middle of a tutorial keeps a full meter until a stay starts the clock.
    if (TutorialSystem::getInstance()->step == 0) startClock();
    // Runs last, when the HUD, the content, the listeners and possibly the clock are in place.
    afterInit();
    return true;
}

void VisitingScene::buildHud() {
    namespace d = visiting_scene_detail;
    const engine::Size size = getContentSize();
    if (hasSafeAreaInsets()) {
        const engine::Rect safe = engine::Director::getInstance()->getOpenGLView()->getSafeAreaRect();
        // The larger of the two side insets is used on both sides: on a view 2000 wide with a safe
        // area from 80 to 1960, max(40, 80) gives 80.
        safeMargin_ = std::max(size.width - safe.getMaxX(), safe.getMinX());
    }
    const float aspect = getAspectScale();
    engine::SpriteFrame* hudButton =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui/hudbutton_top_normal");
    // A fifth of the button's scaled height: 100 high at scale 1 gives 20. A missing frame gives
    // no inset. getDialogueBubbleRect uses the same value as its margin.
    hudInset_ = aspect * (hudButton ? hudButton->getOriginalSize().height : 0.0f) * 0.2f;
    const float left = 0.02f * size.width + safeMargin_;
    const std::string language = normalizeLanguageCode(getGameLanguageCode(false));
    // Japanese and Korean take a tenth off the percentage's size: for a face 100 high the label
    // gets 40.5 instead of 45.
    const float fontFactor = (language == "ja" || language == "ko") ? 0.9f : 1.0f;

    happinessFrame_ = d::frameOrBlank("Counter/UI2_happiness_frame");
    happinessFrame_->setName("happinessFrame");
    happinessFrame_->setAnchorPoint(engine::Vec2(0, 1));
    happinessFrame_->setScale(aspect);
    // The top row hangs as far under the screen's edge as the back button stands over its foot.
    happinessFrame_->setPosition(left, size.height - hudInset_);
    addChild(happinessFrame_, 2);
    // Face and label are children of the frame, so their places are shares of its unscaled size
    // and the aspect scale reaches them through the frame.
    happinessFace_ = d::frameOrBlank(d::kHappyFace);
    happinessFace_->setName("happinessFace");
    // In the round well of the frame, as the counter's meter holds it.
    happinessFace_->setPosition(0.28f * happinessFrame_->getContentSize().width,
                                0.55f * happinessFrame_->getContentSize().height);
    happinessFrame_->addChild(happinessFace_);
    happinessLabel_ = AdvLabel::create(getBitmapFontName(getGameLanguageCode(false), false), "100%");
    if (happinessLabel_) {
        const engine::Size frame = happinessFrame_->getContentSize();
        happinessLabel_->setName("happinessLabel");
        happinessLabel_->setFontSize(happinessFace_->getContentSize().height * 0.45f * fontFactor);
        happinessLabel_->setTextColor(engine::Color4B(d::kLabelColour.r, d::kLabelColour.g, d::kLabelColour.b, 255));
        happinessLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        happinessLabel_->setPosition(0.68f * frame.width, 0.57f * frame.height);
        happinessLabel_->enableShadow(d::kLabelShadow, engine::Size(0, -4));
        happinessFrame_->addChild(happinessLabel_);
    }

    gemMeter_ = CoinMeter::create(false, true);
    if (gemMeter_) {
        gemMeter_->setName("gemMeter");
        gemMeter_->setScale(aspect);
        gemMeter_->setPosition(0.98f * size.width - safeMargin_, size.height - hudInset_);
        // Stays hidden until playTimeUp shows it; stayInVisitScene hides it again.
        gemMeter_->setVisible(false);
        addChild(gemMeter_, d::kGemMeterZ);
    }

    backButton_ = AdvButton::create("ui/back_unpressed", "ui/back_pressed", "ui/back_unpressed", false, 0.0f);
    if (backButton_) {
        backButton_->setName("back");
        // The button is placed by its centre, so half its drawn size is added to the inset: 100
        // wide with an inset of 20 and no safe margin gives x = 70.
        const engine::Size button = backButton_->getContentSize() * backButton_->getScale();
        backButton_->setPosition(button.width / 2 + hudInset_ + safeMargin_, button.height / 2 + hudInset_);
        backButton_->setClickSound("Audio/Button Forward", 1.0f);
        backButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) confirmLeave();
        });
        addChild(backButton_, 2);
    }
}

// ---- the clock -----------------------------------------------------------------------------------------------

void VisitingScene::startClock() {
    // clockScheduled_ records whether update is scheduled, so a second call starts the clock again
    // without scheduling update twice.
    clock_.start();
    if (!clockScheduled_) scheduleUpdate();
    clockScheduled_ = true;
}

void VisitingScene::stopClock() {
    clock_.stop();
    if (clockScheduled_) unscheduleUpdate();
    clockScheduled_ = false;
}

void VisitingScene::update(float dt) {
    // Time spent on a talk or a change of figures is dropped, not saved up for later. The second
    // test matters for continueClockAt, which calls update directly even when the clock is not
    // scheduled.
    if (busy_ != kIdle || !clockScheduled_) return;
    refreshMeter(clock_.advance(dt));
}

void VisitingScene::continueClockAt(float elapsed) {
    clock_.setElapsed(elapsed);
    // A step of zero redraws the meter from the new time without spending more. If the scene is
    // busy or the clock is not scheduled, the time is stored but the meter stays as it is.
    update(0.0f);
}

// Readings from update and from applyMissedTapPenalty both pass through here, so a penalty that
// uses up the time ends the visit just as the running clock does.
void VisitingScene::refreshMeter(const visits::VisitClock::Reading& reading) {
    if (happinessLabel_) {
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", reading.percent);
        happinessLabel_->setString(text);
    }
    if (reading.moodChanged) setMoodFace(reading.mood);
    if (reading.timeUp) {
        // The clock is taken off the schedule before the hook is called, so that a startClock made
        // inside onVisitTimeUp is not undone afterwards.
        unscheduleUpdate();
        clockScheduled_ = false;
        onVisitTimeUp();
    }
}

bool VisitingScene::isOnFullBodyFigure(engine::Touch* touch) const {
    // After dismissAndHide the flag is off, so the host no longer counts as hit although its node
    // is kept.
    return fullBodyFigure_ && figureClickable_ && visiting_scene_detail::hits(fullBodyFigure_, touch);
}

void VisitingScene::applyMissedTapPenalty() {
    if (busy_ != kIdle) return;
    visits::VisitClock::Reading after;
    // The meter is redrawn only when the clock reports that the penalty took effect; otherwise the
    // reading is not used.
    if (clock_.applyMissedTap(&after)) refreshMeter(after);
}

void VisitingScene::setMoodFace(int mood) {
    // The clock is told too, because makeDialogueFigure takes the mood of a new figure from it;
    // otherwise a figure made later could disagree with the face in the meter.
    clock_.setMood(mood);
    if (const char* face = visiting_scene_detail::faceFor(mood)) {
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(face))
            happinessFace_->setSpriteFrame(frame);
    }
    if (fullBodyFigure_) fullBodyFigure_->setMood(mood, false);
    if (dialogueFigure_) dialogueFigure_->setMood(mood, false);
}

// ---- the HUD and the bars -------------------------------------------------------------------------------------

void VisitingScene::disableHud() {
    // Hiding the button also turns Escape off, since onKeyPressed asks whether the button is
    // visible.
    if (backButton_) backButton_->setVisible(false);
    scrollView_->setTouchEnabled(false);
}

void VisitingScene::enableHud() {
    if (backButton_) backButton_->setVisible(true);
    scrollView_->setTouchEnabled(true);
}

void VisitingScene::showLetterboxBars() {
    namespace d = visiting_scene_detail;
    const engine::Size size = getContentSize();
    const float barHeight = d::kBarShare * size.height;
    // The bars are made together, so testing one is enough, and they start outside the screen. On
    // a view 1000 high each is 120 high: the top one slides from 1000 to 880, the bottom one from
    // -120 to 0.
    if (!topBar_) {
        topBar_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), size.width, barHeight);
        topBar_->setName("letterboxTop");
        topBar_->setPosition(0, size.height);
        addChild(topBar_, d::kBarZ);
        bottomBar_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), size.width, barHeight);
        bottomBar_->setName("letterboxBottom");
        bottomBar_->setPosition(0, -barHeight);
        addChild(bottomBar_, d::kBarZ);
    }
    // A slide still under way is stopped first; otherwise a quick hide and show would leave two
    // moves pulling at the same bar.
    topBar_->stopAllActions();
    bottomBar_->stopAllActions();
    topBar_->runAction(engine::MoveTo::create(d::kBarSeconds, engine::Vec2(0, size.height - barHeight)));
    bottomBar_->runAction(engine::MoveTo::create(d::kBarSeconds, engine::Vec2(0, 0)));
}

void VisitingScene::hideLetterboxBars() {
    namespace d = visiting_scene_detail;
    const engine::Size size = getContentSize();
    // The bars are parked outside the screen, not removed, and showLetterboxBars uses them again.
    if (topBar_) {
        topBar_->stopAllActions();
        topBar_->runAction(engine::MoveTo::create(d::kBarSeconds, engine::Vec2(0, size.height)));
    }
    if (bottomBar_) {
        bottomBar_->stopAllActions();
        bottomBar_->runAction(
            engine::MoveTo::create(d::kBarSeconds, engine::Vec2(0, -bottomBar_->getContentSize().height)));
    }
}

engine::Rect VisitingScene::getDialogueBubbleRect() const {
    const engine::Size size = getContentSize();
    const float bar = visiting_scene_detail::kBarShare * size.height;
    const float h = hudInset_;
    const float m = safeMargin_;
    float w = 0, s = 1, x = 0;
    if (dialogueFigure_) {
        w = dialogueFigure_->getContentSize().width;
        s = dialogueFigure_->getScale();
        x = dialogueFigure_->getPositionX();
    }
    // On a 2000 x 1000 view with inset 20, no safe margin and a figure 400 wide at scale 1 and x =
    // 240, the origin is (400, 140) and the size 1540 x 720. Without a figure the rectangle starts
    // at the left edge.
    const engine::Vec2 origin(x + 0.4f * w * s, h + bar);
    return engine::Rect(origin.x, origin.y, size.width - origin.x - 0.1f * w * s - h - m,
                        size.height - 2 * bar - 2 * h);
}

engine::Node* VisitingScene::addGoldenSparkle(engine::Sprite* sprite, float sizeFactor, float /*secondFactor*/) {
    namespace d = visiting_scene_detail;
    if (!sprite || !sprite->getParent()) return nullptr;
    engine::ParticleSystemQuad* sparkle = engine::ParticleSystemQuad::create("Golden.plist");
    if (!sparkle) return nullptr;
    sparkle->setName("goldenSparkle");
    const engine::Size area = sprite->getContentSize() * sizeFactor;
    const float unit = 0.25f * getContentSize().height;
    // One particle for each square with sides of a quarter of the screen's height, but at least
    // two. On a view 1000 high an area of 1000 x 500 gives 500000 / 62500 = 8.
    const int count = std::max(2, static_cast<int>((area.width * area.height) / (unit * unit)));
    sparkle->setPosVar(engine::Vec2(area.width / 2, area.height / 2));
    sparkle->setTotalParticles(count);
    // The sparkle is a sibling of the sprite and copies its position once, so it does not follow
    // when the sprite moves later and is not removed with it.
    sparkle->setPosition(sprite->getPosition());
    sprite->getParent()->addChild(sparkle, d::kSparkleZ);
    return sparkle;
}

// ---- figures ---------------------------------------------------------------------------------------------------

Character* VisitingScene::makeDialogueFigure(const std::string& name) {
    // The figure takes the clock's present mood, so one made late in the visit matches the meter.
    // It is returned without a parent; createDialogueFigure adds it to the scene.
    Character* figure = Character::create(name, clock_.mood(), background_ ? background_->getScale() : 1.0f);
    if (!figure) return nullptr;
    figure->setName("dialogueFigure");
    figure->setPosition(figure->getContentSize().width * figure->getScale() * 0.6f + safeMargin_, 0);
    figure->setDelegate(this);
    figure->bubbleLayer = this;
    return figure;
}

void VisitingScene::createDialogueFigure() {
    if (dialogueFigure_) return;
    dialogueFigure_ = makeDialogueFigure("Revovure");
    if (!dialogueFigure_) return;
    addChild(dialogueFigure_, 2);
    // Must come after dialogueFigure_ is set: the rectangle is worked out from that figure's size,
    // scale and place, and without it would run under the figure.
    dialogueFigure_->setDialogueBubbleRect(getDialogueBubbleRect());
}

// The host is made on first use, inside the background, and kept for later calls. When there is no
// background or the character cannot be made, done runs at once so that the caller's chain goes
// on.
void VisitingScene::showFullBodyFigure(float duration, const std::function<void()>& done) {
    if (!fullBodyFigure_ && background_) {
        fullBodyFigure_ = Character::create("Revovure", 7, 0.5f);
        if (fullBodyFigure_) {
            const engine::Size size = getContentSize();
            fullBodyFigure_->setName("fullBodyFigure");
            fullBodyFigure_->setPosition(0.65f * size.width, 0.35f * size.height);
            background_->addChild(fullBodyFigure_);
        }
    }
    if (!fullBodyFigure_) {
        if (done) done();
        return;
    }
    fullBodyFigure_->playEnterAnimation(
        done ? done : [] {}, 0.0f, duration);
}

// Without a host nothing happens and done does not run, so a caller that must go on checks first,
// as playTimeUp does. The exit takes kFigureSeconds whatever duration is passed.
void VisitingScene::hideFullBodyFigure(float /*duration*/, const std::function<void()>& done) {
    if (!fullBodyFigure_) return;
    fullBodyFigure_->playExitAnimation(
        done ? done : [] {}, kFigureSeconds);
}

void VisitingScene::showDialogueFigure(float duration, const std::function<void()>& done) {
    if (!dialogueFigure_) createDialogueFigure();
    // done still runs when no figure can be made, so a state change waiting in it is not lost.
    if (!dialogueFigure_) {
        if (done) done();
        return;
    }
    dialogueFigure_->setVisible(true);
    dialogueFigure_->playEnterAnimation(
        done ? done : [] {}, 0.0f, duration);
}

void VisitingScene::hideDialogueFigure(float /*duration*/, const std::function<void()>& done) {
    if (!dialogueFigure_) return;
    // The bubble goes before the exit starts, so the text does not hang in the air while its
    // speaker leaves. As with the host, done does not run when there is no figure.
    dialogueFigure_->removeBubble();
    dialogueFigure_->playExitAnimation(
        done ? done : [] {}, kFigureSeconds);
}

void VisitingScene::say(Character* figure, const std::string& lineId) {
    if (!figure || lineId.empty()) return;
    figure->showDialogue(DialogueSystem::getInstance()->getLine(lineId));
}

// ---- talking ---------------------------------------------------------------------------------------------------

bool VisitingScene::onFigureTouch(engine::Touch* touch) {
    namespace d = visiting_scene_detail;
    // Returning false leaves the touch to other listeners, so the player can still act on the
    // place while the host cannot be tapped.
    if (!fullBodyFigure_ || busy_ != kIdle || !figureClickable_) return false;
    if (!d::hits(fullBodyFigure_, touch)) return false;
    // A visit whose host has nothing to say starts no talk: the player keeps looking around.
    if (visitDefinition().dialogue.empty()) return true;
    // Set before the animations start, so that a second tap during the change finds the scene busy
    // and does not start another talk.
    busy_ = kSwitching;
    disableHud();
    // The bars wait until the host has left, and the talk waits until the close-up figure has come
    // in.
    hideFullBodyFigure(kFigureSeconds, [this] {
        showLetterboxBars();
        showDialogueFigure(kFigureSeconds, [this] { startConversation(); });
    });
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // The break matters because nextStep may change the step while the list is being walked: a
    // move from 120 to 125 would otherwise match again and advance the tutorial twice.
    for (int step : d::kTalkTutorialSteps)
        if (tutorial->step == step) {
            tutorial->nextStep();
            break;
        }
    return true;
}

void VisitingScene::startConversation() {
    busy_ = kInDialogue;
    const VisitDefinition visit = visitDefinition();
    // An empty id means that no visit was found, and a fixed voice is used. Both figures get the
    // voice before the line is shown.
    const int voice = visit.id.empty() ? 3 : visit.voice;
    for (Character* figure : {fullBodyFigure_, dialogueFigure_})
        if (figure) figure->visit.gender = voice;
    say(dialogueFigure_, visit.dialogue);
}

std::vector<engine::SpriteFrame*> VisitingScene::knownFrames(const std::string& prefix, int first, int last,
                                                             bool twoDigits, bool stopAtGap) {
    // With numbers 1 to 4 and frame 3 missing, the result is 1, 2, 4, or just 1, 2 when stopAtGap
    // is set.
    std::vector<engine::SpriteFrame*> frames;
    for (int n = first; n <= last; ++n) {
        char number[16];
        std::snprintf(number, sizeof number, twoDigits ? "%02d" : "%d", n);
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(prefix + number);
        if (frame) frames.push_back(frame);
        else if (stopAtGap) break;
    }
    return frames;
}

void VisitingScene::loopFrames(engine::Sprite* sprite, const std::vector<engine::SpriteFrame*>& frames, float seconds) {
    if (!sprite || frames.empty()) return;
    // The loop has no end of its own, and a second call would add another loop beside the first,
    // both switching the same sprite's frames.
    sprite->runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, seconds))));
}

bool VisitingScene::touchHits(engine::Node* node, engine::Touch* touch) {
    return visiting_scene_detail::hits(node, touch);
}

void VisitingScene::buildTallPicture(const std::string& pictureFile, float openAt) {
    background_ = engine::Sprite::create(pictureFile);
    if (!background_) background_ = engine::Sprite::create();
    background_->setName("shopBackground");
    const engine::Size view = scrollView_->getContentSize();
    const engine::Size picture = background_->getContentSize();
    // The picture is fitted to the view's width and may be taller than the view. An empty sprite
    // has no width and keeps scale 1, which avoids a division by zero.
    const float scale = picture.width > 0 ? view.width / picture.width : 1.0f;
    background_->setScale(scale);
    const engine::Size scaled = picture * scale;
    background_->setPosition(scaled.width / 2, scaled.height / 2);
    scrollView_->getInnerContainer()->addChild(background_, 0);
    // The inner size is set before the position, since the range through which the container can
    // scroll follows from it. With a view 1000 high and a picture 3000 high, the offset is -2000 *
    // openAt: 0 opens at the foot, 0.5 in the middle and 1 at the top.
    scrollView_->setInnerContainerSize(engine::Size(view.width, scaled.height));
    if (scaled.height > view.height)
        scrollView_->setInnerContainerPosition(engine::Vec2(0, (view.height - scaled.height) * openAt));
}

std::vector<engine::Node*> VisitingScene::addItemHotspots(const std::string& category) {
    // An item's columns 5 to 8 are a rectangle in a 5000 x 3750 frame laid over the picture.
    constexpr float kFrameWidth = 5000.0f;
    constexpr float kFrameHeight = 3750.0f;
    std::vector<engine::Node*> spots;
    if (!background_) return spots;
    const engine::Size picture = background_->getContentSize();
    for (const Ch5CollectableItem& item : CSVManager::getInstance()->getCh5CollectableItems(category)) {
        // The spot has no opacity and serves as an area to hit. As a child of the picture it is
        // measured in the picture's unscaled size and scrolls with it: on a picture 2500 wide, a
        // value5 of 500 gives 500 / 5000 * 2500 = 250.
        engine::LayerColor* spot =
            engine::LayerColor::create(engine::Color4B(128, 0, 0, 0), item.value5 / kFrameWidth * picture.width,
                                       item.value6 / kFrameHeight * picture.height);
        spot->setName("hotspot_" + std::to_string(item.number));
        // The tag carries the item's number, so a spot that was hit can be matched to its item.
        spot->setTag(item.number);
        spot->setPosition(item.value7 / kFrameWidth * picture.width, item.value8 * picture.height / kFrameHeight);
        background_->addChild(spot, 2);
        spots.push_back(spot);
    }
    return spots;
}

void VisitingScene::showStandingFigure(const std::string& name, const engine::Vec2& at, int z, float duration,
                                       const std::function<void()>& done) {
    // Name, place and order count only when the figure is made; later calls show the existing one
    // where it stands. The place is a share of the picture, so (0.5, 0.5) is its middle.
    if (!fullBodyFigure_ && background_) {
        fullBodyFigure_ = Character::create(name, 7, 1.0f);
        if (fullBodyFigure_) {
            const engine::Size picture = background_->getContentSize();
            fullBodyFigure_->setName("fullBodyFigure");
            fullBodyFigure_->setPosition(at.x * picture.width, at.y * picture.height);
            fullBodyFigure_->startIdleAnimation();
            background_->addChild(fullBodyFigure_, z);
        }
    }
    if (!fullBodyFigure_) {
        if (done) done();
        return;
    }
    Character* figure = fullBodyFigure_;
    const std::function<void()> finish = done ? done : [] {};
    // The fade is started by the entrance's callback, and done comes at its end. For a duration of
    // 1 s the sequence waits 0.25 s, fades for 0.5 s and waits another 0.25 s.
    figure->playEnterAnimation(
        [figure, duration, finish] {
            figure->runAction(engine::Sequence::create(
                engine::DelayTime::create(duration * 0.25f), engine::FadeIn::create(duration * 0.5f),
                engine::DelayTime::create(duration * 0.25f), engine::CallFunc::create(finish)));
        },
        0.0f, duration);
}

void VisitingScene::pointTutorialAtStandingFigure(float handDelay) {
    if (!fullBodyFigure_ || !fullBodyFigure_->getParent()) return;
    engine::Node* running = engine::Director::getInstance()->getRunningScene();
    const engine::Size size = fullBodyFigure_->getContentSize();
    const engine::Vec2 world =
        fullBodyFigure_->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.62f * size.height));
    // The point goes from the figure's space through world space into the running scene's, because
    // the figure sits inside a picture that is scaled and scrolled. Without a running scene the
    // world point is used.
    const engine::Vec2 point = running ? running->convertToNodeSpace(world) : world;
    std::vector<engine::Node*> nodes;
    if (engine::Sprite* hand = showTutorialHand({point}, handDelay)) {
        hand->setScale(fullBodyFigure_->getScale());
        addChild(hand, visiting_scene_detail::kTutorialHandZ);
        nodes.push_back(hand);
    }
    // A node's position is expressed in its parent's space, so the parent does the conversion to
    // world space, not the figure itself.
    const engine::Vec2 centre = fullBodyFigure_->getParent()->convertToWorldSpace(fullBodyFigure_->getPosition());
    const float scale = background_ ? background_->getScale() : 1.0f;
    // The figure is drawn inside the scaled picture, so its size is multiplied by the picture's
    // scale: 400 x 800 at 0.5 gives 200 x 400.
    if (TutorialOverlay* overlay = TutorialOverlay::create(convertToNodeSpace(centre), size * scale, nullptr)) {
        addChild(overlay, visiting_scene_detail::kTutorialOverlayZ);
        nodes.push_back(overlay);
    }
    TutorialSystem::getInstance()->addOverlayNodes(nodes);
}

// Mirrors showStandingFigure: after the exit comes a wait of half the duration, then a fade of the
// other half, then done. Without a figure done does not run.
void VisitingScene::hideStandingFigure(float duration, const std::function<void()>& done) {
    if (!fullBodyFigure_) return;
    Character* figure = fullBodyFigure_;
    const std::function<void()> finish = done ? done : [] {};
    figure->playExitAnimation(
        [figure, duration, finish] {
            figure->runAction(engine::Sequence::create(engine::DelayTime::create(duration * 0.5f),
                                                       engine::FadeOut::create(duration * 0.5f),
                                                       engine::CallFunc::create(finish)));
        },
        duration);
}

// The lookup is made anew on each call; startConversation takes an empty id in the result to mean
// an unknown visit.
VisitDefinition VisitingScene::visitDefinition() const { return QuestSystem::getInstance()->findVisit(visitId_); }

// Goes from the talk back to looking around. The scene turns idle only when the host has come
// back, so until then the clock stands still and taps on the host are refused. False means there
// was no close-up figure and nothing was started.
bool VisitingScene::dismissCharacter(bool /*served*/) {
    if (!dialogueFigure_) return false;
    busy_ = kFigureLeaving;
    hideSubmit();
    hideDialogueFigure(kFigureSeconds, [this] {
        hideLetterboxBars();
        showFullBodyFigure(kFigureSeconds, [this] {
            enableHud();
            busy_ = kIdle;
        });
    });
    return true;
}

// Like dismissCharacter, but the host stays away: the HUD returns as soon as the close-up figure
// has left, and clearing figureClickable_ keeps the unseen host from being tapped.
bool VisitingScene::dismissAndHide() {
    if (!dialogueFigure_) return false;
    busy_ = kFigureLeaving;
    hideSubmit();
    hideDialogueFigure(kFigureSeconds, [this] {
        hideLetterboxBars();
        enableHud();
        busy_ = kIdle;
        figureClickable_ = false;
    });
    return true;
}

void VisitingScene::stayInVisitScene() {
    if (!dialogueFigure_) return;
    busy_ = kFigureLeaving;
    // The text is set by hand because the clock does not start until the change of figures is
    // over, and no reading arrives before that.
    if (happinessLabel_) happinessLabel_->setString("100%");
    setMoodFace(visits::kMoodNormal);
    hideDialogueFigure(kFigureSeconds, [this] {
        if (gemMeter_) gemMeter_->setVisible(false);
        hideLetterboxBars();
        // busy_ has to be idle again for update to pass time to the clock, so the restart waits
        // until the figures have finished moving.
        auto restart = [this] {
            enableHud();
            busy_ = kIdle;
            startClock();
        };
        // showFullBodyFigure would make a host where the visit had none, so in that case the
        // restart runs directly.
        if (fullBodyFigure_) showFullBodyFigure(kFigureSeconds, restart);
        else restart();
    });
}

void VisitingScene::playTimeUp(const std::string& leaveLine) {
    // Blocks taps on the host and missed-tap penalties while the figures change; the state becomes
    // a talk when the close-up figure has arrived.
    busy_ = kSwitching;
    disableHud();
    auto comeClose = [this, leaveLine] {
        showLetterboxBars();
        showDialogueFigure(kFigureSeconds, [this, leaveLine] {
            busy_ = kInDialogue;
            say(dialogueFigure_, leaveLine);
            if (gemMeter_) gemMeter_->setVisible(true);
        });
    };
    // hideFullBodyFigure drops its callback when there is no host, so a visit without one goes
    // straight to the close-up.
    if (fullBodyFigure_) hideFullBodyFigure(kFigureSeconds, comeClose);
    else comeClose();
}

void VisitingScene::showNotEnoughGems(const Price& /*price*/) {
    FloatingTextLayer::show(
        I18N::translate("Not enough Zuzuz Gems.",
                        "text appears when player wants to buy something, but there's not enough Zuzuz Gems."));
}

void VisitingScene::makeSceneInteractable() { investigationVisit_ = true; }

bool VisitingScene::isEvidenceTutorialActive() { return visitId_ == kEvidenceTutorialVisit; }

// ---- leaving ---------------------------------------------------------------------------------------------------

void VisitingScene::onKeyPressed(int keyCode, engine::Event* event) {
    if (keyCode != static_cast<int>(engine::EventKeyboard::KeyCode::KEY_ESCAPE)) return;
    // Escape stands in for the back button and works only while that is visible. Otherwise the
    // event is left to other listeners; when it is used here, they do not get it as well.
    if (!backButton_ || !backButton_->isVisible()) return;
    if (event) event->stopPropagation();
    confirmLeave();
}

void VisitingScene::confirmLeave() {
    namespace d = visiting_scene_detail;
    PromptLayer* prompt = PromptLayer::create(CSVManager::getInstance()->getPopupLine("leave_scene_confirmation_body"),
                                              I18N::translate("Leave", "Button Label to leave the current game night"),
                                              I18N::translateNoComment("No"), [this](bool accepted) {
                                                  // Declining needs no step here, as busy_ and the HUD
                                                  // were not changed for the prompt.
                                                  if (accepted) runLeaveSequence();
                                              });
    if (!prompt) return;
    prompt->setName("leavePrompt");
    prompt->setOpacity(0);
    addChild(prompt, d::kPromptZ);
    prompt->runAction(engine::FadeIn::create(0.1f));
}

// Leaves at once, without the question that confirmLeave asks.
void VisitingScene::leaveVisitScene() { runLeaveSequence(); }

void VisitingScene::runLeaveSequence(bool resumeMusic) {
    namespace d = visiting_scene_detail;
    // Both the prompt and leaveVisitScene can lead here. Without the flag a second call would pop
    // twice and take away the scene below too.
    if (leaving_) return;
    leaving_ = true;
    engine::LayerColor* curtain = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    curtain->setName("leaveCurtain");
    addChild(curtain, d::kLeaveCurtainZ);
    auto swallow = engine::EventListenerTouchOneByOne::create();
    // The curtain takes the touches during the fade, so nothing beneath it can be tapped while the
    // scene is on its way out.
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    curtain->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, curtain);
    // The pop waits for full black, so the change of scene is not seen. The music event is sent
    // first, while this scene is still the running one.
    curtain->runAction(engine::Sequence::create(engine::FadeIn::create(d::kLeaveFadeSeconds),
                                                engine::CallFunc::create([this, resumeMusic] {
                                                    if (resumeMusic)
                                                        getEventDispatcher()->dispatchCustomEvent("PLAY_BGM");
                                                    engine::Director::getInstance()->popScene();
                                                })));
}
