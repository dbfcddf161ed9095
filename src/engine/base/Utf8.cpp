/*
 * Turns UTF-8 bytes into code points and measures text in characters. The other functions step
 * through the text with `decode`, advancing by the length it reports, so they agree on where
 * characters begin, even in malformed input. That length is at least 1, which guarantees that the
 * loops end.
 */
#include "engine/base/Utf8.h"

namespace engine::utf8 {

// Requires i < s.size(). The lead byte supplies the top bits and each continuation byte adds six:
// E2 82 AC starts with 2, becomes 0x82, then 0x20AC, with length 3.
char32_t decode(std::string_view s, size_t i, size_t& length) {
    const size_t n = s.size();
    const unsigned char b0 = static_cast<unsigned char>(s[i]);
    length = 1;
    if (b0 < 0x80) return b0;
    // The lead byte fixes the length and the range of the second byte, which rules out overlong forms,
    // surrogates and values past U+10FFFF before they are decoded.
    size_t extra = 0;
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
        return REPLACEMENT_CHARACTER;
    }
    size_t k = 1;
    for (; k <= extra; ++k) {
        if (i + k >= n) break;
        const unsigned char b = static_cast<unsigned char>(s[i + k]);
        const unsigned char lo = k == 1 ? lower : 0x80, hi = k == 1 ? upper : 0xBF;
        if (b < lo || b > hi) break;
        c = (c << 6) | (b & 0x3F);
    }
    // k is the number of bytes accepted so far. For E2 82 41 it stops at 2, so the next call
    // starts at 41 and reads it as "A".
    if (k <= extra) {
        // A cut or broken sequence: its well-formed beginning becomes one U+FFFD.
        length = k;
        return REPLACEMENT_CHARACTER;
    }
    length = extra + 1;
    return c;
}

bool isValid(std::string_view text) {
    for (size_t i = 0, length = 1; i < text.size(); i += length) {
        // U+FFFD can also be written in the text itself, so only a replacement whose bytes are not
        // its own encoding counts as malformed.
        if (decode(text, i, length) == REPLACEMENT_CHARACTER && text.compare(i, length, "\xEF\xBF\xBD") != 0)
            return false;
    }
    return true;
}

size_t characterCount(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0, length = 1; i < text.size(); i += length, ++count) decode(text, i, length);
    return count;
}

size_t prefixBytes(std::string_view text, size_t characters) {
    size_t i = 0;
    for (size_t length = 1; i < text.size() && characters > 0; i += length, --characters) decode(text, i, length);
    return i;
}

size_t lastCharacterStart(std::string_view text) {
    size_t last = 0;
    for (size_t i = 0, length = 1; i < text.size(); i += length) {
        last = i;
        decode(text, i, length);
    }
    return last;
}

size_t cutBytes(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text.size();
    size_t cut = 0;
    for (size_t i = 0, length = 1; i < text.size(); i += length) {
        decode(text, i, length);
        // Three two-byte characters with maxBytes 5 give 4, because the third would end at 6.
        if (i + length > maxBytes) break;
        cut = i + length;
    }
    return cut;
}

}  // namespace engine::utf8
