// An answer target read as the character's interpreter reads it: the verb and its arguments, the numbers and
// yes/no words it takes from them, and the action table's lookup of a "do:" action.
#include <string>

#include "characters/CharacterActionTable.h"
#include "core/GeneralUtils.h"
#include "fuzz/targets/FuzzTargets.h"
#include "game/dialogue/DialogueAction.h"
#include "game/dialogue/DialogueSystem.h"

namespace fuzz_targets {

void readDialogueAction(const uint8_t* data, size_t size) {
    fuzz_support::prepare();
    const std::string target(reinterpret_cast<const char*>(data), size);
    (void)DialogueSystem::isActionTarget(target);
    const auto action = dialogue_action::read(target);
    if (!action) return;
    fuzz_support::check(action->size() >= 2, "an action has a verb and an argument");
    std::string joined;
    for (const std::string& part : *action) {
        if (!joined.empty() || &part != &action->front()) joined += ':';
        joined += part;
        (void)stringToInt(part);
        (void)dialogue_action::flagOf(part);
    }
    fuzz_support::check(joined == target, "the pieces of an action put together give the target back");
    if (action->front() == "do") (void)CharacterActionTable::find(target);
}

}  // namespace fuzz_targets
