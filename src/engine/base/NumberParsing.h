#pragma once
// Reading whole and fractional numbers from text: the one place every part of the game (settings, saved
// values, tables, server messages) reads numbers, so a number means the same thing everywhere. It sits at
// the bottom of the engine so the platform stand-ins can use it as well as the game. Two forms:
//
// Strict: the whole text is one number and nothing else.
//   - Empty text fails; no blanks before, inside or after the number.
//   - Signed targets take an optional '-'; '+' is refused. Unsigned targets take no sign at all.
//   - Whole numbers use the digits of `base`. Base 16 also takes a "0x" / "0X" prefix; base 0 reads the way
//     C source does ("0x1f" hexadecimal, "017" octal, anything else decimal).
//   - A value the target cannot hold fails. A failed read leaves `out` as it was.
//
// Lenient: the number at the start of the text, read the way C's atoi / strtof read it.
//   - Leading blanks (space, tab, newline, vertical tab, form feed, carriage return) are skipped, then an
//     optional '+' or '-'. Reading stops at the first character that cannot continue the number; the rest
//     of the text is ignored. Whole numbers are decimal only.
//   - No number there: value 0, status NoNumber.
//   - Out of range: status OutOfRange, and the value is saturated (whole numbers: the nearest limit;
//     fractions: +-infinity when too large, the nearest float, tiny or zero, when too small).
//
// Fractional numbers, both forms: decimal with an optional fraction and exponent ("1.5", ".5", "2.", "1e-3"),
// hexadecimal after "0x" with an optional 'p' exponent ("0x1.8p1"), and "inf", "infinity", "nan" in any case.
// A value too small for a normal float counts as out of range, as strtof reports it. The decimal mark is
// always '.', whatever the process locale says.
#include <cstdint>
#include <string_view>

namespace engine {

enum class ParseStatus { Ok, NoNumber, OutOfRange };

// What a lenient read found: the value (see above for NoNumber and OutOfRange) and how the read went.
template <class T>
struct ParsedNumber {
    T value{};
    ParseStatus status = ParseStatus::NoNumber;
    bool ok() const { return status == ParseStatus::Ok; }
};

bool parseIntegerStrict(std::string_view text, int32_t& out, int base = 10);
bool parseIntegerStrict(std::string_view text, uint32_t& out, int base = 10);
bool parseNumberStrict(std::string_view text, float& out);

ParsedNumber<int32_t> parseIntegerLenient(std::string_view text);
ParsedNumber<float> parseNumberLenient(std::string_view text);

}  // namespace engine
