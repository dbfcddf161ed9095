#pragma once
// The game's one UTF-8 decoder, strict: a byte that cannot start a sequence (a stray continuation byte, a lead
// of an overlong form, a surrogate or a value past U+10FFFF) is one U+FFFD, and so is the well-formed beginning
// of a sequence that is cut or broken. Every place that walks text (the fonts, the line breakers, the text
// fields, lengths and cuts of texts from the server) goes through it, so the same bytes read as the same text
// everywhere. Free functions, no state.
#include <cstddef>
#include <string_view>

namespace engine::utf8 {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// The character at byte `pos` (< text.size()) and how many bytes it takes (1 to 4); a malformed one is U+FFFD,
// taking the bytes of its well-formed beginning (at least one).
char32_t decode(std::string_view text, size_t pos, size_t& length);
// True when the whole text is well-formed (nothing would decode as a replacement it does not hold).
bool isValid(std::string_view text);
// How many characters the decoder reads in the text.
size_t characterCount(std::string_view text);
// The bytes of the first `characters` characters (the whole text when it has fewer).
size_t prefixBytes(std::string_view text, size_t characters);
// The byte where the last character starts (0 for an empty text).
size_t lastCharacterStart(std::string_view text);
// The longest cut at most `maxBytes` long that ends between two characters (a text that fits is whole).
size_t cutBytes(std::string_view text, size_t maxBytes);

}  // namespace engine::utf8
