// The game log: stamped lines from the engine log and appendToGameLog's own, a first line per run with the version
// and build id, and the file kept to the last few runs.
#include "platform/GameLogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "PlatformTestSupport.h"
#include "engine/base/Log.h"

namespace {

using platform::GameLogFile;

// A file that cannot be opened gives empty text, so a missing log fails in the comparison of the
// calling test.
std::string gameLogText(const std::string& folder) {
    std::ifstream in(folder + "/" + GameLogFile::kFileName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search goes on one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t occurrencesIn(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(GameLogFileTest, EachRunStartsWithItsVersionAndEveryLineIsStamped) {
    platform_test::TempFolder folder;
    GameLogFile::startRun(folder.path(), "1.2.3 (4)");
    engine::log("Launching");
    GameLogFile::append(folder.path(), "> data revision: 7");
    GameLogFile::stopRun();
    // Logged after the run was stopped. The pattern below must match the whole text, so this line
    // would make it fail if it reached the file.
    engine::log("not in the file");

    // Date, time with milliseconds, and the space that parts the stamp from the line.
    const std::string stamp = "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} ";
    const std::string text = gameLogText(folder.path());
    EXPECT_TRUE(std::regex_match(text, std::regex(stamp + "=== Fornalia 1\\.2\\.3 \\(4\\), build id [0-9a-f]+ ===\n" +
                                                  stamp + "Launching\n" + stamp + "> data revision: 7\n")))
        << text;
}

TEST(GameLogFileTest, TheFileKeepsTheLastFewRuns) {
    platform_test::TempFolder folder;
    // Three runs more than are kept. The numbers checked below hold for five kept runs: of 8 runs,
    // 4 to 8 stay and 3 is the newest one dropped. A change of kKeptRuns has to change them too.
    for (int run = 1; run <= GameLogFile::kKeptRuns + 3; ++run) {
        GameLogFile::startRun(folder.path(), "run " + std::to_string(run));
        engine::log("line of run %d", run);
        GameLogFile::stopRun();
    }
    const std::string text = gameLogText(folder.path());
    EXPECT_EQ(occurrencesIn(text, "=== Fornalia"), size_t(GameLogFile::kKeptRuns)) << text;
    EXPECT_EQ(text.find("line of run 3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("line of run 4\n"), std::string::npos) << text;
    EXPECT_NE(text.find("line of run 8\n"), std::string::npos) << text;
}

// The log lives in the state folder of the base directory specification, or in FORNALIA_HOME when that is set.
TEST(GameLogFileTest, TheLogFolderIsTheStateFolderUnlessTheGameHasAHomeOfItsOwn) {
    platform_test::TempFolder folder;
    const std::string root = folder.path();
    struct Case {
        const char* name;
        // An empty optional stands for a variable that is not set, which differs from one set to a
        // value the game ignores, as in the last row.
        std::optional<std::string> fornaliaHome, stateHome, home;
        std::string expected;
    };
    const Case cases[] = {
        {"the game's own home: with its saves", root + "own", root + "state", root + "user", root},
        {"the state folder", std::nullopt, root + "state", root + "user", root + "state/fornalia/"},
        {"no state folder set", std::nullopt, std::nullopt, root + "user", root + "user/.local/state/fornalia/"},
        {"a relative state folder is ignored", std::nullopt, "relative/state", root + "user",
         root + "user/.local/state/fornalia/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so the variables last for one row and the next starts from the
        // real environment.
        platform_test::ScopedEnv home("FORNALIA_HOME", c.fornaliaHome), state("XDG_STATE_HOME", c.stateHome),
            user("HOME", c.home);
        EXPECT_EQ(GameLogFile::folder(), c.expected);
        if (!c.fornaliaHome) {
            EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << "made when missing";
            // The mask leaves only the permission bits, which must be exactly read, write and
            // search for the owner and nothing for anyone else.
            EXPECT_EQ(std::filesystem::status(c.expected).permissions() & std::filesystem::perms::all,
                      std::filesystem::perms::owner_all);
        }
    }
}

// A log that cannot be written is said on standard error (every line goes there anyway), not silently dropped.
TEST(GameLogFileTest, AnUnwritableLogFolderIsSaidOnStandardError) {
    platform_test::TempFolder folder;
    folder.write("not-a-folder", "a file where the folder should be");
    // The path leads through a plain file, so creating it fails with "Not a directory" for any
    // user. Taking away write permission would not stop the tests when run as root.
    const std::string unwritable = folder.path() + "not-a-folder/inside";
    // Capturing has to start before startRun(), as the complaint may be printed there, and lasts
    // until the text is fetched below.
    testing::internal::CaptureStderr();
    GameLogFile::startRun(unwritable, "1.2.3 (4)");
    engine::log("still seen");
    GameLogFile::stopRun();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("can't write the game log " + unwritable + "/game.log (Not a directory)"), std::string::npos)
        << said;
    EXPECT_NE(said.find("still seen\n"), std::string::npos) << said;
}

TEST(GameLogFileTest, TrimmingCutsAtRunsAndLines) {
    // A run begins at its line with "===". Keeping 2 cuts at the one for b, asking for 5 keeps all
    // three, and 0 leaves nothing. With a limit of 12 characters even the last run is too long, 14
    // for its first line and 8 for the second, so only "t three" remains.
    const std::string runs = "t t === a ===\nt one\nt t === b ===\nt two\nt t === c ===\nt three\n";
    EXPECT_EQ(GameLogFile::trimmed(runs, 2, 1000), "t t === b ===\nt two\nt t === c ===\nt three\n");
    EXPECT_EQ(GameLogFile::trimmed(runs, 5, 1000), runs);
    EXPECT_EQ(GameLogFile::trimmed(runs, 0, 1000), "");
    // Too long even so: cut at a line, never inside one.
    EXPECT_EQ(GameLogFile::trimmed(runs, 3, 12), "t three\n");
}

}  // namespace
