/*
 * Checks what the platform layer reports about the system, and how its message box acts without a
 * display. The parsing and rounding tests feed fixed inputs to static helpers, while others read
 * the live process: environment variables, installed memory, debugger and screen state. Those that
 * depend on the environment set it through scoped objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/base/Log.h"
#include "platform/SystemInfo.h"
#include "platform/SystemMessageBox.h"

namespace {

using platform::SystemInfo;
using platform_test::ScopedEnv;

TEST(SystemInfoTest, ParsesLocaleNames) {
    struct Case {
        const char* name;
        const char* language;
        const char* country;
    };
    // Encoding and modifier are dropped, the country is upper-cased, and a numeric region such as
    // 001 gives no country. C, POSIX and an empty name fall back to en.
    const Case cases[] = {
        {"pt_BR.UTF-8", "pt", "BR"},
        {"de_DE", "de", "DE"},
        {"zh_TW.Big5", "zh", "TW"},
        {"fr", "fr", ""},
        {"de_DE@euro", "de", "DE"},
        {"ca_ES.UTF-8@valencia", "ca", "ES"},
        {"ru_ru.utf8", "ru", "RU"},
        {"C", "en", ""},
        {"C.UTF-8", "en", ""},
        {"POSIX", "en", ""},
        {"", "en", ""},
        {"en_001", "en", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SystemInfo::Locale locale = SystemInfo::parseLocale(c.name);
        EXPECT_EQ(locale.language, c.language);
        EXPECT_EQ(locale.country, c.country);
    }
}

TEST(SystemInfoTest, LocaleVariablesInPosixOrder) {
    struct Case {
        std::optional<std::string> all, messages, lang;
        const char* language;
    };
    const Case cases[] = {
        {"ja_JP.UTF-8", "de_DE", "fr_FR", "ja"},
        {std::nullopt, "de_DE", "fr_FR", "de"},
        {"", "", "fr_FR", "fr"},  // empty counts as unset
        {std::nullopt, std::nullopt, std::nullopt, "en"},
    };
    for (const Case& c : cases) {
        // Named objects last until the iteration ends, so all three variables are still set when
        // userLocale reads them.
        ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        EXPECT_EQ(SystemInfo::userLocale().language, c.language);
    }
}

TEST(SystemInfoTest, MemoryRoundsUpToWholeGiB) {
    const uint64_t gib = 1ull << 30;
    EXPECT_EQ(SystemInfo::memoryBytesToGiB(16 * gib), 16u);
    EXPECT_EQ(SystemInfo::memoryBytesToGiB(16 * gib + gib / 2), 17u);
    // Near 11 GiB adjacent floats lie 1024 bytes apart, so 3 extra bytes vanish before rounding
    // up; below 1 GiB the step is 64, so the missing 4096 survive.
    EXPECT_EQ(SystemInfo::memoryBytesToGiB(11 * gib + 3), 11u);  // lost in the float conversion
    EXPECT_EQ(SystemInfo::memoryBytesToGiB(gib - 4096), 1u);
    EXPECT_GE(SystemInfo::installedMemoryGiB(), 1u);
}

TEST(SystemInfoTest, NoDebuggerAndNoScreenInTests) {
    // Fails if the test itself runs under a debugger.
    EXPECT_FALSE(SystemInfo::isDebuggerPresent());
    EXPECT_EQ(SystemInfo::screenHeight(), 0);  // SDL video is not started here
}

TEST(SystemMessageBoxTest, HeadlessRunLogsInsteadOfBlocking) {
    ScopedEnv headless("FORNALIA_HEADLESS", "1");
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    bool shown = platform::SystemMessageBox::show("Error", "Can't create GLView!\nCheck your video driver!");
    // Restored before the assertions: the sink holds a reference to the local lines, and a failing
    // ASSERT_EQ returns at once.
    engine::setLogSink(previous);
    EXPECT_FALSE(shown);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Error"), std::string::npos);
    EXPECT_NE(lines[0].find("Check your video driver!"), std::string::npos);
}

}  // namespace
