/*
 * Fills order_links::Hooks with lambdas that forward to the order parser, the quest and dialogue
 * managers and the analytics, then hands the table over in one call. Nothing is parsed or looked
 * up while connecting; that happens when the order rules call a hook.
 */
#include "app/OrderRulesWiring.h"

#include <string>
#include <utility>
#include <vector>

#include "game/dialogue/DialogueOption.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/OrderLinks.h"
#include "game/net/Analytics.h"
#include "game/orders/OrderSpecParser.h"
#include "game/visits/QuestSystem.h"

void connectOrderRules() {
    order_links::Hooks hooks;
    hooks.parseOrders = [](const std::string& text) { return parseOrderSpec(text); };
    hooks.buildCategoryMap = [] { return pickToppingsForCategory({}); };
    // Takes the category map as an argument instead of picking toppings itself, so the caller
    // decides which map a set of orders is resolved against.
    hooks.resolveOrders = [](const std::vector<ZuzuzOrder>& orders, const order_links::CategoryMap& categories) {
        return expandOrderItems(orders, {}, categories);
    };
    hooks.characterMayCome = [](const std::string& id) { return QuestSystem::getInstance()->isCharacterFree(id); };
    hooks.dialogueLineText = [](const std::string& id) { return DialogueSystem::getInstance()->getLineText(id); };
    // The order rules have their own LineOption, so its kind and target are copied into
    // DialogueOptions here, with the third argument left empty.
    hooks.addGeneratedLine = [](const order_links::LineOption& first, const order_links::LineOption& second,
                                const std::string& text) {
        return DialogueSystem::getInstance()->addGeneratedLine(
            DialogueOption(first.kind, first.target, ""), DialogueOption(second.kind, second.target, ""), text, "");
    };
    hooks.sendDiagnostic = [](const std::string& text) { Analytics::sendGenericEvent(text); };
    order_links::setHooks(std::move(hooks));
}
