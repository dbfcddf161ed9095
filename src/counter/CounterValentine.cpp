// The Valentine story's highlight at the day's counter and the story's last beats. A visitor asks the player to
// hide a ring in the pizza: the ring box stands beside the tablet button while the kitchen is open, and a click
// puts the ring on the pizza on the cutting table. The proposal itself is a cut scene: the screen fades to
// black, the shop plays the couple's three pictures, cinema bars slide in and a camera flash takes the keepsake
// photo; the next touch fades back to the shop, where the couple say their last line. Then the final gift
// (shop item 416), the story's quit question, the winning couple walking in and the visits taken out of the
// day; and the ORDER_UP button's entrance and the story's ending, where the last visitor buys the pizzeria.
#include <algorithm>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "counter/CounterVisitQueue.h"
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
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "game/art/CounterScale.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/visits/QuestSystem.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/Zuzuz.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"
#include "ui/PromptLayer.h"

namespace countervalentine_detail {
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
constexpr const char* kStoryFinishedKey = "vday22_story_finished";
constexpr const char* kSkipFrame = "ui/skip_button";
constexpr const char* kSkipName = "skip";
constexpr const char* kPhotoPicture = "valentines22_proposal_photo.ccz";
constexpr int kBarsZ = 1000;
constexpr int kFadeZ = 4;
constexpr float kBarShare = 0.12f;
constexpr float kFadeSeconds = 1.0f;
constexpr float kSkipInsetShare = 0.01f;
constexpr uint8_t kPhotoShade = 192;
constexpr float kPhotoTurn = 5.0f;
const engine::Color3B kPhotoText(79, 23, 29);
constexpr int32_t kGiftItem = 416;
constexpr const char* kGiftCategory = "0_SHOP_ITEM";
constexpr const char* kWinnersTag = "valentines_win";
constexpr float kWinnerHurry = 0.5f;
constexpr float kCustomerScale = 1.05f;
constexpr float kWalkSeconds = 0.75f;
constexpr int kPromptZ = 100;
constexpr float kPromptFadeSeconds = 0.3f;
constexpr const char* kOrderUpId = "ORDER_UP";
constexpr float kPopInSeconds = 0.5f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseGrowth = 1.1f;
constexpr float kPulseShrink = 0.9f;

engine::Action* ringWiggle() {
    std::vector<engine::FiniteTimeAction*> turns;
    for (float turn : kWiggleTurns) turns.push_back(engine::RotateBy::create(kWiggleTurnSeconds, turn));
    turns.push_back(engine::DelayTime::create(kWigglePause));
    return engine::RepeatForever::create(engine::Sequence::create(turns));
}

bool namesWinners(const VisitDefinition& visit) {
    return std::any_of(visit.conditions.begin(), visit.conditions.end(),
                       [](const ConditionTerm& term) { return term.name == kWinnersTag; });
}

}  // namespace countervalentine_detail

// ---- the ring box ------------------------------------------------------------------------------------------------

void CounterLayer::createRingBox() {
    namespace d = countervalentine_detail;
    // An order taken again for the same visitor keeps its one box.
    if (getChildByName(d::kRingBoxName)) return;
    engine::Node* anchor = hud_.tabletButton ? static_cast<engine::Node*>(hud_.tabletButton)
                                             : static_cast<engine::Node*>(hud_.orderTicket);
    if (!anchor) return;
    AdvButton* box = AdvButton::create(d::kRingBoxFrame, d::kRingBoxFrame, d::kRingBoxFrame);
    if (!box) return;
    const float scale = CounterScale::getInstance().scale(*GameManager::getInstance());
    // The tablet button stands at the screen's right edge: the box goes on its left, level with it, a little
    // apart, so that it stays on screen and clear of the buttons there.
    const engine::Rect beside = anchor->getBoundingBox();
    const float half = 0.5f * box->getContentSize().width * scale;
    box->setPosition(engine::Vec2(beside.getMinX() - d::kRingBoxGap * half - half, beside.getMidY()));
    box->setScale(scale);
    box->setPressedActionEnabled(true);
    box->setZoomScale(d::kRingBoxPressScale);
    box->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) onRingBoxClicked();
    });
    box->setName(d::kRingBoxName);
    box->setVisible(false);
    addChild(box, d::kRingBoxZ);
}

void CounterLayer::onRingBoxClicked() {
    namespace d = countervalentine_detail;
    if (valentine_.ringUsed) return;
    Zuzuz* pizza = kitchen ? kitchen->getCuttingZuzuz() : nullptr;
    if (pizza && pizza->stage == Zuzuz::kStageCutting && !pizza->proposeRingShown) pizza->showProposeRing();
    if (!pizza || !pizza->proposeRingShown) {
        FloatingTextLayer::show(CSVManager::getInstance()->getMiscLine("Vday_ring_no_zuzuz"));
        return;
    }
    stopRingWiggle();
    if (auto* box = dynamic_cast<AdvButton*>(getChildByName(d::kRingBoxName))) {
        box->loadTextures(d::kEmptyRingBoxFrame, d::kEmptyRingBoxFrame, d::kEmptyRingBoxFrame,
                          engine::ui::Widget::TextureResType::PLIST);
        box->setTouchEnabled(false);
    }
    valentine_.ringUsed = true;
    AudioManager::getInstance()->playEffect("Audio/Placing toppings 01");
}

void CounterLayer::startRingWiggle() {
    engine::Node* box = getChildByName(countervalentine_detail::kRingBoxName);
    if (!box) return;
    box->stopAllActions();
    box->setRotation(0.0f);
    box->runAction(countervalentine_detail::ringWiggle());
}

void CounterLayer::stopRingWiggle() {
    engine::Node* box = getChildByName(countervalentine_detail::kRingBoxName);
    if (!box) return;
    box->stopAllActions();
    box->setRotation(0.0f);
}

void CounterLayer::removeRingBox() {
    stopRingWiggle();
    if (engine::Node* box = getChildByName(countervalentine_detail::kRingBoxName)) box->removeFromParent();
}

// ---- the proposal ------------------------------------------------------------------------------------------------

void CounterLayer::playValentineProposal() {
    namespace d = countervalentine_detail;
    SheetHolds::getInstance()->load(d::kProposalSheet);
    engine::Node* host = getScene() ? static_cast<engine::Node*>(getScene()) : static_cast<engine::Node*>(this);
    // The bars span the scene as it is laid out, not the window.
    const engine::Size size = host->getContentSize();
    for (engine::LayerColor** bar : {&valentine_.barBottom, &valentine_.barTop}) {
        if (*bar) (*bar)->removeFromParent();
        *bar = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), size.width, d::kBarShare * size.height);
    }
    if (valentine_.barBottom) {
        valentine_.barBottom->setName("proposalBarBottom");
        valentine_.barBottom->setPosition(0, -valentine_.barBottom->getContentSize().height);
        host->addChild(valentine_.barBottom, d::kBarsZ);
    }
    if (valentine_.barTop) {
        valentine_.barTop->setName("proposalBarTop");
        valentine_.barTop->setPosition(0, size.height);
        host->addChild(valentine_.barTop, d::kBarsZ);
    }
    auto* black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    if (!black) return;
    black->setName("proposalFade");
    host->addChild(black, d::kFadeZ);
    black->runAction(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::FadeIn::create(d::kFadeSeconds)), engine::CallFunc::create([this] {
            if (Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr)
                customer->setVisible(false);
        }),
        engine::DelayTime::create(d::kFadeSeconds), engine::CallFunc::create([this] {
            if (!shopInterior) {
                onProposalMoment();
                return;
            }
            shopInterior->hideMypadDevice();
            shopInterior->hideCounterPlant();
            leaveKitchenMode();
            shopInterior->playProposalCutscene([this] { onProposalMoment(); });
        }),
        engine::EaseSineInOut::create(engine::FadeOut::create(d::kFadeSeconds)),
        engine::CallFunc::create([this] { slideInProposalBars(); }), nullptr));
}

void CounterLayer::slideInProposalBars() {
    namespace d = countervalentine_detail;
    if (valentine_.barBottom)
        valentine_.barBottom->runAction(
            engine::MoveBy::create(d::kFadeSeconds, engine::Vec2(0, valentine_.barBottom->getContentSize().height)));
    if (valentine_.barTop)
        valentine_.barTop->runAction(
            engine::MoveBy::create(d::kFadeSeconds, engine::Vec2(0, -valentine_.barTop->getContentSize().height)));
}

void CounterLayer::onProposalMoment() {
    namespace d = countervalentine_detail;
    valentine_.proposalRunning = true;
    PlayerProfile::getInstance()->setLong(d::kProposedTimeKey, static_cast<int32_t>(getServerTime()), true);
    engine::Node* host = getScene() ? static_cast<engine::Node*>(getScene()) : static_cast<engine::Node*>(this);
    const float width = host->getContentSize().width;
    float inset = d::kSkipInsetShare * width;
    if (hasSafeAreaInsets()) {
        engine::Director* director = engine::Director::getInstance();
        const engine::Rect safe = director->getOpenGLView()->getSafeAreaRect();
        inset = std::max(safe.getMinX(), director->getWinSize().width - safe.getMaxX());
    }
    if (valentine_.barTop) {
        if (engine::Sprite* skip = engine::Sprite::createWithSpriteFrameName(d::kSkipFrame)) {
            skip->setName(d::kSkipName);
            skip->setPosition(width - skip->getContentSize().width - inset,
                              valentine_.barTop->getContentSize().height * 0.5f);
            valentine_.barTop->addChild(skip);
        }
    }
    if (auto* flash = engine::LayerColor::create(engine::Color4B(255, 255, 255, 0))) {
        flash->setName("proposalFlash");
        host->addChild(flash, d::kBarsZ);
        flash->runAction(engine::Sequence::create(engine::FadeIn::create(0.07f), engine::FadeOut::create(0.25f),
                                                  engine::CallFunc::create([this] { showProposalPhoto(); }),
                                                  engine::RemoveSelf::create(), nullptr));
    }
    AudioManager::getInstance()->playEffect("Audio/Camera");
}

void CounterLayer::endProposalScene() {
    namespace d = countervalentine_detail;
    valentine_.proposalRunning = false;
    if (engine::Node* skip = valentine_.barTop ? valentine_.barTop->getChildByName(d::kSkipName) : nullptr)
        skip->setVisible(false);
    auto* black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    if (!black) return;
    black->setName("proposalFadeBack");
    addChild(black, d::kFadeZ);
    black->runAction(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::FadeIn::create(d::kFadeSeconds)), engine::CallFunc::create([this] {
            namespace d = countervalentine_detail;
            for (engine::LayerColor** bar : {&valentine_.barBottom, &valentine_.barTop}) {
                if (*bar) (*bar)->removeFromParent();
                *bar = nullptr;
            }
            if (shopInterior) {
                if (engine::Node* tablet = shopInterior->getMypadDevice()) tablet->setVisible(true);
                if (engine::Node* pot = shopInterior->getPlantPot()) pot->setVisible(true);
            }
            enterKitchenMode();
            SheetHolds::getInstance()->unload(d::kProposalSheet);
            if (Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr)
                customer->setVisible(true);
            if (shopInterior) shopInterior->clearProposalCutscene();
        }),
        engine::DelayTime::create(d::kFadeSeconds),
        engine::EaseSineInOut::create(engine::FadeOut::create(d::kFadeSeconds)), engine::CallFunc::create([this] {
            Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
            if (!customer) return;
            const bool english = normalizeLanguageCode(getGameLanguageCode(false)) == "en";
            customer->showDialogue(DialogueSystem::getInstance()->getLine(english ? "Vday22_Both_5" : "Vday22_Both_4"));
        }),
        engine::RemoveSelf::create(), nullptr));
}

void CounterLayer::showProposalPhoto() {
    namespace d = countervalentine_detail;
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return;
    scene->setName("proposalPhoto");
    auto* base = engine::Layer::create();
    if (!base) return;
    scene->addChild(base);
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre(origin.x + visible.width / 2, origin.y + visible.height / 2);
    if (engine::RenderTexture* picture = captureScreen()) {
        picture->setPosition(centre);
        scene->addChild(picture);
    }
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
            date->setPosition(size.width * 0.07f, size.height * 0.9f);
            photo->addChild(date);
        }
    }
    setCursor(CounterCursor::kArrow, CounterCursor::kNoTopping);
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    touches->onTouchEnded = [base](engine::Touch*, engine::Event*) {
        base->getEventDispatcher()->removeEventListenersForTarget(base);
        engine::Director::getInstance()->popScene();
    };
    base->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, base);
    engine::Director::getInstance()->pushScene(scene);
}

// ---- the story's last beats ------------------------------------------------------------------------------------------

void CounterLayer::finishValentine22Story() {
    namespace d = countervalentine_detail;
    DecorManager* decor = DecorManager::getInstance();
    const DecorItemInfo item = decor->getItemInCategory(d::kGiftCategory, d::kGiftItem);
    PlayerProfile::getInstance()->setBool(d::kStoryFinishedKey, true, true);
    decor->equipItem(d::kGiftItem);
    getEventDispatcher()->dispatchCustomEvent(ShopInteriorController::kInteriorReloadEvent);
    const std::string sheet = item.spriteSheets;
    if (!sheet.empty()) SheetHolds::getInstance()->load(sheet);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("icons/" + item.spriteName);
    if (icon) {
        icon->setName("giftIcon");
        icon->setCascadeOpacityEnabled(true);
    }
    showGiftPopup(icon, item.label, sheet);
}

void CounterLayer::showValentineQuitPrompt() {
    namespace d = countervalentine_detail;
    EventStory* story = EventSystem::getInstance()->getFirstNewStory();
    if (!story) return;
    const std::string question = DialogueSystem::getInstance()->getLineText(story->quitPromptKey);
    PromptLayer* prompt =
        PromptLayer::create(question, I18N::translate("Quit", "Title for positive button in confirmation popup"),
                            I18N::translate("No", "Title for negative button in confirmation popup"),
                            [this](bool quit) { onStoryQuitAnswer(quit); });
    if (!prompt) return;
    prompt->setName("storyQuitPrompt");
    engine::Node* host = getScene() ? static_cast<engine::Node*>(getScene()) : static_cast<engine::Node*>(this);
    if (host->getScale() > 0) prompt->setScale(1.0f / host->getScale());
    prompt->setPosition(engine::Director::getInstance()->getVisibleOrigin());
    prompt->setOpacity(0);
    prompt->runAction(engine::FadeIn::create(d::kPromptFadeSeconds));
    host->addChild(prompt, d::kPromptZ);
}

void CounterLayer::onStoryQuitAnswer(bool quit) {
    Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    EventStory* story = EventSystem::getInstance()->getFirstNewStory();
    if (!customer || !story) return;
    customer->showDialogue(DialogueSystem::getInstance()->getLine(quit ? story->quitYesKey : story->quitNoKey));
}

void CounterLayer::bringValentinesWinner() {
    namespace d = countervalentine_detail;
    const std::vector<VisitDefinition> visits = QuestSystem::getInstance()->getVisitsForDay(day, 1, {d::kWinnersTag});
    for (const VisitDefinition& visit : visits) {
        if (!d::namesWinners(visit)) continue;
        visits_.hurryTimedVisits(visits_.timedVisitStep() + d::kWinnerHurry);
        if (!shopInterior || shopInterior->getCustomerQueue().size() <= 1) {
            // The couple is the next timed visit; the last one put first comes first.
            visits_.putTimedFirst(visit);
            continue;
        }
        const CustomerVisit arriving = CounterVisitQueue::visitFromDefinition(visit, day);
        const float interiorScale = shopInterior->getScale() > 0 ? shopInterior->getScale() : 1.0f;
        Character* customer = Character::createWithVisit(arriving, this, d::kCustomerScale / interiorScale);
        if (!customer) continue;
        customer->setBubbleLayer(shopInterior);
        // The couple walks in behind the customer at the counter.
        shopInterior->placeQueuedCustomer(customer, true, true, 0);
        customer->playEnterAnimation(
            [this, customer] {
                customer->startIdleAnimation();
                if (shopInterior && shopInterior->getCustomerQueue().size() == 1)
                    customer->replayCurrentDialogue(false);
            },
            0.0f, d::kWalkSeconds);
    }
}

void CounterLayer::showValentinesResult(const std::vector<std::string>& names) { visits_.removeVisitsNamed(names); }

// ---- ORDER_UP and the ending ---------------------------------------------------------------------------------------

void CounterLayer::revealRiderIdButton() {
    namespace d = countervalentine_detail;
    if (!hud_.eventButtons) return;
    hud_.eventButtons->addOrderUpButton(true);
    engine::Node* button = hud_.eventButtons->findButton(d::kOrderUpId);
    if (!button) return;
    // The builder may already breathe the button; its entrance must not fight that.
    button->stopAllActions();
    button->setVisible(true);
    hud_.eventButtons->layoutButtons();
    refreshEventButtons();
    const float scale = button->getScale();
    button->setScale(0.0f);
    if (engine::Node* badge = button->getChildByTag(kBadgeTag)) badge->setVisible(false);
    button->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(d::kPopInSeconds, scale)),
        engine::CallFunc::create([this, button, scale] { startRiderIdPulse(button, scale); }), nullptr));
}

void CounterLayer::startRiderIdPulse(engine::Node* button, float scale) {
    namespace d = countervalentine_detail;
    if (engine::Node* badge = button->getChildByTag(kBadgeTag)) badge->setVisible(true);
    button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineOut::create(engine::ScaleTo::create(d::kPulseSeconds, scale * d::kPulseGrowth)),
        engine::EaseSineIn::create(engine::ScaleTo::create(d::kPulseSeconds, scale)),
        engine::EaseSineOut::create(engine::ScaleTo::create(d::kPulseSeconds, scale * d::kPulseShrink)),
        engine::EaseSineIn::create(engine::ScaleTo::create(d::kPulseSeconds, scale)), nullptr)));
}

void CounterLayer::sellPizzeria() {
    // The clock stops first, so nobody walks in while the lights go down.
    clock_.stop();
    PlayerProfile::getInstance()->setPizzeriaSold(true);
    dimShopLights();
}
