/*
 * Fills two hook tables with small lambdas that forward to the managers in the folders above, then
 * has the other wiring functions fill theirs. The lambdas capture nothing and look their manager
 * up when they are called, not when they are connected. Control therefore passes through here once
 * for the wiring, and afterwards only through the single lambdas. Each table is built as a local
 * struct and handed over whole.
 */
#include "app/LayerWiring.h"

#include <string>
#include <utility>
#include <vector>

#include "app/ChapterRulesWiring.h"
#include "app/DayRulesWiring.h"
#include "app/LateRulesWiring.h"
#include "app/OrderRulesWiring.h"
#include "game/dialogue/DialogueSystem.h"
#include "core/CoreHooks.h"
#include "game/decor/DecorManager.h"
#include "game/events/ZuzuzPassManager.h"
#include "game/GameManager.h"
#include "game/GameManagerLinks.h"
#include "game/net/Analytics.h"
#include "game/quests/QuestManager.h"
#include "game/visits/QuestSystem.h"
#include "game/reviews/ReviewSystem.h"
#include "game/social/SocialLocalManager.h"

namespace layerwiring_detail {

// Core's questions are answered here with the return values of the managers passed straight on; a
// change to a manager's return type shows up as a mismatch with the hook's type in CoreHooks.
void connectCore() {
    CoreHooks hooks;
    hooks.toppingById = [](int32_t id) { return GameManager::getInstance()->getToppingById(id); };
    hooks.toppingByCode = [](const std::string& code) { return GameManager::getInstance()->getToppingByCode(code); };
    hooks.decorItemsOfSet = [](const std::string& setName) {
        return DecorManager::getInstance()->getItemsBySet(setName);
    };
    hooks.ownsAnyMascot = [] { return DecorManager::getInstance()->ownsAnyMascot(); };
    hooks.ownsAnyTableSet = [] { return DecorManager::getInstance()->ownsAnyTableSet(); };
    hooks.dailyQuestSlotCount = [] { return QuestManager::getInstance()->getSlotCount(); };
    hooks.currentChapter = [] { return gm_links::getCurrentChapter(); };
    hooks.sendDiagnosticEvent = [](const std::string& text) { Analytics::sendGenericEvent(text); };
    setCoreHooks(std::move(hooks));
}

void connectGameRules() {
    gm_links::NeighbourHooks hooks;
    // The hook carries only the terms, so the second argument of checkConditions is left empty.
    hooks.conditionsHold = [](const std::vector<ConditionTerm>& terms) {
        return QuestSystem::getInstance()->checkConditions(terms, {});
    };
    hooks.loadVisits = [](const std::string& table) { QuestSystem::getInstance()->loadVisits(table); };
    hooks.loadStories = [](const std::string& table) { DialogueSystem::getInstance()->loadStories(table); };
    hooks.loadReviews = [](const std::string& table) { ReviewSystem::getInstance()->loadReviews(table); };
    hooks.loadLocalFriends = [] { SocialLocalManager::getInstance()->loadNPCs(); };
    // The topping is fixed here: the rules ask a plain yes-or-no question and need neither the
    // pass manager nor a topping argument.
    hooks.canBulkBuyTruffle = [] {
        return ZuzuzPassManager::getInstance()->canBulkPurchaseTopping(ToppingInfo::kTruffle);
    };
    hooks.loadDecorCatalogue = [] { DecorManager::getInstance()->loadData(); };
    // Only the sprite name of the found item crosses the hook, so its signature needs no
    // decoration type. The bubble hook below does the same with the extra sheet.
    hooks.toppingSkinText = [](int itemNumber) {
        return DecorManager::getInstance()->getItemOfSubtype("TOPPING_SKIN", itemNumber).spriteName;
    };
    hooks.dialogueBubbleSheet = [](int bubbleId) {
        return DecorManager::getInstance()->getDialogueBubbleItem(bubbleId).extraSheet;
    };
    hooks.candleSetPlaced = [] { return DecorManager::getInstance()->isCandleSetPlaced(); };
    // The struct goes over complete, so a hook not assigned above arrives in its default state.
    gm_links::setNeighbourHooks(std::move(hooks));
}

}  // namespace layerwiring_detail

// A new group of hooks needs its call here to reach every program that wires itself through this
// function.
void connectLayers() {
    layerwiring_detail::connectCore();
    layerwiring_detail::connectGameRules();
    connectOrderRules();
    connectDayRules();
    connectLateRules();
    connectChapterRules();
}
