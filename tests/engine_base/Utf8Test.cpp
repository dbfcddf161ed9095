// The one UTF-8 decoder: a table of malformed sequences, each with what the decoder must read, and the helpers
// that walk text through it (lengths, prefixes, cuts, validity).
#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Decodes from the first byte to the last. Each decode call reports through length how many bytes
// it used, and the loop advances by that before the next call, so a length of zero would never
// end. For "a\xE2\x82" it steps by 1, then by 2, and returns two characters.
std::u32string decodeWholeText(const std::string& text) {
    std::u32string out;
    for (size_t i = 0, length = 1; i < text.size(); i += length) out.push_back(engine::utf8::decode(text, i, length));
    return out;
}

constexpr char32_t kUtf8Replacement = engine::utf8::REPLACEMENT_CHARACTER;

struct Utf8Case {
    const char* what;
    std::string bytes;
    std::u32string read;
};

}  // namespace

TEST(Utf8Decoder, ReadsMalformedSequencesAsReplacements) {
    // The number of replacements matters as much as their presence. A sequence that starts
    // correctly but is cut short gives one replacement for all its bytes, as with F0 9F 8D before
    // "b". Where the second byte is not allowed after the lead, as in E0 80 AF, each byte gives
    // its own.
    const std::vector<Utf8Case> cases = {
        {"plain ASCII", "ab", U"ab"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\x95", U"\u00E9\u20AC\U0001F355"},
        {"a literal replacement character", "\xEF\xBF\xBD", {kUtf8Replacement}},
        {"a stray continuation byte", "a\x80z", {U'a', kUtf8Replacement, U'z'}},
        {"two stray continuation bytes", "\xBF\xBF", {kUtf8Replacement, kUtf8Replacement}},
        {"overlong two-byte lead", "\xC0\xAF", {kUtf8Replacement, kUtf8Replacement}},
        {"overlong two-byte lead C1", "\xC1\xBF", {kUtf8Replacement, kUtf8Replacement}},
        {"overlong three bytes", "\xE0\x80\xAF", {kUtf8Replacement, kUtf8Replacement, kUtf8Replacement}},
        {"overlong four bytes",
         "\xF0\x80\x80\xAF",
         {kUtf8Replacement, kUtf8Replacement, kUtf8Replacement, kUtf8Replacement}},
        {"a surrogate", "\xED\xA0\x80", {kUtf8Replacement, kUtf8Replacement, kUtf8Replacement}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {kUtf8Replacement, kUtf8Replacement, kUtf8Replacement, kUtf8Replacement}},
        {"a lead that never starts anything", "\xF5\x80", {kUtf8Replacement, kUtf8Replacement}},
        {"0xFF",
         "\xFF"
         "a",
         {kUtf8Replacement, U'a'}},
        {"a three-byte sequence cut short at the end", "a\xE2\x82", {U'a', kUtf8Replacement}},
        {"a four-byte sequence cut by ASCII",
         "\xF0\x9F\x8D"
         "b",
         {kUtf8Replacement, U'b'}},
        {"a two-byte lead before another lead", "\xC3\xC3\xA9", {kUtf8Replacement, U'\u00E9'}},
        {"the highest character", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
        {"the last before the surrogates", "\xED\x9F\xBF", U"\uD7FF"},
    };
    for (const Utf8Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodeWholeText(c.bytes), c.read);
        // Validity is derived from the expected text: a replacement there means malformed input,
        // except for EF BF BD, which is the proper encoding of that very character.
        const bool wellFormed = c.read.find(kUtf8Replacement) == std::u32string::npos || c.bytes == "\xEF\xBF\xBD";
        EXPECT_EQ(engine::utf8::isValid(c.bytes), wellFormed);
        EXPECT_EQ(engine::utf8::characterCount(c.bytes), c.read.size());
    }
}

TEST(Utf8Decoder, PrefixesAndCutsEndBetweenCharacters) {
    // The characters start at bytes 0, 2, 3 and 6, and the text is 10 bytes long. The literal is
    // split because a hex escape would otherwise take the following "a" as another digit.
    const std::string text =
        "\xC3\xA9"
        "a\xE2\x82\xAC"
        "\xF0\x9F\x8D\x95";  // é a € 🍕
    EXPECT_EQ(engine::utf8::prefixBytes(text, 0), 0u);
    // Two characters take 2 + 1 bytes.
    EXPECT_EQ(engine::utf8::prefixBytes(text, 2), 3u);
    // Asking for more characters than there are gives the whole text.
    EXPECT_EQ(engine::utf8::prefixBytes(text, 99), text.size());
    EXPECT_EQ(engine::utf8::lastCharacterStart(text), 6u);
    EXPECT_EQ(engine::utf8::lastCharacterStart(""), 0u);
    EXPECT_EQ(engine::utf8::cutBytes(text, 5), 3u);  // not inside the euro sign
    EXPECT_EQ(engine::utf8::cutBytes(text, 9), 6u);  // not inside the pizza
    // A limit equal to the text's length cuts nothing.
    EXPECT_EQ(engine::utf8::cutBytes(text, 10), 10u);
    EXPECT_EQ(engine::utf8::cutBytes(text, 0), 0u);
    // A malformed tail counts as the characters the decoder reads there.
    EXPECT_EQ(engine::utf8::lastCharacterStart("ab\xE2\x82"), 2u);
}
