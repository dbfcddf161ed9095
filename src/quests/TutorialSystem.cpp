#include "quests/TutorialSystem.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialSteps.h"

namespace tutorial_system_detail {

using Listener = TutorialSystem::TutorialListener;
using engine::Vec2;

// Every hand waits a second, so the screen the step opens has settled before it points.
constexpr float kHintDelay = 1.0f;
// The hands of the recipe book's two steps point at small buttons and are shown smaller.
constexpr float kRecipeBookHandScale = 0.75f;

// The first node the listeners answer, asked oldest first; the others are not asked (a counter scene answers
// by pushing the pause menu, which must happen once).
engine::Node* firstNode(engine::Node* (Listener::*query)()) {
    engine::Node* found = nullptr;
    Listener::forEachRegistered([&](Listener* listener) {
        if (!found) found = (listener->*query)();
    });
    return found;
}

engine::Sprite* tappingHand(const Vec2& point) { return showTutorialHand({point}, kHintDelay); }

// A sliding hand for every listener, placed from the size of the first node the listeners answer; nothing
// when none answers.
void slideAtFirstNode(engine::Node* (Listener::*query)(), void (Listener::*show)(engine::Node*)) {
    engine::Node* target = firstNode(query);
    if (!target) return;
    const float w = target->getContentSize().width / 2, h = target->getContentSize().height / 2;
    const Vec2 start(-6 * w, -6 * h), end(-5.5f * w, -5.5f * h);
    Listener::forEachRegistered(
        [&](Listener* listener) { (listener->*show)(showSlidingHand(start, end, kHintDelay)); });
}

// A tapping hand for every listener that answers its own node query; the hand stays at the zero point, as the
// listener places it on its node.
void tapOwnNode(engine::Node* (Listener::*query)(), void (Listener::*show)(engine::Node*)) {
    Listener::forEachRegistered([&](Listener* listener) {
        if ((listener->*query)()) (listener->*show)(tappingHand(Vec2::ZERO));
    });
}

// A tapping hand for every listener at the position it answers (the zero point for one that keeps the default).
void tapAtPosition(Vec2 (Listener::*query)(), void (Listener::*show)(engine::Node*)) {
    Listener::forEachRegistered([&](Listener* listener) { (listener->*show)(tappingHand((listener->*query)())); });
}

// A tapping hand for the first listener that answers a position other than the zero point, and no other.
void tapAtFirstPosition(Vec2 (Listener::*query)(), void (Listener::*show)(engine::Node*)) {
    bool shown = false;
    Listener::forEachRegistered([&](Listener* listener) {
        if (shown) return;
        const Vec2 point = (listener->*query)();
        if (point == Vec2::ZERO) return;
        shown = true;
        (listener->*show)(tappingHand(point));
    });
}

}  // namespace tutorial_system_detail

// --- the step machine ------------------------------------------------------------------------------------

int TutorialSystem::nextStep() {
    clearOverlayNodes();
    if (step >= 1 && step <= kLastStep) performTransition();
    return step;
}

bool TutorialSystem::performTransition() {
    const TutorialStepRow& row = tutorialStepRow(step);
    if (row.next == TutorialStepRow::kUnchanged) return false;
    step = row.next;
    if (row.active == TutorialStepRow::Active::Set) active = true;
    if (row.active == TutorialStepRow::Active::Cleared) active = false;
    if (row.calls) row.calls();
    return true;
}

void TutorialSystem::followTabletLine(bool tabletInSight) {
    if (step >= 1 && step <= kLastStep && tutorialStepRow(step).next != TutorialStepRow::kUnchanged) {
        nextStep();
        return;
    }
    if (tabletInSight) startQuestClaimTutorial();
}

// --- the starters ------------------------------------------------------------------------------------------

void TutorialSystem::startShareTutorial() {
    using L = TutorialListener;
    active = true;
    step = 1;
    tutorial_system_detail::slideAtFirstNode(&L::openPauseMenuShareButton, &L::showShareButtonHint);
}

void TutorialSystem::startDuvireIntro() {
    using L = TutorialListener;
    active = true;
    step = 3;
    tutorial_system_detail::tapOwnNode(&L::getTabletButton, &L::showTabletButtonHint);
}

void TutorialSystem::startWinterEventTutorial() {
    using L = TutorialListener;
    active = true;
    step = 13;
    tutorial_system_detail::slideAtFirstNode(&L::getWinterEventButton, &L::showWinterEventButtonHint);
}

void TutorialSystem::startQuestClaimTutorial() {
    using L = TutorialListener;
    active = true;
    step = 14;
    tutorial_system_detail::tapOwnNode(&L::getTabletButton, &L::showTabletButtonHint);
}

void TutorialSystem::startRecipeBookTutorial() {
    using L = TutorialListener;
    active = true;
    step = 81;
    tutorial_system_detail::slideAtFirstNode(&L::openPauseMenuRecipeBookButton, &L::showRecipeBookButtonHint);
}

void TutorialSystem::startStoriesAppTutorial() {
    using L = TutorialListener;
    active = true;
    step = 86;
    tutorial_system_detail::tapOwnNode(&L::getTabletButton, &L::showTabletButtonHint);
}

void TutorialSystem::startCounterButtonTutorial() {
    using L = TutorialListener;
    active = true;
    step = 113;
    tutorial_system_detail::tapAtPosition(&L::getCounterButtonPosition, &L::showCounterButtonHint);
}

void TutorialSystem::startInvestigationTutorial() {
    using L = TutorialListener;
    active = true;
    step = 117;
    tutorial_system_detail::tapOwnNode(&L::getTabletButton, &L::showTabletButtonHint);
}

void TutorialSystem::startSecondInvestigationTutorial() {
    using L = TutorialListener;
    active = true;
    step = 122;
    tutorial_system_detail::tapOwnNode(&L::getTabletButton, &L::showTabletButtonHint);
}

void TutorialSystem::startVisitTargetTutorial() {
    using L = TutorialListener;
    active = true;
    step = 126;
    tutorial_system_detail::tapAtPosition(&L::getVisitTargetPosition, &L::showVisitTargetHint);
}

// --- hint nodes --------------------------------------------------------------------------------------------

void TutorialSystem::addOverlayNodes(const std::vector<engine::Node*>& nodes) {
    for (engine::Node* node : nodes)
        if (node) overlayNodes_.emplace_back(node);
}

void TutorialSystem::clearOverlayNodes() {
    // Taken out of the member first: removing a node may destroy a scene part that registers or clears nodes.
    std::vector<engine::RefPtr<engine::Node>> nodes;
    nodes.swap(overlayNodes_);
    for (const engine::RefPtr<engine::Node>& node : nodes) node->removeFromParent();
}

// --- the hints of the step table (TutorialSteps.cpp) ---------------------------------------------------------

namespace tutorial_steps {

void tapAlongSharePath() {
    using L = TutorialSystem::TutorialListener;
    L::forEachRegistered([](L* listener) {
        const std::vector<engine::Vec2> path = listener->getSharePath();
        if (!path.empty()) listener->showSharePathHint(showTutorialHand(path, tutorial_system_detail::kHintDelay));
    });
}

void tapAt(engine::Vec2 (TutorialSystem::TutorialListener::*query)(),
           void (TutorialSystem::TutorialListener::*show)(engine::Node*)) {
    tutorial_system_detail::tapAtPosition(query, show);
}

void tapAtFirst(engine::Vec2 (TutorialSystem::TutorialListener::*query)(),
                void (TutorialSystem::TutorialListener::*show)(engine::Node*)) {
    tutorial_system_detail::tapAtFirstPosition(query, show);
}

void slideToHouseSpecial() {
    using L = TutorialSystem::TutorialListener;
    engine::Node* target = tutorial_system_detail::firstNode(&L::getHouseSpecialButton);
    if (!target) return;
    const float h = target->getContentSize().height;
    const engine::Vec2 start(-2.5f * h, -3 * h), end(-2 * h, -2.5f * h);
    L::forEachRegistered([&](L* listener) {
        engine::Sprite* hand = showSlidingHand(start, end, tutorial_system_detail::kHintDelay);
        hand->setScale(tutorial_system_detail::kRecipeBookHandScale);
        listener->showHouseSpecialHint(hand);
    });
}

void tapCreateRecipe() {
    using L = TutorialSystem::TutorialListener;
    engine::Node* target = tutorial_system_detail::firstNode(&L::getCreateRecipeButton);
    if (!target) return;
    const engine::Vec2 middle(target->getContentSize().width / 2, target->getContentSize().height / 2);
    L::forEachRegistered([&](L* listener) {
        engine::Sprite* hand = tutorial_system_detail::tappingHand(middle);
        hand->setScale(tutorial_system_detail::kRecipeBookHandScale);
        listener->showCreateRecipeHint(hand);
    });
}

void announceSocialTutorialFinished() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        TutorialSystem::kSocialTutorialFinishedEvent);
}

}  // namespace tutorial_steps
