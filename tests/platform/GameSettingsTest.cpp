/*
 * Checks how GameSettings picks each value: a valid environment variable wins, then settings.ini
 * in the writable folder, then the value built in. The fixture first clears the known settings
 * from the environment and sets up a throw-away folder, so a test controls every source it reads.
 * Tests then write a file, set variables, call load() and read the getters of the singleton. Both
 * that singleton and the environment are process-wide state, so a changed source shows only after
 * another load(), and each variable has to be put back when its scope ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "support/NamedPipe.h"
#include "SettingsDefaults.h"
#include "engine/base/Log.h"
#include "platform/GameSettings.h"

namespace {

using platform::GameSettings;
using platform_test::ScopedEnv;
using platform_test::TempFolder;

// The fixture clears exactly these names. A setting left out of the list could leak in from the
// shell that runs the tests and change an expected default.
const char* const kAllNames[] = {"FORNALIA_ARCHIVE_PASSWORD",
                                 "FORNALIA_PROFILE_FILE_KEY",
                                 "FORNALIA_PROFILE_BODY_KEY",
                                 "FORNALIA_PROTECTED_VALUE_KEY",
                                 "FORNALIA_CACHE_KEY",
                                 "FORNALIA_TEXTURE_KEY",
                                 "FORNALIA_MESSAGE_CIPHER_KEY",
                                 "FORNALIA_CHECKSUM_CONSTANT",
                                 "FORNALIA_SERVER_URL",
                                 "FORNALIA_SECONDARY_SERVER_URL",
                                 "FORNALIA_STORE"};

// A clean writable folder and none of the settings in the environment.
class GameSettingsTest : public ::testing::Test {
protected:
    // Passing std::nullopt unsets a variable for as long as its ScopedEnv lives, so the objects
    // are kept in the fixture and not in the loop body.
    GameSettingsTest() {
        for (const char* name : kAllNames) cleared_.push_back(std::make_unique<ScopedEnv>(name, std::nullopt));
    }
    // Both calls go to the singleton, so the reference returned is the same object each time: a
    // later reload changes what an earlier reference reads.
    GameSettings& reloaded() {
        GameSettings::getInstance().load();
        return GameSettings::getInstance();
    }

    // Declared before cleared_, so it is destroyed after it: the environment is restored while the
    // folder and its fresh singletons still exist.
    TempFolder folder_;
    std::vector<std::unique_ptr<ScopedEnv>> cleared_;
};

// One row per setting. Getters return different types, so read turns each value into text, which
// lets strings, a number and a four-word key share one table and one loop.
struct PrecedenceCase {
    const char* name;
    const char* fileValue;
    const char* envValue;
    std::string (*read)(const GameSettings&);
    // Empty means the default is not compared for this row; the texture row uses that.
    std::string buildDefault;
    std::string expectedFromFile;
    std::string expectedFromEnv;
};

// Joins the four key words in decimal, which shows that the text was parsed: "1,2,3,ff" comes back
// as "1,2,3,255".
std::string textureText(const GameSettings& s) {
    const uint32_t* k = s.textureKey();
    return std::to_string(k[0]) + "," + std::to_string(k[1]) + "," + std::to_string(k[2]) + "," + std::to_string(k[3]);
}

TEST_F(GameSettingsTest, EnvironmentBeatsFileBeatsBuildDefault) {
    // The last two rows pin down number formats. The checksum takes hexadecimal with a 0x prefix,
    // so "0x10" gives 16, and plain decimal, so "7" gives 7. Texture words are hexadecimal with or
    // without the prefix, split by commas or colons, so "0xa:0xb:0xc:0xd" gives 10,11,12,13.
    const PrecedenceCase cases[] = {
        {"FORNALIA_ARCHIVE_PASSWORD", "from-file-password-from-file-pas", "from-env-password-from-env-passw",
         [](const GameSettings& s) { return s.archivePassword(); }, FORNALIA_DEFAULT_ARCHIVE_PASSWORD,
         "from-file-password-from-file-pas", "from-env-password-from-env-passw"},
        {"FORNALIA_PROFILE_FILE_KEY", "fileKeyfileKeyfileKe", "envKeyenvKeyenvKeyen",
         [](const GameSettings& s) { return s.profileFileKey(); }, FORNALIA_DEFAULT_PROFILE_FILE_KEY,
         "fileKeyfileKeyfileKe", "envKeyenvKeyenvKeyen"},
        {"FORNALIA_CACHE_KEY", "cacheFromFilecacheFr", "cacheFromEnvcacheFro",
         [](const GameSettings& s) { return s.cacheKey(); }, FORNALIA_DEFAULT_CACHE_KEY, "cacheFromFilecacheFr",
         "cacheFromEnvcacheFro"},
        {"FORNALIA_SERVER_URL", "https://file.example", "http://127.0.0.1:8080/api",
         [](const GameSettings& s) { return s.serverUrl(); }, FORNALIA_DEFAULT_SERVER_URL, "https://file.example",
         "http://127.0.0.1:8080/api"},
        {"FORNALIA_CHECKSUM_CONSTANT", "0x10", "7",
         [](const GameSettings& s) { return std::to_string(s.checksumConstant()); },
         std::to_string(std::stoul(FORNALIA_DEFAULT_CHECKSUM_CONSTANT, nullptr, 0)), "16", "7"},
        {"FORNALIA_TEXTURE_KEY", "1,2,3,ff", "0xa:0xb:0xc:0xd", textureText, "", "1,2,3,255", "10,11,12,13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the file, so that the row before leaves nothing behind and only the build
        // default can answer.
        folder_.write(GameSettings::kFileName, "");
        if (!c.buildDefault.empty()) {
            EXPECT_EQ(c.read(reloaded()), c.buildDefault);
        }
        // The setting sits among things the parser has to step over: a comment, a blank line,
        // leading spaces, spaces around the equals sign, trailing spaces, a carriage return and an
        // unrelated name. The expected values carry none of that white space.
        folder_.write(GameSettings::kFileName,
                      std::string("# comment\n\n  ") + c.name + " = " + c.fileValue + "  \r\nOTHER=1\n");
        EXPECT_EQ(c.read(reloaded()), c.expectedFromFile);
        // The file still holds its own value here, so a match proves that the environment beats
        // it. The variable is unset again when this pass of the loop ends.
        ScopedEnv env(c.name, c.envValue);
        EXPECT_EQ(c.read(reloaded()), c.expectedFromEnv);
    }
}

// A new instance holds the build defaults: neither the file nor the environment is read until load().
TEST_F(GameSettingsTest, NothingIsReadUntilLoad) {
    folder_.write(GameSettings::kFileName, "FORNALIA_MESSAGE_CIPHER_KEY=fromFilefromFilefrom\n");
    ScopedEnv env("FORNALIA_CACHE_KEY", "cacheFromEnvcacheFro");
    // Dropped only after both sources are in place: a constructor that read either of them would
    // then show it in the checks before load().
    GameSettings::destroyInstance();
    GameSettings& settings = GameSettings::getInstance();
    EXPECT_EQ(settings.messageCipherKey(), FORNALIA_DEFAULT_MESSAGE_CIPHER_KEY);
    EXPECT_EQ(settings.cacheKey(), FORNALIA_DEFAULT_CACHE_KEY);
    settings.load();
    EXPECT_EQ(settings.messageCipherKey(), "fromFilefromFilefrom");
    EXPECT_EQ(settings.cacheKey(), "cacheFromEnvcacheFro");
}

TEST_F(GameSettingsTest, ReloadPicksUpAChangedFile) {
    folder_.write(GameSettings::kFileName, "FORNALIA_MESSAGE_CIPHER_KEY=firstfirstfirstfirst\n");
    EXPECT_EQ(reloaded().messageCipherKey(), "firstfirstfirstfirst");
    folder_.write(GameSettings::kFileName, "FORNALIA_MESSAGE_CIPHER_KEY=secondsecondsecondse\n");
    EXPECT_EQ(reloaded().messageCipherKey(), "secondsecondsecondse");
    // With the line gone the default has to return, so load() must start from the defaults and not
    // lay new values over those of the load before.
    folder_.write(GameSettings::kFileName, "");
    EXPECT_EQ(reloaded().messageCipherKey(), FORNALIA_DEFAULT_MESSAGE_CIPHER_KEY);
}

// A settings file too large to be one, or a named pipe in its place, is not read: the defaults hold and the
// start-up goes on.
TEST_F(GameSettingsTest, OversizedOrPipedSettingsFileLeavesTheDefaults) {
    // The valid setting comes first and more than a megabyte of padding follows, so reading just
    // the start of the file would also be caught.
    test_support::forEachHostileFile(folder_.path() + GameSettings::kFileName,
                                     "FORNALIA_CACHE_KEY=fromFilefromFilefrom\n" + std::string(1 << 20, '#'), [&] {
                                         GameSettings::getInstance().load();
                                         EXPECT_EQ(GameSettings::getInstance().cacheKey(), FORNALIA_DEFAULT_CACHE_KEY);
                                     });
}

// A bad value never wins: the next source down is used, and the value itself never reaches the log.
TEST_F(GameSettingsTest, InvalidValuesFallThroughWithoutBeingLogged) {
    // The two sources are paired to show where each value lands. The checksum falls to the file's
    // 99, as 0x1ffffffff needs 33 bits. The texture key has three words in the file and five in
    // the environment, so it falls through to the default. The protected value's empty variable
    // yields to the file. The body key has 19 characters and the file key 21, where 20 are needed.
    folder_.write(GameSettings::kFileName,
                  "FORNALIA_CHECKSUM_CONSTANT=99\n"
                  "FORNALIA_SERVER_URL=https://good.example\n"
                  "FORNALIA_TEXTURE_KEY=1,2,3\n"
                  "FORNALIA_PROTECTED_VALUE_KEY=fileSecretValue42abc\n"
                  "FORNALIA_PROFILE_BODY_KEY=fileBodyKeyNineteen\n");
    ScopedEnv checksum("FORNALIA_CHECKSUM_CONSTANT", "0x1ffffffff");
    ScopedEnv url("FORNALIA_SERVER_URL", "file:///etc/secret-url");
    ScopedEnv texture("FORNALIA_TEXTURE_KEY", "1,2,3,4,5");
    ScopedEnv key("FORNALIA_PROTECTED_VALUE_KEY", "");
    ScopedEnv fileKey("FORNALIA_PROFILE_FILE_KEY", "envFileKeyTooLong-021");

    std::vector<std::string> lines;
    engine::resetLogOnce();
    // The sink holds a reference to the local lines, so the previous one must be put back before
    // this test returns.
    engine::LogSink previous = engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    GameSettings& s = reloaded();
    engine::setLogSink(previous);

    EXPECT_EQ(s.checksumConstant(), 99u);
    EXPECT_EQ(s.serverUrl(), "https://good.example");
    // Base 16 parsing stops at the first separator, so this compares the first of the four words.
    EXPECT_EQ(s.textureKey()[0], std::stoul(FORNALIA_DEFAULT_TEXTURE_KEY, nullptr, 16));  // the build default
    EXPECT_EQ(s.protectedValueKey(), "fileSecretValue42abc");
    // Keys of the wrong length are refused with the rule named: they would make every save unreadable.
    EXPECT_EQ(s.profileFileKey(), FORNALIA_DEFAULT_PROFILE_FILE_KEY);
    EXPECT_EQ(s.profileBodyKey(), FORNALIA_DEFAULT_PROFILE_BODY_KEY);
    auto logged = [&](const std::string& part) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != l.npos; });
    };
    EXPECT_TRUE(logged("FORNALIA_PROFILE_FILE_KEY (must be 20 characters)"));
    EXPECT_TRUE(logged("FORNALIA_PROFILE_BODY_KEY in settings.ini (must be 20 characters)"));
    EXPECT_FALSE(lines.empty());
    // Searches for telling parts of the values, so a line that quotes only a piece is caught too.
    // The protected value was accepted, and even so it must not be logged.
    for (const auto& line : lines) {
        for (const char* secret : {"0x1ffffffff", "secret-url", "1,2,3,4,5", "fileSecretValue42", "envFileKeyTooLong",
                                   "fileBodyKeyNineteen"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

// Progress and messages never cross a network in the clear: plain http only to this machine.
TEST_F(GameSettingsTest, ServerAddressIsHttpsUnlessLoopback) {
    const std::pair<const char*, bool> cases[] = {
        {"https://game.example/api", true},
        {"http://127.0.0.1:8080/api", true},
        {"http://127.3.4.5", true},
        {"http://localhost:99/", true},
        {"http://[::1]:8080/x", true},
        {"http://game.example/api", false},
        {"http://10.0.0.1/", false},
        {"http://127.0.0.1.game.example/", false},
        {"http://127.0.0.1@game.example/", false},
        {"http://128.0.0.1/", false},
        {"http://127.0.0.256/", false},
        {"http://[::2]/", false},
        {"ftp://127.0.0.1/", false},
    };
    for (const auto& [address, accepted] : cases) {
        SCOPED_TRACE(address);
        ScopedEnv env("FORNALIA_SERVER_URL", address);
        ScopedEnv secondary("FORNALIA_SECONDARY_SERVER_URL", address);
        EXPECT_EQ(reloaded().serverUrl(), accepted ? address : FORNALIA_DEFAULT_SERVER_URL);
        EXPECT_EQ(reloaded().secondaryServerUrl(), accepted ? address : FORNALIA_DEFAULT_SECONDARY_SERVER_URL);
    }
}

// An empty address is a value in its own right and beats the file's, unlike an empty key, which
// falls through to the next source.
TEST_F(GameSettingsTest, EmptyServerAddressInEnvironmentSwitchesTheServerOff) {
    folder_.write(GameSettings::kFileName, "FORNALIA_SERVER_URL=https://file.example\n");
    ScopedEnv env("FORNALIA_SERVER_URL", "");
    EXPECT_EQ(reloaded().serverUrl(), "");
}

// Each step leaves the one before in place: on by default, off through the file, then on again
// because the environment outranks that file.
TEST_F(GameSettingsTest, StoreSwitch) {
    EXPECT_TRUE(reloaded().storeEnabled());
    folder_.write(GameSettings::kFileName, "FORNALIA_STORE=off\n");
    EXPECT_FALSE(reloaded().storeEnabled());
    ScopedEnv env("FORNALIA_STORE", "on");
    EXPECT_TRUE(reloaded().storeEnabled());
}

}  // namespace
