// Strict readers of the profile's shared text forms.
#include "core/ProfileTextCodec.h"

#include "engine/base/NumberParsing.h"

namespace profile_text {

bool parseInt(std::string_view text, int32_t& value) { return engine::parseIntegerStrict(text, value); }

bool parseFloat(std::string_view text, float& value) { return engine::parseNumberStrict(text, value); }

std::vector<bool> readBits(std::string_view text, size_t count) {
    std::vector<bool> bits(count, false);
    // The whole text is checked, even past count: "01x" with count 2 gives two clear bits, not 0
    // and 1.
    if (text.find_first_not_of("01") != std::string_view::npos) return bits;
    for (size_t i = 0; i < count && i < text.size(); ++i) bits[i] = text[i] == '1';
    return bits;
}

std::string writeBits(const std::vector<bool>& bits, size_t count) {
    std::string text;
    // Bits past the vector's end are not padded; the text just comes out shorter, and readBits
    // fills the gap with clear bits.
    const size_t written = count < bits.size() ? count : bits.size();
    text.reserve(written);
    for (size_t i = 0; i < written; ++i) text.push_back(bits[i] ? '1' : '0');
    return text;
}

// Unlike readBits, a bad character costs only its own slot: "12a4" with count 5 gives 1, 2, 0, 4,
// 0.
std::vector<int32_t> readDigits(std::string_view text, size_t count) {
    std::vector<int32_t> digits(count, 0);
    for (size_t i = 0; i < count && i < text.size(); ++i)
        if (text[i] >= '0' && text[i] <= '9') digits[i] = text[i] - '0';
    return digits;
}

}  // namespace profile_text
