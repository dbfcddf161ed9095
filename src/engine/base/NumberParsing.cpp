#include "engine/base/NumberParsing.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

namespace engine {

namespace number_parsing_detail {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f'); }

const char* skipBlanks(const char* at, const char* end) {
    while (at < end && isBlank(*at)) ++at;
    return at;
}

// "0x" or "0X" with a hexadecimal digit after it (for fractions also ".digit"). A bare "0x" is the number 0
// with other text after it, as in C.
bool hasHexPrefix(const char* at, const char* end, bool fraction) {
    if (end - at < 3 || at[0] != '0' || (at[1] != 'x' && at[1] != 'X')) return false;
    if (isHexDigit(at[2])) return true;
    return fraction && at[2] == '.' && end - at >= 4 && isHexDigit(at[3]);
}

// A whole number's sign and magnitude as written, before it is fitted into a target type.
struct WholeScan {
    const char* stop = nullptr;  // just past the number; where the scan began when there is none
    bool found = false;
    bool negative = false;
    bool beyond64Bits = false;
    uint64_t magnitude = 0;
};

WholeScan scanWhole(const char* at, const char* end, bool plusAllowed, bool minusAllowed, int base) {
    WholeScan scan;
    scan.stop = at;
    if (at < end && ((*at == '-' && minusAllowed) || (*at == '+' && plusAllowed))) {
        scan.negative = *at == '-';
        ++at;
    }
    if (base == 0) {
        if (hasHexPrefix(at, end, false)) {
            base = 16;
            at += 2;
        } else {
            base = at < end && *at == '0' ? 8 : 10;
        }
    } else if (base == 16 && hasHexPrefix(at, end, false)) {
        at += 2;
    }
    if (base < 2 || base > 36) return scan;
    // The magnitude is read unsigned, so a second sign ("+-5", "--5") is no number.
    auto [stop, error] = std::from_chars(at, end, scan.magnitude, base);
    if (error == std::errc::invalid_argument) return scan;
    scan.found = true;
    scan.stop = stop;
    scan.beyond64Bits = error == std::errc::result_out_of_range;
    return scan;
}

template <class T>
bool fitsIn(const WholeScan& scan, T& value) {
    if (scan.beyond64Bits) return false;
    if (scan.negative) {
        const uint64_t limit = uint64_t(0) - uint64_t(int64_t(std::numeric_limits<T>::min()));
        if (scan.magnitude > limit) return false;
        value = T(-int64_t(scan.magnitude));
        return true;
    }
    if (scan.magnitude > uint64_t(std::numeric_limits<T>::max())) return false;
    value = T(scan.magnitude);
    return true;
}

template <class T>
bool parseWholeStrict(std::string_view text, T& out, int base) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const WholeScan scan = scanWhole(text.data(), end, false, std::is_signed_v<T>, base);
    T value{};
    if (!scan.found || scan.stop != end || !fitsIn(scan, value)) return false;
    out = value;
    return true;
}

// Whether a number too large or too small for a float is the small kind, judged from where its first
// non-zero digit stands and its exponent. Such numbers are far from 1 either way (beyond 1e38 or below
// 1e-38), so an estimate to within one digit is enough.
bool belowOne(const char* at, const char* stop, bool hex) {
    long integerDigits = 0;  // digits before the point, from the first non-zero one
    long fractionZeros = 0;  // zeros after the point before the first non-zero digit
    bool seenPoint = false, seenNonZero = false;
    for (; at < stop; ++at) {
        if (*at == '.') {
            seenPoint = true;
            continue;
        }
        if (!(hex ? isHexDigit(*at) : isDigit(*at))) break;  // the exponent's letter
        if (!seenPoint) {
            if (*at != '0') seenNonZero = true;
            if (seenNonZero) ++integerDigits;
        } else if (!seenNonZero) {
            if (*at == '0') ++fractionZeros;
            else seenNonZero = true;
        }
    }
    const long order = integerDigits > 0 ? integerDigits - 1 : -(fractionZeros + 1);
    long exponent = 0;
    if (at < stop) {
        ++at;
        bool negative = false;
        if (at < stop && (*at == '+' || *at == '-')) negative = *at++ == '-';
        for (; at < stop && isDigit(*at); ++at)
            if (exponent < 1000000) exponent = exponent * 10 + (*at - '0');
        if (negative) exponent = -exponent;
    }
    // A hexadecimal digit is four bits, and a hexadecimal number's exponent counts bits.
    return order * (hex ? 4 : 1) + exponent < 0;
}

struct FractionScan {
    const char* stop = nullptr;
    float value = 0.0f;
    ParseStatus status = ParseStatus::NoNumber;
};

FractionScan scanFraction(const char* at, const char* end, bool plusAllowed) {
    FractionScan scan;
    scan.stop = at;
    bool negative = false;
    if (at < end && (*at == '-' || (plusAllowed && *at == '+'))) {
        negative = *at == '-';
        ++at;
    }
    if (at < end && (*at == '+' || *at == '-')) return scan;  // from_chars would take a second '-'
    const bool hex = hasHexPrefix(at, end, true);
    const char* digits = hex ? at + 2 : at;
    float value = 0.0f;
    auto [stop, error] = std::from_chars(digits, end, value, hex ? std::chars_format::hex : std::chars_format::general);
    if (error == std::errc::invalid_argument) return scan;
    scan.stop = stop;
    if (error == std::errc::result_out_of_range) {
        scan.status = ParseStatus::OutOfRange;
        value = belowOne(digits, stop, hex) ? 0.0f : std::numeric_limits<float>::infinity();
    } else {
        scan.status = std::fpclassify(value) == FP_SUBNORMAL ? ParseStatus::OutOfRange : ParseStatus::Ok;
    }
    scan.value = negative ? -value : value;
    return scan;
}

}  // namespace number_parsing_detail

namespace npd = number_parsing_detail;

bool parseIntegerStrict(std::string_view text, int32_t& out, int base) {
    return npd::parseWholeStrict(text, out, base);
}

bool parseIntegerStrict(std::string_view text, uint32_t& out, int base) {
    return npd::parseWholeStrict(text, out, base);
}

bool parseNumberStrict(std::string_view text, float& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const npd::FractionScan scan = npd::scanFraction(text.data(), end, false);
    if (scan.status != ParseStatus::Ok || scan.stop != end) return false;
    out = scan.value;
    return true;
}

ParsedNumber<int32_t> parseIntegerLenient(std::string_view text) {
    ParsedNumber<int32_t> result;
    if (text.empty()) return result;
    const char* end = text.data() + text.size();
    const npd::WholeScan scan = npd::scanWhole(npd::skipBlanks(text.data(), end), end, true, true, 10);
    if (!scan.found) return result;
    if (npd::fitsIn(scan, result.value)) {
        result.status = ParseStatus::Ok;
    } else {
        result.status = ParseStatus::OutOfRange;
        result.value = scan.negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    }
    return result;
}

ParsedNumber<float> parseNumberLenient(std::string_view text) {
    ParsedNumber<float> result;
    if (text.empty()) return result;
    const char* end = text.data() + text.size();
    const npd::FractionScan scan = npd::scanFraction(npd::skipBlanks(text.data(), end), end, true);
    result.status = scan.status;
    if (scan.status != ParseStatus::NoNumber) result.value = scan.value;
    return result;
}

}  // namespace engine
