// What the tutorial steps ask of the counter: a cut-out with a hand around the tablet device, the avatar button
// or the winter event button, the pause menu opened for a step, a line said by the customer at the counter,
// and the customer sent away when the quests lesson ends. Every overlay and hand made here is handed to the
// tutorial system, which takes it away when the next step begins.
#include "characters/Character.h"
#include "game/dialogue/DialogueSystem.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"
#include "quests/TutorialSystem.h"

namespace countertutorial_detail {

// The cut-out around the tablet device is a little wider than the device.
constexpr float kTabletHoleFactor = 1.2f;
// The avatar button's highlight is a little larger than the button.
constexpr float kAvatarHighlightFactor = 1.15f;
// The avatar hand starts tapping almost at once.
constexpr float kAvatarHandDelay = 0.1f;
// Draw order of the hints on the counter's scene: the cut-outs of the tablet and winter steps cover the whole
// HUD; the avatar's overlay sits under its own hand.
constexpr int kHoleZ = 1000;
constexpr int kAvatarOverlayZ = 99;
constexpr int kAvatarHandZ = 101;
// The avatar button's node name and the event row's winter button.
constexpr const char* kAvatarName = "own_avatar";
constexpr const char* kWinterButtonId = "WINTER_22";

// A point of `node` in the running scene's space (world space when no scene runs).
engine::Vec2 inRunningScene(const engine::Node* node, const engine::Vec2& local) {
    const engine::Vec2 world = node->convertToWorldSpace(local);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->convertToNodeSpace(world) : world;
}

engine::Vec2 centreInRunningScene(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return inRunningScene(node, engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

void registerHints(engine::Node* overlay, engine::Node* hand) {
    TutorialSystem::getInstance()->addOverlayNodes({overlay, hand});
}

}  // namespace countertutorial_detail

engine::Node* CounterLayer::hintParent() {
    engine::Scene* scene = getScene();
    return scene ? static_cast<engine::Node*>(scene) : static_cast<engine::Node*>(this);
}

// ---- the pause menu ------------------------------------------------------------------------------------------

engine::Node* CounterLayer::openPauseMenuShareButton() { return openPauseMenuForTutorial(!clock_.hasBegun()); }

engine::Node* CounterLayer::openPauseMenuRecipeBookButton() { return openPauseMenuForTutorial(!clock_.hasBegun()); }

engine::Node* CounterLayer::openPauseMenuForTutorial(bool dayNotStarted) {
    TutorialSystem* tutorials = TutorialSystem::getInstance();
    engine::logOnce("counter_tutorial_pause_menu",
                    "Counter: tutorial step %d needs the pause menu (day %s), which "
                    "comes later; the step ends",
                    tutorials->step, dayNotStarted ? "not started" : "started");
    // Closing the menu returns to the counter: the sequence that waited on it ends.
    tutorials->clearOverlayNodes();
    tutorials->step = 0;
    tutorials->active = false;
    return nullptr;
}

// ---- the customer -----------------------------------------------------------------------------------------------

void CounterLayer::showCustomerLine(const std::string& lineId) {
    Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    if (!customer) return;
    customer->showDialogue(DialogueSystem::getInstance()->getLine(lineId));
}

void CounterLayer::bringNextCustomer() { sendCustomerAway(); }

// ---- the tablet device ------------------------------------------------------------------------------------------

engine::Node* CounterLayer::getTabletButton() { return findTabletDevice(); }

void CounterLayer::showTabletButtonHint(engine::Node* hint) {
    namespace d = countertutorial_detail;
    engine::Node* device = getTabletButton();
    if (!device || !hint) return;
    const engine::Vec2 centre = d::inRunningScene(device, engine::Vec2::ZERO);
    const float radius = device->getContentSize().width * 0.5f * device->getScale() * d::kTabletHoleFactor;
    TutorialOverlay* overlay = TutorialOverlay::createSimple(centre, radius, nullptr);
    if (!overlay) return;
    hintParent()->addChild(overlay, d::kHoleZ);
    device->addChild(hint);
    d::registerHints(overlay, hint);
}

// ---- the avatar button ------------------------------------------------------------------------------------------

engine::Vec2 CounterLayer::getCounterButtonPosition() {
    engine::Node* avatar = getChildByName(countertutorial_detail::kAvatarName);
    return avatar ? avatar->getPosition() : engine::Vec2::ZERO;
}

void CounterLayer::showCounterButtonHint(engine::Node* /*hint*/) {
    namespace d = countertutorial_detail;
    engine::Node* avatar = getChildByName(d::kAvatarName);
    if (!avatar) return;
    const engine::Vec2 centre = d::centreInRunningScene(avatar);
    const engine::Size size = avatar->getContentSize() * (avatar->getScaleX() * d::kAvatarHighlightFactor);
    TutorialOverlay* overlay = TutorialOverlay::create(centre, size, nullptr);
    engine::Sprite* hand = showTutorialHand({centre}, d::kAvatarHandDelay);
    if (!overlay || !hand) return;
    hand->setScale(avatar->getScaleX());
    engine::Node* parent = hintParent();
    parent->addChild(hand, d::kAvatarHandZ);
    parent->addChild(overlay, d::kAvatarOverlayZ);
    d::registerHints(overlay, hand);
}

// ---- the winter event button ------------------------------------------------------------------------------------

engine::Node* CounterLayer::getWinterEventButton() {
    return hud_.eventButtons ? hud_.eventButtons->findButton(countertutorial_detail::kWinterButtonId) : nullptr;
}

void CounterLayer::showWinterEventButtonHint(engine::Node* hint) {
    namespace d = countertutorial_detail;
    engine::Node* button = getWinterEventButton();
    if (!button || !hint) return;
    const engine::Vec2 centre = d::centreInRunningScene(button);
    const float barScale = hud_.topButtonBar ? hud_.topButtonBar->getScale() : 1.0f;
    const float radius = barScale * button->getContentSize().height;
    TutorialOverlay* overlay = TutorialOverlay::createSimple(centre, radius, nullptr);
    if (!overlay) return;
    hintParent()->addChild(overlay, d::kHoleZ);
    button->addChild(hint);
    d::registerHints(overlay, hint);
}
