// The counter's seasonal beats that reach the event column: a story step or a visitor's answer starts an event
// in the middle of the day, and its button shows up at once.
#include "characters/Character.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "events/WinterEventRewardsPopup.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/events/SeasonStories.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"
#include "quests/TutorialSystem.h"

namespace counter_event_beats_detail {

// The Halloween lesson's step: it ends when the vampire is sent on his way.
constexpr int kHalloweenLessonStep = 17;
constexpr float kHandSeconds = 0.5f;
constexpr float kHandScale = 0.4f;
constexpr float kHoleFactor = 0.8f;
constexpr int kOverlayZ = 2;

}  // namespace counter_event_beats_detail

void CounterLayer::showHalloweenButtonTutorial() {
    namespace d = counter_event_beats_detail;
    if (!hud_.eventButtons) return;
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    tutorial->active = true;
    tutorial->step = d::kHalloweenLessonStep;
    hud_.eventButtons->addHalloweenButton(true, true);
    hud_.eventButtons->layoutButtons();
    refreshEventButtons();
    engine::Node* button = hud_.eventButtons->findButton("HALLOWEEN");
    engine::Scene* scene = getScene();
    if (!button || !scene) return;
    const engine::Size size = button->getContentSize();
    const engine::Vec2 centre =
        scene->convertToNodeSpace(button->convertToWorldSpace(engine::Vec2(size.width, size.height) * 0.5f));
    TutorialOverlay* overlay = TutorialOverlay::createSimple(centre, d::kHoleFactor * size.height, nullptr);
    if (!overlay) return;
    if (engine::Sprite* hand =
            showSlidingHand(centre - engine::Vec2(0.5f * size.width, 0.5f * size.width), centre, d::kHandSeconds)) {
        hand->setScale(d::kHandScale);
        overlay->addChild(hand);
    }
    tutorial->addOverlayNodes({overlay});
    scene->addChild(overlay, d::kOverlayZ);
}

void CounterLayer::refreshValentineButton() {
    if (!hud_.eventButtons) return;
    hud_.eventButtons->addValentineButton();
    hud_.eventButtons->layoutButtons();
    refreshEventButtons();
}

void CounterLayer::startEggHunt() {
    SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).openEggHunt();
    if (!hud_.eventButtons) return;
    hud_.eventButtons->addEasterEggHuntButton(true);
    hud_.eventButtons->layoutButtons();
    refreshEventButtons();
}

void CounterLayer::sendOatsRequest() {
    SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).sendOatsRequest();
    refreshTabletButton();
}

// ---- the winter visitor ----------------------------------------------------------------------------------------

void CounterLayer::refreshWinterButton() {
    if (!hud_.eventButtons) return;
    hud_.eventButtons->addWinterButton(true);
    hud_.eventButtons->layoutButtons();
    refreshEventButtons();
    TutorialSystem::getInstance()->startWinterEventTutorial();
}

void CounterLayer::openSkinsMenu() {
    if (engine::Scene* festival = WinterEventRewardsPopup::createScene(captureScreen(), nullptr))
        engine::Director::getInstance()->pushScene(festival);
}

void CounterLayer::startWinterEvent() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setDuzaderLeft(false);
    profile->setDuzaderExchangedWintermints(false);
    profile->setBool("HAS_SEEN_WINTER_22_EVENT_TUTORIAL", true, false);
    profile->setEventStarted("WINTER_22_EVENT", true);
}

void CounterLayer::setDuzaderLeft() { PlayerProfile::getInstance()->setDuzaderLeft(true); }

void CounterLayer::openDuzaderRewards() {
    // When the festival closes, the visitor still at the counter remarks on the mints the player lacked.
    engine::RefPtr<CounterLayer> held(this);
    auto onClosed = [held] {
        ShopInteriorController* interior = held->getShopInterior();
        if (Character* customer = interior ? interior->getCurrentCustomer() : nullptr)
            customer->showDialogue(DialogueSystem::getInstance()->getLine("duzader_wintermint_fail"));
    };
    if (engine::Scene* festival = WinterEventRewardsPopup::createScene(captureScreen(), onClosed))
        engine::Director::getInstance()->pushScene(festival);
}
