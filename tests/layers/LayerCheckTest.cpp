// The layers of the source tree hold: checked on the real tree with its allow-list, and shown to catch each kind
// of broken rule on small planted trees.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "LayerCheck.h"

namespace {

// An environment value that is unset or empty falls through to the path the compiler recorded for
// this source. Setting the variable serves a build whose recorded path no longer leads to the tree
// at run time.
std::string sourceDir() {
    const char* fromEnvironment = std::getenv("FORNALIA_SOURCE_DIR");
    if (fromEnvironment && *fromEnvironment) return fromEnvironment;
    // Three steps up: from tests/layers/LayerCheckTest.cpp to tests/layers, then tests, then the
    // root that holds src/ and tools/. Moving this test to another depth means changing the number
    // of steps.
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
}

// A file that cannot be opened gives an empty string, the same as an empty file, with no error.
// Callers for whom a missing file matters must test for it first, as sourceTreeProblems does.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each entry starts on its own indented line, so the result can follow straight after a failure
// message. An empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

// A throw-away src/ folder holding the given files.
class PlantedTree {
public:
    // Writes each pair as a path relative to src/ and the text of that file. Files are written in
    // order, so a later pair with the same path replaces the earlier one. A constructor has no
    // result to return, so failure to make the folder shows as an empty root(), which each test
    // asserts against before it uses the tree.
    explicit PlantedTree(const std::vector<std::pair<std::string, std::string>>& files) {
        // mkdtemp needs the six X at the very end and a buffer it may write to, since it puts the
        // name it chose in their place. That is why the pattern is a local string, read again
        // below once the folder exists.
        std::string pattern = (std::filesystem::temp_directory_path() / "fornalia-layers-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        // The tree sits one level down, in src, so that a path climbing out of it still lands in
        // the throw-away folder: "../../secret.h" seen from core/ ends beside src.
        root_ = std::filesystem::path(pattern) / "src";
        for (const auto& [name, text] : files) {
            // Makes all missing levels at once, src itself included, so a name may lie at any
            // depth and the pairs need no special order.
            std::filesystem::create_directories((root_ / name).parent_path());
            // The unnamed stream closes at the end of this statement, so the text is on disk
            // before the checker opens the file.
            std::ofstream(root_ / name) << text;
        }
    }
    ~PlantedTree() {
        // Taking the error code keeps remove_all from throwing on a file system error. An
        // exception leaving a destructor would end the whole test run, while a leftover temporary
        // folder does not change a result.
        std::error_code ignored;
        // The parent of root_ is the folder mkdtemp made, so src goes along with it. When none was
        // made, root_ is empty and there is nothing to remove.
        if (!root_.empty()) std::filesystem::remove_all(root_.parent_path(), ignored);
    }
    // The reference points into this object, so it is good only while the tree lives, which is
    // also as long as the files exist.
    const std::filesystem::path& root() const { return root_; }

private:
    // Either empty, when no temporary folder could be made, or the src folder inside it. The
    // constructor sets it once and the destructor relies on it to find what to delete.
    std::filesystem::path root_;
};

}  // namespace

// Runs the checker on the real tree with the real order and allow-list. The checks here are EXPECT
// and not ASSERT because ASSERT returns without a value, which does not compile in a function that
// returns one. After a failed check the run therefore goes on, and the problems found later may
// only follow from the missing file.
std::vector<std::string> sourceTreeProblems(layer_check::GameOrder gameOrder) {
    const std::filesystem::path source = sourceDir();
    // Looks for a folder inside src and not just for the root, so a wrong root is reported with
    // the path that was tried.
    EXPECT_TRUE(std::filesystem::is_directory(source / "src/core")) << "no source tree at " << source;
    const std::filesystem::path allowListFile = source / "tools/layers/allow-list.txt";
    const std::filesystem::path orderFile = source / "tools/layers/folder-order.txt";
    // readText turns a missing file into empty text, which would look like a list without entries.
    // This check and the next name the real cause.
    EXPECT_TRUE(std::filesystem::is_regular_file(allowListFile)) << allowListFile << " is missing";
    EXPECT_TRUE(std::filesystem::is_regular_file(orderFile)) << orderFile << " is missing";
    return layer_check::findLayerProblems(source / "src", readText(orderFile), readText(allowListFile), gameOrder);
}

// The real tree keeps its layers and, inside src/game, the order of the game folders.
TEST(LayerCheck, SourceTreeKeepsItsLayers) {
    // Any problem fails the test, and the message lists them all, so one run shows everything
    // there is to repair.
    const std::vector<std::string> problems = sourceTreeProblems(layer_check::GameOrder::Checked);
    EXPECT_TRUE(problems.empty()) << "the layers are broken:" << joined(problems);
}

// The order of the planted trees: the real order's rules and a few of its scene folders.
const char* const kPlantedOrder =
    "# lowest first\nengine\nplatform\ncore\ngame\n\nui\nquests\ndecor\nkitchen\nevents\ncounter\nstory\napp\n";

// The base tree has at least one file in every folder kPlantedOrder names, since a name without a
// folder is a problem of its own; that is why ui, decor, kitchen and counter hold a bare header.
// Included headers need not exist: platform/Store.h is never planted, yet the clean tree passes. A
// folder added to the order needs a file here too.
TEST(LayerCheck, PlantedTreesShowEachRule) {
    // A small tree that keeps every rule; each case adds files to it.
    const std::vector<std::pair<std::string, std::string>> clean = {
        {"ui/Panel.h", "#pragma once\n"},
        {"decor/Shop.h", "#pragma once\n"},
        {"kitchen/Oven.h", "#pragma once\n"},
        {"counter/Desk.h", "#pragma once\n"},
        {"engine/base/Ref.h", "#pragma once\n"},
        {"engine/scene/Node.cpp", "#include \"engine/base/Ref.h\"\n#include <vector>\n"},
        {"platform/Store.cpp", "#include \"Store.h\"\n#include \"engine/base/Ref.h\"\n"},
        {"core/Profile.cpp", "#include \"platform/Store.h\"\n  #  include \"core/Profile.h\"\n"},
        {"game/Rules.cpp", "#include \"core/Profile.h\"\n// #include \"quests/Quest.h\" (a comment)\n"},
        {"game/seasons/Calendar.cpp", "#include \"game/Rules.h\"\n#include \"Calendar.h\"\n"},
        {"game/events/Festival.cpp", "#include \"game/seasons/Calendar.h\"\n#include \"../Rules.h\"\n"},
        {"quests/Quest.cpp", "#include \"game/Rules.h\"\n"},
        {"events/Pass.cpp", "#include \"quests/Quest.h\"\n#include \"../core/Profile.h\"\n"},
        {"story/Cutscene.cpp", "#include \"story/Cutscene.h\"\n#include \"quests/Quest.h\"\n"},
        {"app/Wiring.cpp", "#include \"story/Cutscene.h\"\n#include \"events/Pass.h\"\n"},
    };
    // The files are added to the clean tree, not used alone. The allow-list is given as text, so a
    // case can test its line numbers and its missing reasons without a file.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::string allowList;
        std::vector<std::string> expected;  // a part of each problem, in sorted order; none for a clean tree
    };
    const Case cases[] = {
        {"the clean tree", {}, "# nothing to excuse\n", {}},
        {"core includes the game rules",
         {{"core/Money.cpp", "#include \"core/Profile.h\"\n#include \"game/Rules.h\"\n"}},
         "",
         {"core/Money.cpp:2 -> game/Rules.h: core includes the later layer game"}},
        {"engine includes the platform",
         {{"engine/Log.cpp", "#include \"platform/Store.h\"\n"}},
         "",
         {"engine includes the later layer platform"}},
        {"engine includes game code",
         {{"engine/Log.cpp", "#include \"quests/Quest.h\"\n"}},
         "",
         {"engine includes the later layer quests"}},
        {"platform includes core",
         {{"platform/Crash.cpp", "#include \"core/Profile.h\"\n"}},
         "",
         {"platform includes the later layer core"}},
        {"game includes a later folder",
         {{"game/Calendar.cpp", "#include \"events/Pass.h\"\n"}},
         "",
         {"game includes the later layer events"}},
        {"a relative path climbs into a later layer",
         {{"core/sub/Bytes.cpp", "#include \"../../game/Rules.h\"\n"}},
         "",
         {"core includes the later layer game"}},
        {"a relative path leads out of src",
         {{"core/Bytes.cpp", "#include \"../../secret.h\"\n"}},
         "",
         {"leads out of src/"}},
        {"two scene folders include each other",
         {{"quests/Visit.cpp", "#include \"events/Pass.h\"\n"}},
         "",
         {"quests/Visit.cpp:1 -> events/Pass.h: quests includes the later layer events"}},
        {"three scene folders form a ring",
         {{"decor/Shop.cpp", "#include \"events/Pass.h\"\n"}, {"quests/Decor.cpp", "#include \"decor/Shop.h\"\n"}},
         "",
         {"decor/Shop.cpp:1 -> events/Pass.h: decor includes the later layer events",
          "quests/Decor.cpp:1 -> decor/Shop.h: quests includes the later layer decor"}},
        {"a scene folder includes one above it",
         {{"kitchen/Oven.cpp", "#include \"game/Rules.h\"\n#include \"counter/Desk.h\"\n"}},
         "",
         {"kitchen/Oven.cpp:2 -> counter/Desk.h: kitchen includes the later layer counter"}},
        {"a scene folder includes those below it",
         {{"counter/Desk.cpp", "#include \"kitchen/Oven.h\"\n#include \"ui/Panel.h\"\n#include \"events/Pass.h\"\n"}},
         "",
         {}},
        {"the rules include a scene",
         {{"game/Orders.cpp", "#include \"game/Rules.h\"\n#include \"counter/Desk.h\"\n"}},
         "",
         {"game/Orders.cpp:2 -> counter/Desk.h: game includes the later layer counter"}},
        {"a scene folder includes a story scene",
         {{"events/Finale.cpp", "#include \"events/Pass.h\"\n#include \"story/Cutscene.h\"\n"}},
         "",
         {"events/Finale.cpp:2 -> story/Cutscene.h: only app includes story"}},
        {"the rules include a story scene",
         {{"game/Chapter.cpp", "#include \"../story/Cutscene.h\"\n"}},
         "",
         {"game/Chapter.cpp:1 -> ../story/Cutscene.h: game includes the later layer story"}},
        {"an allowed story include",
         {{"quests/Ending.cpp", "#include \"story/Cutscene.h\"\n"}},
         "quests/Ending.cpp -> story/Cutscene.h  # the ending shows the cutscene until it has a screen link\n",
         {}},
        {"a folder outside the layer order",
         {{"tools2/Pack.cpp", "#include \"core/Profile.h\"\n"}},
         "",
         {"folder tools2 has no place in the layer order"}},
        {"an include of a folder outside the layer order",
         {{"core/Pack.cpp", "#include \"zip/zip.h\"\n"}},
         "",
         {"folder zip has no place in the layer order"}},
        {"an allowed exception",
         {{"core/Money.cpp", "#include \"game/Rules.h\"\n"}},
         "core/Money.cpp -> game/Rules.h  # the money rules wait for their hook\n",
         {}},
        {"an allowed upward scene include",
         {{"quests/Visit.cpp", "#include \"events/Pass.h\"\n"}},
         "quests/Visit.cpp -> events/Pass.h  # the visits ask the pass until it sends an event\n",
         {}},
        {"an exception for an include that is gone",
         {},
         "core/Money.cpp -> game/Rules.h  # the money rules wait for their hook\n",
         {"allow-list line 1: core/Money.cpp -> game/Rules.h allows nothing"}},
        {"an exception for an include the layers allow anyway",
         {},
         "\ngame/Rules.cpp -> core/Profile.h  # not needed\n",
         {"allow-list line 2: game/Rules.cpp -> core/Profile.h"}},
        {"a game folder includes a later one",
         {{"game/seasons/Moon.cpp", "#include \"game/seasons/Calendar.h\"\n#include \"game/events/Festival.h\"\n"}},
         "",
         {"game/seasons/Moon.cpp:2 -> game/events/Festival.h: game/seasons includes the later game folder events"}},
        {"a relative path climbs into a later game folder",
         {{"game/seasons/Moon.cpp", "#include \"../events/Festival.h\"\n"}},
         "",
         {"game/seasons/Moon.cpp:1 -> ../events/Festival.h: game/seasons includes the later game folder events"}},
        {"a file of game itself includes a game folder",
         {{"game/Catalogue.cpp", "#include \"game/seasons/Calendar.h\"\n"}},
         "",
         {"game/Catalogue.cpp:1 -> game/seasons/Calendar.h: a file of game itself includes the game folder seasons"}},
        {"the game data's header includes a game folder",
         {{"game/GameManager.h", "#include \"game/events/Festival.h\"\n"}},
         "",
         {"game/GameManager.h:1 -> game/events/Festival.h: a file of game itself includes the game folder events"}},
        {"a game folder outside the game order",
         {{"game/weather/Rain.cpp", "#include \"game/Rules.h\"\n"},
          {"game/weather/Snow.cpp", "#include \"game/Rules.h\"\n"},
          {"game/seasons/Rainy.cpp", "#include \"game/weather/Rain.h\"\n"}},
         "",
         {"game folder weather has no place in the game order", "weather has no place in the game order"}},
        {"an allowed include of a later game folder",
         {{"game/seasons/Moon.cpp", "#include \"game/events/Festival.h\"\n"}},
         "game/seasons/Moon.cpp -> game/events/Festival.h  # the moon waits for the festival to take the calendar\n",
         {}},
        {"an exception without a reason",
         {{"core/Money.cpp", "#include \"game/Rules.h\"\n"}},
         "core/Money.cpp -> game/Rules.h\n",
         {"line 1: no reason given", "core/Money.cpp:1 -> game/Rules.h: core includes the later layer game"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps one case's files from reaching the next.
        std::vector<std::pair<std::string, std::string>> files = clean;
        files.insert(files.end(), c.files.begin(), c.files.end());
        PlantedTree tree(files);
        // Without a folder the checker would be given an empty path and its answer would mean
        // nothing, so the test stops here.
        ASSERT_FALSE(tree.root().empty());
        const std::vector<std::string> problems =
            layer_check::findLayerProblems(tree.root(), kPlantedOrder, c.allowList);
        // The sizes must match before the loop indexes both lists, hence ASSERT. It also catches a
        // problem too many, and for a case that expects none it is the whole check.
        ASSERT_EQ(problems.size(), c.expected.size()) << joined(problems);
        for (size_t i = 0; i < problems.size(); ++i)
            EXPECT_NE(problems[i].find(c.expected[i]), std::string::npos) << problems[i];
    }
}

// The game folders' order can be left out while the layers are checked.
TEST(LayerCheck, TheGameOrderIsCheckedOnlyWhenAsked) {
    // Holds a single broken rule: seasons includes events, which comes later among the game
    // folders. The layers themselves hold, game to core to engine, and engine/Log.cpp is there so
    // that the engine folder exists for its name in the order.
    PlantedTree tree({{"game/seasons/Moon.cpp", "#include \"game/events/Festival.h\"\n"},
                      {"game/events/Festival.cpp", "#include \"core/Profile.h\"\n"},
                      {"core/Profile.cpp", "#include \"engine/Log.h\"\n"},
                      {"engine/Log.cpp", "\n"}});
    ASSERT_FALSE(tree.root().empty());
    const std::string order = "engine\ncore\ngame\n";
    // Both calls get the same tree and order, so only the last argument can account for the
    // different answers. To the layers, an include from one game folder to another stays within
    // game.
    EXPECT_TRUE(layer_check::findLayerProblems(tree.root(), order, "", layer_check::GameOrder::NotChecked).empty());
    // Compares the whole line and the whole list, where the planted cases above look for a part of
    // each line, so a change to this message's wording shows up here.
    EXPECT_EQ(
        layer_check::findLayerProblems(tree.root(), order, "", layer_check::GameOrder::Checked),
        (std::vector<std::string>{
            "game/seasons/Moon.cpp:1 -> game/events/Festival.h: game/seasons includes the later game folder events"}));
}

// The folder order itself: every name a folder of src/, each once, with the rules' last folder in it; a folder
// moved in the order moves what it may include.
TEST(LayerCheck, TheFolderOrderIsReadFromItsFile) {
    // A chain in which each folder includes the one before it, from kitchen down to engine. The
    // checker gets the order as text, so one tree serves all the cases.
    PlantedTree tree({{"engine/Log.cpp", "\n"},
                      {"core/Profile.cpp", "#include \"engine/Log.h\"\n"},
                      {"game/Rules.cpp", "#include \"core/Profile.h\"\n"},
                      {"ui/Panel.cpp", "#include \"game/Rules.h\"\n"},
                      {"kitchen/Oven.cpp", "#include \"ui/Panel.h\"\n"}});
    ASSERT_FALSE(tree.root().empty());
    struct Case {
        const char* what;
        std::string order;
        std::vector<std::string> expected;  // a part of each problem, in sorted order
    };
    // Swapping ui and kitchen breaks only the include between them; ui still finds game before it.
    // Leaving kitchen out gives one problem for the folder and none for its include of ui. Leaving
    // game out gives three: the folder has no place, the order lacks the name it must have, and
    // the include from ui leads to a folder without a place.
    const Case cases[] = {
        {"the tree's own order", "engine\ncore\ngame\nui\nkitchen\n", {}},
        {"two scene folders swapped",
         "engine\ncore\ngame\nkitchen\nui\n",
         {"kitchen/Oven.cpp:1 -> ui/Panel.h: kitchen includes the later layer ui"}},
        {"a stale name", "engine\ncore\ngame\nnet\nui\nkitchen\n", {"folder order names net, which src/ does not"}},
        {"a name twice", "engine\ncore\ngame\nui\nkitchen\nui\n", {"folder order line 6: ui is listed twice"}},
        {"a path for a name",
         "engine\ncore\ngame\nui\nkitchen\nsrc/app\n",
         {"folder order line 6: \"src/app\" is not one folder name"}},
        {"a folder left out", "engine\ncore\ngame\nui\n", {"folder kitchen has no place in the layer order"}},
        {"no rules folder",
         "engine\ncore\nui\nkitchen\n",
         {"folder game has no place", "folder order: game is missing",
          "ui/Panel.cpp:1 -> game/Rules.h: folder game has no place"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> problems = layer_check::findLayerProblems(tree.root(), c.order, "");
        // Stops this test before the loop could read past the shorter list, and prints what was
        // found.
        ASSERT_EQ(problems.size(), c.expected.size()) << joined(problems);
        for (size_t i = 0; i < problems.size(); ++i)
            EXPECT_NE(problems[i].find(c.expected[i]), std::string::npos) << problems[i];
    }
}
