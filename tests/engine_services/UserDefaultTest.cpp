#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/UserDefault.h"
#include "support/FreshSingletons.h"
#include "support/NamedPipe.h"

namespace {

using engine::FileUtils;
using engine::UserDefault;

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        test_support::resetSingletons();
        FileUtils::getInstance()->setWritablePath(home_.path());
    }
    // The defaults flush their unsaved values into the test's folder before the file access goes.
    void TearDown() override { test_support::resetSingletons(); }
    // Forgets the instance and reads the file again.
    UserDefault* reload() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }
    services_test::TempDir home_;
};

TEST_F(UserDefaultTest, ValuesSurviveAReloadFromDisk) {
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"PREFERRED_GFX", "HDR"},
        {"session", "a1b2=c3==\\end"},
        {"", "empty key"},
        {"empty value", ""},
        {"key=with\\odd\nbytes\r\t", std::string("nul\0inside", 10)},
        {"unicode", "Grüße 🍕 ピザ"},
        {"lines", "first\nsecond\r\nthird\n"},
        {"escape lookalikes", "\\n \\x41 \\\\ ="},
    };
    UserDefault* defaults = UserDefault::getInstance();
    for (const auto& [key, value] : strings) defaults->setStringForKey(key, value);
    defaults->setBoolForKey("flag", true);
    defaults->setIntegerForKey("int", -2147483647 - 1);
    defaults->setFloatForKey("float", 0.1f);
    defaults->setDoubleForKey("double", 1.0 / 3.0);
    ASSERT_TRUE(defaults->flush());

    defaults = reload();
    for (const auto& [key, value] : strings) EXPECT_EQ(defaults->getStringForKey(key, "missing"), value) << key;
    EXPECT_TRUE(defaults->getBoolForKey("flag", false));
    EXPECT_EQ(defaults->getIntegerForKey("int", 0), -2147483647 - 1);
    EXPECT_EQ(defaults->getFloatForKey("float", 0.0f), 0.1f);
    EXPECT_EQ(defaults->getDoubleForKey("double", 0.0), 1.0 / 3.0);
}

// A preferences file too large to be ours, or a named pipe in its place, reads as no values at all.
TEST_F(UserDefaultTest, OversizedOrPipedFileReadsAsNoValues) {
    test_support::forEachHostileFile(UserDefault::getFilePath(),
                                     "# Fornalia user defaults 1\nsession=abc\n" + std::string(2 << 20, '\n'),
                                     [&] { EXPECT_EQ(reload()->getStringForKey("session", "none"), "none"); });
}

TEST_F(UserDefaultTest, DefaultsForMissingOrMistypedValues) {
    UserDefault* defaults = UserDefault::getInstance();
    defaults->setStringForKey("word", "abc");
    defaults->setStringForKey("big", "99999999999");
    EXPECT_EQ(defaults->getStringForKey("nothing", "fallback"), "fallback");
    EXPECT_EQ(defaults->getIntegerForKey("nothing", 7), 7);
    EXPECT_EQ(defaults->getIntegerForKey("word", 7), 7);
    EXPECT_EQ(defaults->getIntegerForKey("big", 7), 7);
    EXPECT_TRUE(defaults->getBoolForKey("word", true));
    EXPECT_EQ(defaults->getDoubleForKey("word", 2.5), 2.5);

    defaults->deleteValueForKey("word");
    EXPECT_EQ(defaults->getStringForKey("word", "gone"), "gone");
}

TEST_F(UserDefaultTest, UnsavedChangesAreFlushedWhenTheInstanceGoesAndTheFileIsReplacedWhole) {
    UserDefault::getInstance()->setStringForKey("session", "first");
    UserDefault* defaults = reload();  // destroyInstance flushes
    EXPECT_EQ(defaults->getStringForKey("session"), "first");

    defaults->setStringForKey("session", "");
    ASSERT_TRUE(defaults->flush());
    EXPECT_EQ(reload()->getStringForKey("session", "unset"), "");

    // Only the file and the one it replaced, its backup, are in the folder: no temporary files are left.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(home_.path()))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"UserDefault.txt", "UserDefault.txt.bak"}));
}

// Making the instance reads nothing; the first value read or written reads the whole file, so a write
// before any read keeps what the file held.
TEST_F(UserDefaultTest, TheFileIsReadOnFirstUseNotWhenMade) {
    UserDefault* defaults = UserDefault::getInstance();
    services_test::writeFile(UserDefault::getFilePath(), "# Fornalia user defaults 1\nPREFERRED_GFX=HD\n");
    defaults->setStringForKey("session", "s1");
    ASSERT_TRUE(defaults->flush());
    defaults = reload();
    EXPECT_EQ(defaults->getStringForKey("PREFERRED_GFX"), "HD");
    EXPECT_EQ(defaults->getStringForKey("session"), "s1");
}

TEST_F(UserDefaultTest, DamagedLinesAreSkippedAndTheRestKept) {
    services_test::writeFile(UserDefault::getFilePath(),
                             "# Fornalia user defaults 1\nPREFERRED_GFX=HD\nno separator here\nbad=escape\\q\n"
                             "session=abc\\=def\n");
    std::vector<std::string> lines;
    engine::LogSink old = engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    UserDefault* defaults = UserDefault::getInstance();
    EXPECT_EQ(defaults->getStringForKey("PREFERRED_GFX"), "HD");  // the file is read here, on first use
    engine::setLogSink(old);
    EXPECT_EQ(defaults->getStringForKey("session"), "abc=def");
    EXPECT_EQ(defaults->getStringForKey("bad", "none"), "none");
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.find("skipped 2 unreadable lines") != line.npos; }),
        1);
    // With no backup to read instead, the good lines are kept, and the damaged file is set aside, not saved over.
    EXPECT_TRUE(std::filesystem::exists(home_ / "UserDefault.txt.damaged"));
    EXPECT_TRUE(defaults->flush());
    EXPECT_EQ(reload()->getStringForKey("PREFERRED_GFX"), "HD");
}

}  // namespace

namespace {

// The backup keeps the values a save replaced, except those cleared: a value emptied or deleted (as the old
// session is when it moves to its sealed file) leaves no copy in the folder.
TEST_F(UserDefaultTest, AClearedValueLeavesNoCopyInTheBackup) {
    const struct {
        const char* kind;
        std::function<void(UserDefault&)> clear;
    } cases[] = {
        {"emptied", [](UserDefault& d) { d.setStringForKey("session", ""); }},
        {"deleted", [](UserDefault& d) { d.deleteValueForKey("session"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        UserDefault* defaults = reload();
        defaults->setStringForKey("session", "secret-session");
        ASSERT_TRUE(defaults->flush());
        defaults->setStringForKey("PREFERRED_GFX", "HD");
        ASSERT_TRUE(defaults->flush());
        ASSERT_NE(services_test::readFile(home_ / "UserDefault.txt.bak").find("secret-session"), std::string::npos);

        c.clear(*defaults);
        ASSERT_TRUE(defaults->flush());
        for (const char* name : {"UserDefault.txt", "UserDefault.txt.bak"})
            EXPECT_EQ(services_test::readFile(home_ / name).find("secret-session"), std::string::npos) << name;
        EXPECT_EQ(reload()->getStringForKey("PREFERRED_GFX"), "HD");
    }
}

}  // namespace
