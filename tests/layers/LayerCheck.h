#pragma once
// The include rules of the source tree, as one plain function. The folders of src/ stand in a fixed order:
//   engine <- platform <- core <- game (the rules) <- the scene folders, themselves in order:
//   ui <- net <- quests <- characters <- decor <- social <- kitchen <- garden <- events <- title <- night
//      <- counter <- story <- app
// A file may include its own folder and any earlier one, never a later one: the engine includes nothing outside
// itself, the rules no scene, and a scene folder only the scene folders below it. A scene that needs one above
// it (a story scene above all) reaches it through the game's screen links (game/ScreenLinks.h), which app wires.
//
// Exceptions are listed in an allow-list, one a line:
//   game/GameManagerCore.cpp -> quests/QuestSystem.h  # why this include stays
// (the including file relative to src/, the header as the include writes it, and a reason, which is required).
// An entry that no longer allows anything is itself a problem, so the list cannot outlive what it excuses.
#include <filesystem>
#include <string>
#include <vector>

namespace layer_check {

// Every broken rule of the tree under `srcRoot` (the src folder), one readable line each, sorted; empty when the
// tree keeps its layers. `allowList` is the text of the allow-list.
std::vector<std::string> findLayerProblems(const std::filesystem::path& srcRoot, const std::string& allowList);

}  // namespace layer_check
