// What the tutorial steps ask of the counter: the pause menu opened for a step, a line said by the customer at the
// counter, the tablet line, and the targets of the cut-outs (CounterTutorialHints) the steps show.
#include "characters/Character.h"
#include "core/ScreenHelpers.h"
#include "game/dialogue/DialogueSystem.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterLayer.h"
#include "counter/CounterTutorialHints.h"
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
// The avatar button's node name and the event row's winter button.
constexpr const char* kAvatarName = "own_avatar";
constexpr const char* kWinterButtonId = "WINTER_22";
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
    counter_hints::pointIntoMenu(pauseMenu_.get(), pauseMenu_ ? pauseMenu_->getShareButton() : nullptr, hand);
}

void CounterLayer::showRecipeBookButtonHint(engine::Node* hand) {
    counter_hints::pointIntoMenu(pauseMenu_.get(), pauseMenu_ ? pauseMenu_->getRecipeBookButton() : nullptr, hand);
}

// ---- the customer -----------------------------------------------------------------------------------------------

void CounterLayer::showCustomerLine(const std::string& lineId) {
    Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
    if (!customer) return;
    customer->showDialogue(DialogueSystem::getInstance()->getLine(lineId));
}

// ---- the tablet device ------------------------------------------------------------------------------------------

void CounterLayer::nextTutorialStep() {
    CounterQuestTablet* device = shopInterior ? shopInterior->getMypadDevice() : nullptr;
    TutorialSystem::getInstance()->followTabletLine(device && device->isVisible() && device->isTappable());
}

// ---- the avatar button ------------------------------------------------------------------------------------------

engine::Vec2 CounterLayer::getCounterButtonPosition() {
    engine::Node* avatar = getChildByName(countertutorial_detail::kAvatarName);
    return avatar ? avatar->getPosition() : engine::Vec2::ZERO;
}

// ---- the winter event button ------------------------------------------------------------------------------------

engine::Node* CounterLayer::getWinterEventButton() {
    return hud_.eventButtons ? hud_.eventButtons->findButton(countertutorial_detail::kWinterButtonId) : nullptr;
}
