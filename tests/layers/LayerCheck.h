#pragma once
// The include rules of the source tree, as one plain function. The folders of src/ stand in a fixed order, read
// from tools/layers/folder-order.txt: engine <- platform <- core <- game (the rules) <- the scene folders, app
// last. A file may include its own folder and any earlier one, never a later one: the engine includes nothing
// outside itself, the rules no scene, and a scene folder only the scene folders below it. A scene that needs one
// above it (a story scene above all) reaches it through the game's screen links (game/ScreenLinks.h), which app
// wires. Every folder the order names must exist, so a stale name cannot linger.
//
// The subfolders of src/game stand in an order of their own (LayerCheck.cpp, gameRankOf), under which the files
// right in src/game lie: a file includes its own game folder and earlier ones.
//
// Exceptions are listed in an allow-list, one a line:
//   game/GameManagerCore.cpp -> quests/QuestSystem.h  # why this include stays
// (the including file relative to src/, the header as the include writes it, and a reason, which is required).
// An entry that no longer allows anything is itself a problem, so the list cannot outlive what it excuses.
#include <filesystem>
#include <string>
#include <vector>

namespace layer_check {

// Whether the order of the game subfolders is checked along with the layers.
enum class GameOrder { Checked, NotChecked };

// Every broken rule of the tree under `srcRoot` (the src folder), one readable line each, sorted; empty when the
// tree keeps its layers. `folderOrder` is the text of the folder order, `allowList` that of the allow-list.
std::vector<std::string> findLayerProblems(const std::filesystem::path& srcRoot, const std::string& folderOrder,
                                           const std::string& allowList, GameOrder gameOrder = GameOrder::Checked);

// Every suite that breaks the rules suites' list, one readable line each, sorted. `suiteLinks` is the build's
// record of each suite's link, a line "<engine|rules|scenes> <suite> [the includes that pull the scenes in]";
// `ruleSuites` the text of tools/layers/rule-suites.txt: a suite a line that must link the rules library alone,
// or "scenes <suite>  # reason" for a suite named for a rules folder (core_*, game_*) that still links the
// scenes. A suite named so must be listed one way or the other; a suite that links the rules alone must be listed
// plainly; an entry that names no suite, or excuses a suite that no longer needs it, is itself a problem.
std::vector<std::string> findRuleSuiteProblems(const std::string& suiteLinks, const std::string& ruleSuites);

}  // namespace layer_check
