// What a login answer's saved profile becomes: the account without a save, today's "gz" saves, and the much
// older compressed blocks, whose decoder is ours and must refuse damage rather than read past its input or grow
// without end.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/Checksum.h"
#include "game/net/LoginData.h"
#include "platform/GameSettings.h"
#include "support/FreshSingletons.h"

namespace {

class LoginDataTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("login-data"));
        platform::GameSettings::getInstance().load();
    }
    void TearDown() override { fresh_.end(); }

    // A literal run of an old block of the first level: its count byte, then the bytes.
    static std::string literal(const std::string& bytes) { return std::string(1, char(bytes.size() - 1)) + bytes; }
    static std::string withChecksum(const std::string& body) {
        const uint32_t sum = computeBytesChecksum(reinterpret_cast<const uint8_t*>(body.data()), body.size());
        std::string bytes = "\x03";
        for (int i = 0; i < 4; ++i) bytes += char((sum >> (8 * i)) & 0xFF);
        return bytes + body;
    }
    // An old block of the second level that asks for one run far longer than any profile.
    static std::string endlessRun() {
        std::string block = "\x20\x02";  // level 2, a literal run of one byte
        block += '\xE0';                 // a match of the extended length
        block += std::string(65800, '\xFF');
        block += '\x00';  // the length's last byte
        block += '\x00';  // distance: the byte just written
        return block;
    }

private:
    test_support::FreshSingletons fresh_;
};

TEST_F(LoginDataTest, TheSavedProfileIsUnpackedOrTheLoginFails) {
    const std::string goodBody = "xyz";
    std::string badChecksum = withChecksum(goodBody);
    badChecksum[1] ^= 0x5A;
    struct Case {
        const char* what;
        std::map<std::string, std::string> data;
        uint32_t revision;
        const char* error;    // nullptr: the login goes on
        std::string profile;  // the unpacked profile when it goes on
    };
    const Case cases[] = {
        {"no save entry at all", {{"player_id", "7"}}, 0, login_data::kNoDataText, ""},
        {"an empty save of an account without one", {{"profile0", ""}}, 0, nullptr, ""},
        {"an empty save where revision 3 promised one", {{"profile0", ""}}, 3, login_data::kNoDataText, ""},
        {"one character is no save either", {{"profile0", "g"}}, 3, login_data::kNoDataText, ""},
        {"today's save",
         {{"profile0", std::string("gz\x04\x01\x00rest", 9)}},
         5,
         nullptr,
         std::string("\x04\x01\x00rest", 7)},
        {"an old block of literal bytes",
         {{"profile0", literal("\x02"
                               "abc")}},
         2,
         nullptr,
         "\x02"
         "abc"},
        {"an old block with a match reaching back",
         {{"profile0", literal("\x02"
                               "ab") +
                           "\x20\x01"}},
         2,
         nullptr,
         "\x02"
         "ababa"},
        {"an old block whose match reaches before the start",
         {{"profile0", literal("\x02"
                               "ab") +
                           "\x20\x09"}},
         2,
         login_data::kLoadingErrorText,
         ""},
        {"an old block cut inside its literal run",
         {{"profile0", std::string("\x05\x02"
                                   "ab",
                                   4)}},
         2,
         login_data::kLoadingErrorText,
         ""},
        {"an old block too big to be a profile", {{"profile0", endlessRun()}}, 2, login_data::kLoadingErrorText, ""},
        {"an old version-3 block with its checksum",
         {{"profile0", literal(withChecksum(goodBody))}},
         2,
         nullptr,
         withChecksum(goodBody)},
        {"an old version-3 block with a wrong checksum",
         {{"profile0", literal(badChecksum)}},
         2,
         login_data::kLoadingErrorText,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const login_data::Unpacked unpacked = login_data::unpack(c.data, c.revision);
        if (c.error) {
            EXPECT_FALSE(unpacked.ok);
            EXPECT_EQ(unpacked.errorText, c.error);
            continue;
        }
        ASSERT_TRUE(unpacked.ok) << unpacked.errorText;
        ASSERT_EQ(unpacked.data.count("profile"), 1u);
        EXPECT_EQ(unpacked.data.at("profile"), c.profile);
        EXPECT_EQ(unpacked.data.at("profile0"), c.data.at("profile0")) << "the answer's own entries stay";
    }
}

TEST_F(LoginDataTest, TheOldDecoderCopiesOverlappingRunsAndFarDistances) {
    // Level 2: "ab", then a run of 3 + 6 + 10 from one byte back (overlapping itself), then a far copy whose
    // distance comes in two more bytes (8191 + 0 = just before the first written byte is out of reach).
    std::string block = std::string(
                            "\x21"
                            "ab",
                            3) +
                        std::string("\xE0\x0A\x00", 3);
    const std::optional<std::string> near = login_data::decodeOldBlock(block, 1024);
    ASSERT_TRUE(near.has_value());
    EXPECT_EQ(*near, "ab" + std::string(19, 'b'));
    EXPECT_FALSE(login_data::decodeOldBlock(block + std::string("\x3F\xFF\x00\x00", 4), 1024).has_value())
        << "a far distance of 8191 reaches before the 21 bytes written";
    EXPECT_FALSE(login_data::decodeOldBlock(block, 20).has_value()) << "the bound holds inside a run";
    EXPECT_FALSE(login_data::decodeOldBlock("", 1024).has_value());
    EXPECT_FALSE(login_data::decodeOldBlock("\x60"
                                            "a",
                                            1024)
                     .has_value())
        << "no third level";
}

}  // namespace
