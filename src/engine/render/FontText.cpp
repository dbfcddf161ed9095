#include "engine/render/FontText.h"

namespace engine::fonttext {

std::u32string utf8ToUtf32(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char b0 = static_cast<unsigned char>(s[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        // The lead byte fixes the length and the range of the second byte, which rules out overlong
        // forms, surrogates and values past U+10FFFF before they are decoded.
        int extra = 0;
        unsigned char lower = 0x80, upper = 0xBF;
        char32_t c = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            extra = 1, c = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            extra = 2, c = b0 & 0x0F;
            if (b0 == 0xE0) lower = 0xA0;
            if (b0 == 0xED) upper = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            extra = 3, c = b0 & 0x07;
            if (b0 == 0xF0) lower = 0x90;
            if (b0 == 0xF4) upper = 0x8F;
        } else {
            out.push_back(REPLACEMENT_CHARACTER);
            ++i;
            continue;
        }
        int k = 1;
        for (; k <= extra; ++k) {
            if (i + size_t(k) >= n) break;
            unsigned char b = static_cast<unsigned char>(s[i + size_t(k)]);
            unsigned char lo = k == 1 ? lower : 0x80, hi = k == 1 ? upper : 0xBF;
            if (b < lo || b > hi) break;
            c = (c << 6) | (b & 0x3F);
        }
        if (k <= extra) {
            // A cut or broken sequence: its well-formed beginning becomes one U+FFFD.
            out.push_back(REPLACEMENT_CHARACTER);
            i += size_t(k);
            continue;
        }
        out.push_back(c);
        i += size_t(extra) + 1;
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = REPLACEMENT_CHARACTER;
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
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
    return true;
}

const char* rightToLeftScript(char32_t c) {
    if ((c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F)) return "Hebr";
    return "Arab";
}

}  // namespace engine::fonttext
