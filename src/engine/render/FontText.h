#pragma once
// Text helpers shared by the fonts and the labels: UTF-8 to code points and back (a byte that does not
// start a well-formed sequence becomes U+FFFD, so any string from a file or the network can be shown), and
// the character classes the line breaker and the right-to-left shaping need. Free functions, no state.
#include <string>
#include <string_view>

namespace engine::fonttext {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;  // the same as engine::utf8's
constexpr char32_t NEXT_LINE = 0x0085;              // the line break the Japanese and Korean break rules insert

// Decodes UTF-8 through the game's one decoder (engine/base/Utf8.h). Malformed input becomes U+FFFD: each
// byte that cannot start a sequence (stray continuation bytes, overlong and out-of-range leads) gives one, and
// so does the well-formed beginning of a cut sequence.
std::u32string utf8ToUtf32(std::string_view utf8);
std::string utf32ToUtf8(std::u32string_view text);
void appendUtf8(std::string& out, char32_t c);

// '\n' and U+0085 end a line.
inline bool isLineBreak(char32_t c) { return c == U'\n' || c == NEXT_LINE; }
// Blanks a line may break at (and that are dropped at the end of a wrapped line).
inline bool isBreakingSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
// Characters that draw nothing and take no room ('\r', zero-width joiners and marks).
bool isInvisibleControl(char32_t c);
// Chinese, Japanese and Korean characters: a line may break before and after each of them.
bool isCJK(char32_t c);
// Letters of right-to-left scripts (Arabic, Hebrew, Syriac, Thaana and their presentation forms).
bool isRightToLeft(char32_t c);
// European and Arabic-Indic digits: numbers keep their left-to-right order inside right-to-left text.
bool isDigit(char32_t c);
// Letters of left-to-right scripts: anything that is neither right-to-left, a digit, a blank, a control
// nor common punctuation.
bool isLeftToRightLetter(char32_t c);
// The script a right-to-left run is shaped as ("Arab" or "Hebr").
const char* rightToLeftScript(char32_t c);

}  // namespace engine::fonttext
