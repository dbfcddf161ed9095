// The rules suites link the rules library alone: checked on the build's record of every suite's link against
// tools/layers/rule-suites.txt, and shown to catch each kind of slip on small planted records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LayerCheck.h"

namespace {

// A file that cannot be opened comes back as an empty string, not as an error, so the test below
// first asserts that both files exist.
std::string textOf(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string lines(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) text += "\n  " + problem;
    return text;
}

TEST(RuleSuites, EveryRulesSuiteLinksTheRulesAlone) {
    const char* record = std::getenv("FORNALIA_SUITE_LINKS");
    const char* source = std::getenv("FORNALIA_SOURCE_DIR");
    // Both paths come from the environment of the test run, so a suite started by hand is skipped
    // here instead of failing over a record it cannot find.
    if (!record || !source) GTEST_SKIP() << "run through ctest: the build's record of the suites' links is needed";
    ASSERT_TRUE(std::filesystem::is_regular_file(record)) << record << " is missing";
    const std::filesystem::path list = std::filesystem::path(source) / "tools/layers/rule-suites.txt";
    ASSERT_TRUE(std::filesystem::is_regular_file(list)) << list << " is missing";
    const std::string links = textOf(record);
    // An empty or cut-off record could leave the check with nothing to object to. Finding this
    // suite's own name, with a space on each side so that a longer name does not match, shows that
    // the record has contents.
    ASSERT_NE(links.find(" layers "), std::string::npos) << "this suite is itself in the record";
    const std::vector<std::string> problems = layer_check::findRuleSuiteProblems(links, textOf(list));
    EXPECT_TRUE(problems.empty()) << "the rules suites are broken:" << lines(problems);
}

TEST(RuleSuites, PlantedRecordsShowEachRule) {
    // Each line holds the kind of link, the suite's name and, for a scenes suite, the chain of
    // includes that leads there. The text must end in a newline because several cases append a
    // line to it.
    const std::string clean =
        "engine engine_base \nrules game_money \nrules net_wire \nscenes counter counter/A.cpp -> counter/B.h\n"
        "scenes game_days game_days/P.cpp -> quests/T.h\n";
    const std::string list = "game_money\nnet_wire\n\nscenes game_days  # P.cpp drives the tutorial\n";
    struct Case {
        const char* what;
        std::string links;
        std::string list;
        std::vector<std::string> expected;  // sorted
    };
    const Case cases[] = {
        {"the clean record", clean, list, {}},
        {"a rules suite took a scene include",
         "engine engine_base \nrules net_wire \nscenes game_money game_money/F.h -> support/WiredLayers.h -> "
         "app/ScreenWiring.h\nscenes game_days game_days/P.cpp -> quests/T.h\n",
         list,
         {"suite game_money is a rules suite but links the scenes through game_money/F.h -> support/WiredLayers.h "
          "-> app/ScreenWiring.h"}},
        {"a new suite links the rules alone unlisted",
         clean + "rules game_orders \n",
         list,
         {"suite game_orders links the rules alone but rule-suites.txt does not list it"}},
        {"a suite named for a rules folder links the scenes unlisted",
         clean + "scenes core_save core_save/P.cpp -> "
                 "app/N.h\n",
         list,
         {"suite core_save is named for a rules folder but rule-suites.txt does not list it"}},
        {"an excused suite links the rules alone now",
         "rules game_money \nrules net_wire \nrules game_days \n",
         list,
         {"rule-suites line 4: game_days links the rules alone now"}},
        {"an excuse without a reason",
         clean,
         "game_money\nnet_wire\nscenes game_days\n",
         {"rule-suites line 3: no reason given for game_days"}},
        {"a listed suite that is gone", clean, list + "game_old\n", {"rule-suites line 5: there is no suite game_old"}},
        {"a suite listed twice", clean, list + "net_wire\n", {"rule-suites line 5: net_wire is listed twice"}},
        {"a line of more than a suite", clean, "game_money net_wire\n" + list, {"rule-suites line 1: not of the form"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> problems = layer_check::findRuleSuiteProblems(c.links, c.list);
        // The counts must agree before the loop indexes the expected texts by a problem's
        // position; a mismatch ends the whole test here and prints what was found.
        ASSERT_EQ(problems.size(), c.expected.size()) << lines(problems);
        // Problems are matched in order and by substring, so an expected text may be just the
        // telling part, such as "not of the form".
        for (size_t i = 0; i < problems.size(); ++i)
            EXPECT_NE(problems[i].find(c.expected[i]), std::string::npos) << problems[i];
    }
}

}  // namespace
