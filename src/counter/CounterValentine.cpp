// The Valentine story's last beats at the day's counter (the ring box and the proposal's cut scene are
// CounterProposal's): the final gift (shop item 416), the story's quit question, the winning couple walking in
// and the visits taken out of the day; and the ORDER_UP button's entrance and the story's ending, where the last
// visitor buys the pizzeria.
#include <algorithm>

#include "characters/Character.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "counter/CounterVisitQueue.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/events/EventSystem.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/visits/QuestSystem.h"
#include "ui/PromptLayer.h"

namespace countervalentine_detail {
constexpr const char* kStoryFinishedKey = "vday22_story_finished";
constexpr int32_t kGiftItem = 416;
constexpr const char* kGiftCategory = "0_SHOP_ITEM";
constexpr const char* kWinnersTag = "valentines_win";
// Added to the current step between timed visits when the winners are announced.
constexpr float kWinnerHurry = 0.5f;
// The size wanted on screen; the interior's own scale is divided out of it before use.
constexpr float kCustomerScale = 1.05f;
constexpr float kWalkSeconds = 0.75f;
constexpr int kPromptZ = 100;
constexpr float kPromptFadeSeconds = 0.3f;
constexpr const char* kOrderUpId = "ORDER_UP";
constexpr float kPopInSeconds = 0.5f;
constexpr float kPulseSeconds = 0.5f;
// Both pulse factors multiply the button's resting scale, so the beat swings evenly around
// whatever size the layout chose.
constexpr float kPulseGrowth = 1.1f;
constexpr float kPulseShrink = 0.9f;

// A visit without conditions is no winner, since any_of over an empty list is false.
bool namesWinners(const VisitDefinition& visit) {
    return std::any_of(visit.conditions.begin(), visit.conditions.end(),
                       [](const ConditionTerm& term) { return term.name == kWinnersTag; });
}

}  // namespace countervalentine_detail

// ---- the story's last beats ------------------------------------------------------------------------------------------

void CounterLayer::finishValentine22Story() {
    namespace d = countervalentine_detail;
    DecorManager* decor = DecorManager::getInstance();
    const DecorItemInfo item = decor->getItemInCategory(d::kGiftCategory, d::kGiftItem);
    PlayerProfile::getInstance()->setBool(d::kStoryFinishedKey, true, true);
    decor->equipItem(d::kGiftItem);
    // Sent after equipItem, so that an interior reloading on this event finds the gift already
    // equipped.
    getEventDispatcher()->dispatchCustomEvent(ShopInteriorController::kInteriorReloadEvent);
    const std::string sheet = item.spriteSheets;
    // The sheet has to be loaded before the icon is made, because the icon looks its frame up by
    // name. An item without a sheet name skips the load.
    if (!sheet.empty()) SheetHolds::getInstance()->load(sheet);
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("icons/" + item.spriteName);
    // A missing frame is tolerated: the gift is still shown with its label, and showGift then
    // receives a null icon.
    if (icon) {
        icon->setName("giftIcon");
        icon->setCascadeOpacityEnabled(true);
    }
    gifts_.showGift(icon, item.label, sheet);
}

// Does nothing unless a new story is present. The answer comes back through onStoryQuitAnswer,
// which the callback reaches through `this`, so the layer has to outlive the prompt.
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
    // The scene is preferred as host; a layer that is not in a scene hosts the prompt itself.
    engine::Node* host = getScene() ? static_cast<engine::Node*>(getScene()) : static_cast<engine::Node*>(this);
    // Cancels the host's scale so the prompt keeps its designed size: a host at 0.8 gives the
    // prompt 1.25, and 0.8 * 1.25 = 1. The test also avoids dividing by zero.
    if (host->getScale() > 0) prompt->setScale(1.0f / host->getScale());
    prompt->setPosition(engine::Director::getInstance()->getVisibleOrigin());
    prompt->setOpacity(0);
    prompt->runAction(engine::FadeIn::create(d::kPromptFadeSeconds));
    host->addChild(prompt, d::kPromptZ);
}

// Story and customer are looked up afresh, since either may have gone while the question was open;
// then the answer passes without a line.
void CounterLayer::onStoryQuitAnswer(bool quit) {
    Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    EventStory* story = EventSystem::getInstance()->getFirstNewStory();
    if (!customer || !story) return;
    customer->showDialogue(DialogueSystem::getInstance()->getLine(quit ? story->quitYesKey : story->quitNoKey));
}

// Brings the winners in by one of two ways. With at most one customer in the shop they go to the
// head of the timed visits; with more, a character is created at once and placed in the queue.
void CounterLayer::bringValentinesWinner() {
    namespace d = countervalentine_detail;
    const std::vector<VisitDefinition> visits = QuestSystem::getInstance()->getVisitsForDay(day, 1, {d::kWinnersTag});
    for (const VisitDefinition& visit : visits) {
        // Visits returned by the query that do not carry the winners' condition themselves are
        // skipped.
        if (!d::namesWinners(visit)) continue;
        visits_.hurryTimedVisits(visits_.timedVisitStep() + d::kWinnerHurry);
        if (!shopInterior || shopInterior->getCustomerQueue().size() <= 1) {
            // The couple is the next timed visit; the last one put first comes first.
            visits_.putTimedFirst(visit);
            continue;
        }
        const CustomerVisit arriving = CounterVisitQueue::visitFromDefinition(visit, day);
        const float interiorScale = shopInterior->getScale() > 0 ? shopInterior->getScale() : 1.0f;
        // The character stands inside the scaled interior, so the division gives the same size on
        // screen: at an interior scale of 0.7 it is 1.5, and 1.5 * 0.7 = 1.05. A scale of zero or
        // less counted as 1 above.
        Character* customer = Character::createWithVisit(arriving, this, d::kCustomerScale / interiorScale);
        if (!customer) continue;
        customer->setBubbleLayer(shopInterior);
        // The couple walks in behind the customer at the counter.
        shopInterior->placeQueuedCustomer(customer, true, true, 0);
        customer->playEnterAnimation(
            [this, customer] {
                customer->startIdleAnimation();
                // The queue is looked at again when the walk ends. If the others have left
                // meanwhile, the newcomer is the one at the counter and has to start talking now.
                if (shopInterior && shopInterior->getCustomerQueue().size() == 1)
                    customer->replayCurrentDialogue(false);
            },
            0.0f, d::kWalkSeconds);
    }
}

// Reaches the timed and closing visits; priority and plain visits of the same name stay in the
// day.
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
    // Read after the layout and the refresh, so the pop-in ends at the size they settled on, and
    // before the button is shrunk to zero.
    const float scale = button->getScale();
    button->setScale(0.0f);
    // The badge stays hidden while the button grows; startRiderIdPulse shows it again.
    if (engine::Node* badge = button->getChildByTag(kBadgeTag)) badge->setVisible(false);
    button->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(d::kPopInSeconds, scale)),
        engine::CallFunc::create([this, button, scale] { startRiderIdPulse(button, scale); }), nullptr));
}

// Expects `scale` to be the resting size. One beat is four half-second steps, two seconds in all:
// from 1.0 to 1.1, back, down to 0.9 and back. Ending at the resting size lets the loop repeat
// without a jump.
void CounterLayer::startRiderIdPulse(engine::Node* button, float scale) {
    namespace d = countervalentine_detail;
    if (engine::Node* badge = button->getChildByTag(kBadgeTag)) badge->setVisible(true);
    button->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineOut::create(engine::ScaleTo::create(d::kPulseSeconds, scale * d::kPulseGrowth)),
        engine::EaseSineIn::create(engine::ScaleTo::create(d::kPulseSeconds, scale)),
        engine::EaseSineOut::create(engine::ScaleTo::create(d::kPulseSeconds, scale * d::kPulseShrink)),
        engine::EaseSineIn::create(engine::ScaleTo::create(d::kPulseSeconds, scale)), nullptr)));
}

// The sale is recorded before the dimming begins, so it does not hang on the fade being finished.
void CounterLayer::sellPizzeria() {
    // The clock stops first, so nobody walks in while the lights go down.
    clock_.stop();
    PlayerProfile::getInstance()->setPizzeriaSold(true);
    dimShopLights();
}
