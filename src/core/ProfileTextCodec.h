#pragma once
// The small text forms that several profile keys share: strict decimal numbers, bit strings of claimed
// rewards or collected items, and digit strings of event nights. The profile's accessors store only these
// forms; the readers refuse anything else, so a damaged value reads as "nothing claimed", "no offer" and
// the like instead of a made-up number.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace profile_text {

// The strict form of engine/base/NumberParsing.h, which these texts are written for.
// True when the whole text is a decimal integer (an optional "-", then digits) that fits 32 bits.
bool parseInt(std::string_view text, int32_t& value);
// True when the whole text is a number ("41.500000", "-3", "2.5e1") that a float holds.
bool parseFloat(std::string_view text, float& value);

// `count` bits from a text of "1" (set) and "0" (clear), bit 0 first; bits past the text's end are clear.
// A text holding any other character is damaged: every bit reads clear.
std::vector<bool> readBits(std::string_view text, size_t count);
// "1" or "0" for each of the first min(count, bits.size()) bits.
std::string writeBits(const std::vector<bool>& bits, size_t count);

// `count` digit values, index 0 first; 0 past the text's end and for a character that is not a digit.
std::vector<int32_t> readDigits(std::string_view text, size_t count);

}  // namespace profile_text
