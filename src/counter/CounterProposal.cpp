/*
 * Runs a ring box button and a cut scene on the nodes and callbacks of one Stage, which must be
 * set first. The cut scene is a chain of engine actions: play fades to black and gives the shop
 * onMoment as its callback, onMoment records the time and starts a flash, and the flash ends in
 * showPhoto, which pushes a scene of its own. The separate call end takes the bars down, shows the
 * shop again and releases the sheet that play loaded. The callbacks capture this object, so it has
 * to outlive the nodes that run them.
 */
#include "counter/CounterProposal.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "decor/CounterQuestTablet.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "game/art/CounterScale.h"
#include "game/dialogue/DialogueSystem.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/Zuzuz.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"

namespace counterproposal_detail {
// The ring box stands this share of its half width apart from the tablet button.
constexpr float kRingBoxGap = 0.25f;

constexpr const char* kRingBoxName = "vday22_ring";
constexpr const char* kRingBoxFrame = "ui/kitchen_ringbox";
constexpr const char* kEmptyRingBoxFrame = "ui/kitchen_ringbox_no_ring";
constexpr int kRingBoxZ = 3;
constexpr float kRingBoxPressScale = 0.5f;
// The wiggle: eight turns of 0.05 s that end where they began, then a pause.
constexpr float kWiggleTurns[] = {4, -4, -4, 4, 2, -2, -2, 2};
constexpr float kWiggleTurnSeconds = 0.05f;
constexpr float kWigglePause = 2.1f;
constexpr const char* kProposalSheet = "Vday22 Proposal";
constexpr const char* kProposedTimeKey = "vday22_zariz_proposed_time";
constexpr const char* kSkipFrame = "ui/skip_button";
constexpr const char* kSkipName = "skip";
constexpr const char* kPhotoPicture = "valentines22_proposal_photo.ccz";
// Far above kFadeZ, so the bars stay drawn over the black of the closing fade until end removes
// them.
constexpr int kBarsZ = 1000;
constexpr int kFadeZ = 4;
constexpr float kBarShare = 0.12f;
// Shared by the fades, the hold in black and the slide of the bars, so play's own sequence takes 1
// + 1 + 1 seconds and the slide one more.
constexpr float kFadeSeconds = 1.0f;
constexpr float kSkipInsetShare = 0.01f;
// Alpha out of 255, so the counter's picture behind the photo is darkened by about 75%.
constexpr uint8_t kPhotoShade = 192;
constexpr float kPhotoTurn = 5.0f;
const engine::Color3B kPhotoText(79, 23, 29);

engine::Action* ringWiggle() {
    std::vector<engine::FiniteTimeAction*> turns;
    for (float turn : kWiggleTurns) turns.push_back(engine::RotateBy::create(kWiggleTurnSeconds, turn));
    turns.push_back(engine::DelayTime::create(kWigglePause));
    return engine::RepeatForever::create(engine::Sequence::create(turns));
}

}  // namespace counterproposal_detail

// ---- the ring box ------------------------------------------------------------------------------------------------

void CounterProposal::createRingBox() {
    namespace d = counterproposal_detail;
    // An order taken again for the same visitor keeps its one box.
    if (!stage_.counter || hasRingBox()) return;
    engine::Node* anchor = stage_.ringBoxAnchor;
    if (!anchor) return;
    AdvButton* box = AdvButton::create(d::kRingBoxFrame, d::kRingBoxFrame, d::kRingBoxFrame);
    if (!box) return;
    const float scale = CounterScale::getInstance().scale(*GameManager::getInstance());
    // The tablet button stands at the screen's right edge: the box goes on its left, level with it, a little
    // apart, so that it stays on screen and clear of the buttons there.
    const engine::Rect next = anchor->getBoundingBox();
    // Half the width as drawn, with the scale included. With a half width of 50 the gap is 12.5,
    // so the box's centre goes 62.5 to the left of the anchor's left edge.
    const float half = 0.5f * box->getContentSize().width * scale;
    box->setPosition(engine::Vec2(next.getMinX() - d::kRingBoxGap * half - half, next.getMidY()));
    box->setScale(scale);
    box->setPressedActionEnabled(true);
    box->setZoomScale(d::kRingBoxPressScale);
    // The callback also receives the other touch phases; acting on ENDED alone gives one click for
    // each completed press.
    box->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) onRingBoxClicked();
    });
    // No pointer to the box is kept: the other methods find it among the counter's children by
    // this name, and hasRingBox uses it to prevent a second box.
    box->setName(d::kRingBoxName);
    box->setVisible(false);
    stage_.counter->addChild(box, d::kRingBoxZ);
}

// A click counts only when the pizza on the cutting table ends up showing the ring. Otherwise the
// player gets a message and the box stays usable for another try.
void CounterProposal::onRingBoxClicked() {
    namespace d = counterproposal_detail;
    if (ringUsed_ || !stage_.counter) return;
    Zuzuz* pizza = stage_.kitchen ? stage_.kitchen->getCuttingZuzuz() : nullptr;
    if (pizza && pizza->stage == Zuzuz::kStageCutting && !pizza->proposeRingShown) pizza->showProposeRing();
    // The flag is read again after showProposeRing, so the box is emptied only if the ring really
    // appeared. A pizza that already shows the ring passes here too.
    if (!pizza || !pizza->proposeRingShown) {
        FloatingTextLayer::show(CSVManager::getInstance()->getMiscLine("Vday_ring_no_zuzuz"));
        return;
    }
    stopRingWiggle();
    if (auto* box = dynamic_cast<AdvButton*>(stage_.counter->getChildByName(d::kRingBoxName))) {
        // The box stays on the counter with its empty picture. PLIST makes the button look the
        // name up among the loaded sprite frames and not as a file.
        box->loadTextures(d::kEmptyRingBoxFrame, d::kEmptyRingBoxFrame, d::kEmptyRingBoxFrame,
                          engine::ui::Widget::TextureResType::PLIST);
        box->setTouchEnabled(false);
    }
    // Nothing in this class sets it back, so later clicks return at the top, even on a newly
    // created box.
    ringUsed_ = true;
    AudioManager::getInstance()->playEffect("Audio/Placing toppings 01");
}

void CounterProposal::startRingWiggle() {
    engine::Node* box = stage_.counter ? stage_.counter->getChildByName(counterproposal_detail::kRingBoxName) : nullptr;
    if (!box) return;
    // A wiggle stopped halfway leaves the box tilted, and the relative turns would then swing
    // around that tilt. Stopping first and setting the angle to zero makes a repeated start
    // harmless.
    box->stopAllActions();
    box->setRotation(0.0f);
    box->runAction(counterproposal_detail::ringWiggle());
}

void CounterProposal::stopRingWiggle() {
    engine::Node* box = stage_.counter ? stage_.counter->getChildByName(counterproposal_detail::kRingBoxName) : nullptr;
    if (!box) return;
    box->stopAllActions();
    box->setRotation(0.0f);
}

void CounterProposal::removeRingBox() {
    stopRingWiggle();
    if (!stage_.counter) return;
    if (engine::Node* box = stage_.counter->getChildByName(counterproposal_detail::kRingBoxName))
        box->removeFromParent();
}

bool CounterProposal::hasRingBox() const {
    return stage_.counter && stage_.counter->getChildByName(counterproposal_detail::kRingBoxName);
}

bool CounterProposal::showRingBox() {
    engine::Node* box = stage_.counter ? stage_.counter->getChildByName(counterproposal_detail::kRingBoxName) : nullptr;
    if (box) box->setVisible(true);
    return box != nullptr;
}

// Needs a counter: play checks for one before it starts the steps that lead here.
engine::Node* CounterProposal::host() const {
    return stage_.counter->getScene() ? static_cast<engine::Node*>(stage_.counter->getScene()) : stage_.counter;
}

// ---- the proposal ------------------------------------------------------------------------------------------------

void CounterProposal::play() {
    namespace d = counterproposal_detail;
    if (!stage_.counter) return;
    // Paired with the unload in end, which waits until the screen is black again.
    SheetHolds::getInstance()->load(d::kProposalSheet);
    engine::Node* host = this->host();
    // The bars span the scene as it is laid out, not the window.
    const engine::Size size = host->getContentSize();
    // The loop goes over the addresses of the two members so that it can replace them. Bars left
    // from an earlier run are removed first. Each is 12% of the scene's height, so 120 in a scene
    // 1000 high.
    for (engine::LayerColor** bar : {&barBottom_, &barTop_}) {
        if (*bar) (*bar)->removeFromParent();
        *bar = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), size.width, d::kBarShare * size.height);
    }
    if (barBottom_) {
        barBottom_->setName("proposalBarBottom");
        // Both bars start just outside the scene, this one below it and the other above, each
        // exactly its own height away from its final place.
        barBottom_->setPosition(0, -barBottom_->getContentSize().height);
        host->addChild(barBottom_, d::kBarsZ);
    }
    if (barTop_) {
        barTop_->setName("proposalBarTop");
        barTop_->setPosition(0, size.height);
        host->addChild(barTop_, d::kBarsZ);
    }
    auto* black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    if (!black) return;
    black->setName("proposalFade");
    host->addChild(black, d::kFadeZ);
    // The order hides the changes: the customer disappears only once the black is full, and the
    // shop is rearranged after a further second of black, before the fade out. The customer is
    // looked up when the step runs, so a visitor who has changed or gone since play began is
    // handled.
    black->runAction(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::FadeIn::create(d::kFadeSeconds)), engine::CallFunc::create([this] {
            if (Character* customer = stage_.shop ? stage_.shop->getCurrentCustomer() : nullptr)
                customer->setVisible(false);
        }),
        engine::DelayTime::create(d::kFadeSeconds), engine::CallFunc::create([this] {
            // Without a shop there are no pictures to wait for, so the moment comes at once. The
            // return leaves only this step; the fade out and the bars still follow.
            if (!stage_.shop) {
                onMoment();
                return;
            }
            stage_.shop->hideMypadDevice();
            stage_.shop->hideCounterPlant();
            if (stage_.showHud) stage_.showHud(false);
            // The sequence does not wait for this callback: it goes straight on to the fade out
            // and the bars while the cut scene plays.
            stage_.shop->playProposalCutscene([this] { onMoment(); });
        }),
        engine::EaseSineInOut::create(engine::FadeOut::create(d::kFadeSeconds)),
        engine::CallFunc::create([this] { slideInBars(); }), nullptr));
}

// The moves are relative and rely on the positions play gave the bars. The bottom one ends at 0
// and the top one with its upper edge at the scene's top; a second call would carry both too far.
void CounterProposal::slideInBars() {
    namespace d = counterproposal_detail;
    if (barBottom_)
        barBottom_->runAction(
            engine::MoveBy::create(d::kFadeSeconds, engine::Vec2(0, barBottom_->getContentSize().height)));
    if (barTop_)
        barTop_->runAction(engine::MoveBy::create(d::kFadeSeconds, engine::Vec2(0, -barTop_->getContentSize().height)));
}

void CounterProposal::onMoment() {
    namespace d = counterproposal_detail;
    // Set only here, so isRunning is still false during the opening fade and the shop's pictures.
    running_ = true;
    // Written before the flash starts, because showPhoto reads this value back for the date on the
    // photo.
    PlayerProfile::getInstance()->setLong(d::kProposedTimeKey, static_cast<int32_t>(getServerTime()), true);
    engine::Node* host = this->host();
    const float width = host->getContentSize().width;
    float inset = d::kSkipInsetShare * width;
    if (hasSafeAreaInsets()) {
        engine::Director* director = engine::Director::getInstance();
        const engine::Rect safe = director->getOpenGLView()->getSafeAreaRect();
        // The wider of the two side margins replaces the 1% inset: with a window 1000 wide and a
        // safe area from 44 to 980, that is max(44, 20) = 44.
        inset = std::max(safe.getMinX(), director->getWinSize().width - safe.getMaxX());
    }
    if (barTop_) {
        if (engine::Sprite* skip = engine::Sprite::createWithSpriteFrameName(d::kSkipFrame)) {
            skip->setName(d::kSkipName);
            // The bar is the parent, so the sprite slides in and is removed with it. Its full
            // width is subtracted, not half, which leaves half a width free beside the inset when
            // the sprite is anchored at its centre.
            skip->setPosition(width - skip->getContentSize().width - inset, barTop_->getContentSize().height * 0.5f);
            barTop_->addChild(skip);
        }
    }
    if (auto* flash = engine::LayerColor::create(engine::Color4B(255, 255, 255, 0))) {
        flash->setName("proposalFlash");
        host->addChild(flash, d::kBarsZ);
        // The photo comes after 0.07 + 0.25 = 0.32 seconds, when the white is fully transparent
        // again, so the picture that showPhoto captures does not show the flash.
        flash->runAction(engine::Sequence::create(engine::FadeIn::create(0.07f), engine::FadeOut::create(0.25f),
                                                  engine::CallFunc::create([this] { showPhoto(); }),
                                                  engine::RemoveSelf::create(), nullptr));
    }
    AudioManager::getInstance()->playEffect("Audio/Camera");
}

void CounterProposal::end() {
    namespace d = counterproposal_detail;
    // Cleared before the counter check, so isRunning turns false even when there is nothing to
    // fade.
    running_ = false;
    if (!stage_.counter) return;
    if (engine::Node* skip = barTop_ ? barTop_->getChildByName(d::kSkipName) : nullptr) skip->setVisible(false);
    auto* black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    if (!black) return;
    black->setName("proposalFadeBack");
    stage_.counter->addChild(black, d::kFadeZ);
    // Everything play changed is put back in one step under full black: bars, tablet, plant, HUD,
    // sheet and customer. After another second of black the shop fades in, and only then is the
    // last line spoken.
    black->runAction(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::FadeIn::create(d::kFadeSeconds)), engine::CallFunc::create([this] {
            namespace d = counterproposal_detail;
            // The members are set to null as well as removed, since later calls test these
            // pointers before using them.
            for (engine::LayerColor** bar : {&barBottom_, &barTop_}) {
                if (*bar) (*bar)->removeFromParent();
                *bar = nullptr;
            }
            if (stage_.shop) {
                if (engine::Node* tablet = stage_.shop->getMypadDevice()) tablet->setVisible(true);
                if (engine::Node* pot = stage_.shop->getPlantPot()) pot->setVisible(true);
            }
            if (stage_.showHud) stage_.showHud(true);
            SheetHolds::getInstance()->unload(d::kProposalSheet);
            if (Character* customer = stage_.shop ? stage_.shop->getCurrentCustomer() : nullptr)
                customer->setVisible(true);
            if (stage_.shop) stage_.shop->clearProposalCutscene();
        }),
        engine::DelayTime::create(d::kFadeSeconds),
        engine::EaseSineInOut::create(engine::FadeOut::create(d::kFadeSeconds)), engine::CallFunc::create([this] {
            Character* customer = stage_.shop ? stage_.shop->getCurrentCustomer() : nullptr;
            // Leaves only this step, so without a customer the line is skipped but the black layer
            // is still removed.
            if (!customer) return;
            // English uses a different line from the other languages; the code is normalized first
            // so that the comparison works on one form of it.
            const bool english = normalizeLanguageCode(getGameLanguageCode(false)) == "en";
            customer->showDialogue(DialogueSystem::getInstance()->getLine(english ? "Vday22_Both_5" : "Vday22_Both_4"));
        }),
        engine::RemoveSelf::create(), nullptr));
}

void CounterProposal::showPhoto() {
    namespace d = counterproposal_detail;
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return;
    scene->setName("proposalPhoto");
    auto* base = engine::Layer::create();
    if (!base) return;
    scene->addChild(base);
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre(origin.x + visible.width / 2, origin.y + visible.height / 2);
    // Captured before the new scene is pushed, while the counter is still the one on screen.
    // Without a picture the photo is still shown, over the shade alone.
    if (engine::RenderTexture* picture = stage_.capture ? stage_.capture() : nullptr) {
        picture->setPosition(centre);
        scene->addChild(picture);
    }
    // The picture has the default order 0, the shade 2 and the photo 3, so the shade darkens the
    // counter but not the photo.
    if (auto* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, d::kPhotoShade))) scene->addChild(shade, 2);
    if (engine::Sprite* photo = engine::Sprite::create(d::kPhotoPicture)) {
        photo->setName("proposalPhotoPicture");
        photo->setPosition(centre);
        photo->setRotation(d::kPhotoTurn);
        scene->addChild(photo, 3);
        const uint32_t when = static_cast<uint32_t>(PlayerProfile::getInstance()->getLong(d::kProposedTimeKey, 0));
        if (AdvLabel* date = AdvLabel::create(getFontName(getGameLanguageCode(false), false), formatMonthDay(when))) {
            date->setName("proposalDate");
            date->setAlignment(engine::TextHAlignment::RIGHT, engine::TextVAlignment::CENTER);
            date->setColor(d::kPhotoText);
            date->setFontSize(date->getFontSize() * 0.6f);
            const engine::Size size = photo->getContentSize();
            // Placed in shares of the photo's size and added as its child, so the date turns with
            // the photo.
            date->setPosition(size.width * 0.07f, size.height * 0.9f);
            photo->addChild(date);
        }
    }
    if (stage_.arrowCursor) stage_.arrowCursor();
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Returning true claims the touch; without that, onTouchEnded would not be called and the
    // photo could not be closed.
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touches->onTouchEnded = [base](engine::Touch*, engine::Event*) {
        // The listener goes before the pop, so another touch cannot pop a second scene. This only
        // closes the photo; end is a separate call.
        base->getEventDispatcher()->removeEventListenersForTarget(base);
        engine::Director::getInstance()->popScene();
    };
    base->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, base);
    engine::Director::getInstance()->pushScene(scene);
}
