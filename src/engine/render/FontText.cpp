/*
 * Converts text between UTF-8 and code points, and sorts single code points into the classes that
 * line breaking and right-to-left shaping ask about. Decoding steps through the bytes with
 * utf8::decode, while encoding appends one code point at a time through appendUtf8. The class
 * tests keep no state, but they lean on each other: isLeftToRightLetter first rules out the other
 * classes, so widening one of those ranges narrows it.
 */
#include "engine/render/FontText.h"

#include "engine/base/Utf8.h"

namespace engine::fonttext {

std::u32string utf8ToUtf32(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    // The step is whatever length holds after the decode, so it must never be 0 or the loop would
    // not end.
    for (size_t i = 0, length = 1; i < s.size(); i += length) out.push_back(utf8::decode(s, i, length));
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    // Surrogates and values past 0x10FFFF have no UTF-8 form; replaced here, they leave as the
    // three bytes EF BF BD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = REPLACEMENT_CHARACTER;
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // For example U+20AC gives E2 82 AC: the top 4 bits, then two groups of 6.
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

std::string utf32ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) appendUtf8(out, c);
    return out;
}

bool isInvisibleControl(char32_t c) {
    return c == U'\r' || (c >= 0x200B && c <= 0x200F) || c == 0xFEFF || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || (c < 0x20 && c != U'\n' && c != U'\t');
}

bool isCJK(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) ||  // Hangul Jamo
           (c >= 0x2E80 && c <= 0x2FDF) ||  // radicals
           (c >= 0x3000 && c <= 0x30FF) ||  // CJK punctuation, Hiragana, Katakana
           (c >= 0x3100 && c <= 0x31FF) ||  // Bopomofo, Hangul compatibility, Katakana extensions
           (c >= 0x3200 && c <= 0x9FFF) ||  // enclosed, compatibility, ideographs
           (c >= 0xA960 && c <= 0xA97F) ||  // Hangul Jamo extended
           (c >= 0xAC00 && c <= 0xD7FF) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full- and half-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

bool isRightToLeft(char32_t c) {
    // The gaps at 0x0660-0x0669 and 0x06F0-0x06F9 leave the Arabic-Indic digits to isDigit.
    return (c >= 0x0590 && c <= 0x05FF) ||  // Hebrew
           (c >= 0x0600 && c <= 0x065F) || (c >= 0x066A && c <= 0x06EF) || (c >= 0x06FA && c <= 0x08FF) ||
           (c >= 0xFB1D && c <= 0xFDFF) ||  // Hebrew and Arabic presentation forms A
           (c >= 0xFE70 && c <= 0xFEFE);    // Arabic presentation forms B
}

bool isDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

bool isLeftToRightLetter(char32_t c) {
    if (isRightToLeft(c) || isDigit(c) || isBreakingSpace(c) || isLineBreak(c) || isInvisibleControl(c)) return false;
    if (c < 0x80) return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
    // General punctuation and symbols take the direction of their surroundings.
    if ((c >= 0x2000 && c <= 0x2BFF) || (c >= 0x00A0 && c <= 0x00BF) || c == 0x00D7 || c == 0x00F7) return false;
    // What is left counts as left-to-right, CJK ideographs included.
    return true;
}

const char* rightToLeftScript(char32_t c) {
    // The presentation forms split after 0xFB4F; anything not Hebrew gets "Arab", even a Latin
    // letter.
    if ((c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F)) return "Hebr";
    return "Arab";
}

}  // namespace engine::fonttext
