#pragma once
// How an answer target of a dialogue line reads as an action: a verb ("go", "set", "give", "submit", "do" and
// the evidence, garden and news verbs) with ":"-separated arguments. Any other target is the id of the next
// line. The targets come from the stories table, so they are read as any text; the character's interpreter
// (Character::performDialogueAction) runs what an action says.
#include <optional>
#include <string>
#include <vector>

namespace dialogue_action {

// The target cut at every ":" (empty pieces count) when its first piece is a verb and at least one piece
// follows; nothing for a target that is a line id.
std::optional<std::vector<std::string>> read(const std::string& target);

// An action's yes/no argument: only "true" and "TRUE" are true.
bool flagOf(const std::string& text);

}  // namespace dialogue_action
