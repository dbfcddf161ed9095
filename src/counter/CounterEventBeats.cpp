// The counter's seasonal beats that reach the event column: a story step or a visitor's answer starts an event
// in the middle of the day, and its button shows up at once.
#include "characters/Character.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "counter/CounterTutorialHints.h"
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
    counter_hints::pointAtHalloweenButton(getScene(), hud_.eventButtons->findButton("HALLOWEEN"));
}

void CounterLayer::refreshValentineButton() {
    hud_.addToEventColumn([](CounterEventButtonLayer& column) { column.addValentineButton(); });
}

void CounterLayer::startEggHunt() {
    SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).openEggHunt();
    hud_.addToEventColumn([](CounterEventButtonLayer& column) { column.addEasterEggHuntButton(true); });
}

void CounterLayer::sendOatsRequest() {
    SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).sendOatsRequest();
    refreshTabletButton();
}

// ---- the winter visitor ----------------------------------------------------------------------------------------

void CounterLayer::refreshWinterButton() {
    if (hud_.addToEventColumn([](CounterEventButtonLayer& column) { column.addWinterButton(true); }))
        TutorialSystem::getInstance()->startWinterEventTutorial();
}

void CounterLayer::startWinterEvent() {
    SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).startWinterEvent();
}

void CounterLayer::setDuzaderLeft() { PlayerProfile::getInstance()->setDuzaderLeft(true); }

void CounterLayer::openSkinsMenu() {
    if (engine::Scene* festival = WinterEventRewardsPopup::createScene(captureScreen(), nullptr))
        engine::Director::getInstance()->pushScene(festival);
}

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
