// What the tutorial steps ask of the counter: a cut-out with a hand around the tablet device, the avatar button
// or the winter event button, the pause menu opened for a step with a cut-out round its share or recipe-book
// button, a line said by the customer at the counter, and the customer sent away when the quests lesson ends.
// Every overlay and hand made here is handed to the tutorial system, which takes it away when the next step begins.
#include "characters/Character.h"
#include "core/ScreenHelpers.h"
#include "game/dialogue/DialogueSystem.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "decor/CounterQuestTablet.h"
#include "decor/ShopInteriorController.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"
#include "quests/TutorialSystem.h"
#include "ui/AdvButton.h"
#include "ui/PauseMenuLayer.h"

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
// Over everything of the pause menu, its quit question included.
constexpr int kMenuHoleZ = 1000;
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

// The cut-out over the pause menu around one of its buttons, with the step's hand on the button; nothing without
// the menu, the button or the hand.
void pointIntoMenu(PauseMenuLayer* menu, engine::Node* button, engine::Node* hand) {
    if (!menu || !button || !hand) return;
    const engine::Size size = button->getContentSize() * getAspectScale();
    TutorialOverlay* overlay = TutorialOverlay::create(menu->centreInMenu(button), size, nullptr);
    if (!overlay) return;
    menu->addChild(overlay, kMenuHoleZ);
    button->addChild(hand);
    registerHints(overlay, hand);
}

}  // namespace countertutorial_detail

engine::Node* CounterLayer::hintParent() {
    engine::Scene* scene = getScene();
    return scene ? static_cast<engine::Node*>(scene) : static_cast<engine::Node*>(this);
}

// ---- the pause menu ------------------------------------------------------------------------------------------

engine::Node* CounterLayer::openPauseMenuShareButton() {
    auto* menu = dynamic_cast<PauseMenuLayer*>(openPauseMenuForTutorial(!clock_.hasBegun()));
    return menu ? menu->getShareButton() : nullptr;
}

engine::Node* CounterLayer::openPauseMenuRecipeBookButton() {
    auto* menu = dynamic_cast<PauseMenuLayer*>(openPauseMenuForTutorial(!clock_.hasBegun()));
    return menu ? menu->getRecipeBookButton() : nullptr;
}

engine::Node* CounterLayer::openPauseMenuForTutorial(bool dayNotStarted) { return pushPauseMenu(dayNotStarted); }

void CounterLayer::showShareButtonHint(engine::Node* hand) {
    countertutorial_detail::pointIntoMenu(pauseMenu_.get(), pauseMenu_ ? pauseMenu_->getShareButton() : nullptr, hand);
}

void CounterLayer::showRecipeBookButtonHint(engine::Node* hand) {
    countertutorial_detail::pointIntoMenu(pauseMenu_.get(), pauseMenu_ ? pauseMenu_->getRecipeBookButton() : nullptr,
                                          hand);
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

void CounterLayer::nextTutorialStep() {
    CounterQuestTablet* device = shopInterior ? shopInterior->getMypadDevice() : nullptr;
    TutorialSystem::getInstance()->followTabletLine(device && device->isVisible() && device->isTappable());
}

void CounterLayer::showTabletButtonHint(engine::Node* hint) {
    namespace d = countertutorial_detail;
    engine::Node* device = getTabletButton();
    if (!device || !hint) return;
    const engine::Vec2 centre = d::centreInRunningScene(device);
    const float radius = device->getContentSize().width * 0.5f * device->getScale() * d::kTabletHoleFactor;
    TutorialOverlay* overlay = TutorialOverlay::createSimple(centre, radius, nullptr);
    if (!overlay) return;
    hintParent()->addChild(overlay, d::kHoleZ);
    // The hand points at the tablet's middle.
    hint->setPosition(0.5f * device->getContentSize().width, 0.5f * device->getContentSize().height);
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
