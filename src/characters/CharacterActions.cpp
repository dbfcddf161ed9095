// The targets an answer leads to: the next line, or an action "do:<name>". Only the actions a plain visit
// needs are here: taking the order (starting the patience clock), calling the helper and letting the customer
// go. A shown line and every action count as carried out; only an empty target does not.
// stand-in: the dialogue-action interpreter with its table of story actions replaces the action part.
#include "characters/Character.h"
#include "characters/DialogueSystem.h"
#include "engine/base/Log.h"

bool Character::performDialogueAction(bool /*flag*/, const std::string& target) {
    if (target.empty()) {
        if (delegate) delegate->dismissCharacter(served);
        return false;
    }
    if (!DialogueSystem::isActionTarget(target)) {
        showDialogue(DialogueSystem::getInstance()->getLine(target));
        return true;
    }
    const std::string action = target.substr(3);
    if (action == "dismiss" || action == "dismiss_served") {
        if (delegate) delegate->dismissCharacter(action == "dismiss_served" || served);
    }
    if (action == "place_order" || action == "place_order_free" || action == "place_order_and_visit") {
        orderTaken = true;
        startPatience();
        if (delegate) delegate->takeOrder(action == "place_order_free");
    }
    if (action == "request_help" || action == "request_help_free") {
        if (delegate) delegate->requestHelper();
    }
    // Every action counts as carried out, known or not.
    return true;
}
