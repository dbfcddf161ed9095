/*
 * Checks the number parsers against a table of texts, each with the rule to use and the result it
 * must give. The main test walks the table, calls the parser its form picks and passes the outcome
 * to a strict or a lenient check. Strict parsers fill in a target and return a bool, while lenient
 * ones return a status together with a value, hence the two checks. A second test makes sure that
 * parsing stops at the end of a string view.
 */
#include "engine/base/NumberParsing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::ParseStatus;

// Picks the parser for a case and, for unsigned numbers, the base. `UnsignedStrictAuto` passes
// base 0, where the text decides: 0x means 16, another leading 0 means 8, anything else 10.
enum class Form {
    WholeStrict,
    UnsignedStrict10,
    UnsignedStrict16,
    UnsignedStrictAuto,
    WholeLenient,
    FractionStrict,
    FractionLenient
};

const char* formName(Form form) {
    // There is no default, so a compiler that checks switches over enums can point out a form
    // added without a name.
    switch (form) {
    case Form::WholeStrict: return "whole strict";
    case Form::UnsignedStrict10: return "unsigned strict, base 10";
    case Form::UnsignedStrict16: return "unsigned strict, base 16";
    case Form::UnsignedStrictAuto: return "unsigned strict, base 0";
    case Form::WholeLenient: return "whole lenient";
    case Form::FractionStrict: return "fraction strict";
    case Form::FractionLenient: return "fraction lenient";
    }
    return "";
}

// A strict read only succeeds or fails: Ok means it succeeds with `value`, any other status that it fails and
// leaves its target alone. A lenient read must report exactly `status` and `value`.
struct Case {
    Form form;
    const char* text;
    ParseStatus status;
    // A double holds every 32-bit whole number, signed or unsigned, and every float exactly, so
    // one column serves all forms.
    double value;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr ParseStatus Ok = ParseStatus::Ok, None = ParseStatus::NoNumber, Range = ParseStatus::OutOfRange;

// In failing strict rows the value is not used. Fractions are read as float, so the limits are
// those of float: 1e39 overflows to infinity and 1e-50 underflows to zero, keeping its sign. 1e-40
// still fits as a denormal float, yet counts as out of range, so a strict read refuses it. Lenient
// reads stop at the first character that does not fit: whole "0x10" gives 0, and "1e" gives 1.
// Hexadecimal fractions use a power of two: "0x1.8p1" is 1.5 * 2 = 3. With base 0, "08" fails
// because 8 is no octal digit.
const Case kCases[] = {
    // Lenient whole numbers (saved values, the general helpers, table fields, server settings): blanks and a
    // sign first, the text after the number ignored, saturated at the limits.
    {Form::WholeLenient, "42", Ok, 42},
    {Form::WholeLenient, "  -12abc", Ok, -12},
    {Form::WholeLenient, "\t\n\v\f\r+7", Ok, 7},
    {Form::WholeLenient, "0x10", Ok, 0},
    {Form::WholeLenient, "2147483647", Ok, 2147483647},
    {Form::WholeLenient, "-2147483648", Ok, -2147483648.0},
    {Form::WholeLenient, "2147483648", Range, 2147483647},
    {Form::WholeLenient, "-2147483649", Range, -2147483648.0},
    {Form::WholeLenient, "99999999999999999999999", Range, 2147483647},
    {Form::WholeLenient, "-99999999999999999999999x", Range, -2147483648.0},
    {Form::WholeLenient, "", None, 0},
    {Form::WholeLenient, "abc", None, 0},
    {Form::WholeLenient, "-", None, 0},
    {Form::WholeLenient, "- 5", None, 0},
    {Form::WholeLenient, "+-5", None, 0},
    {Form::WholeLenient, "--5", None, 0},

    // Strict whole numbers (profile texts): the whole text, '-' only, no blanks.
    {Form::WholeStrict, "42", Ok, 42},
    {Form::WholeStrict, "-42", Ok, -42},
    {Form::WholeStrict, "-2147483648", Ok, -2147483648.0},
    {Form::WholeStrict, "2147483648", Range, 0},
    {Form::WholeStrict, "+42", None, 0},
    {Form::WholeStrict, " 42", None, 0},
    {Form::WholeStrict, "42 ", None, 0},
    {Form::WholeStrict, "4x", None, 0},
    {Form::WholeStrict, "", None, 0},
    {Form::WholeStrict, "-", None, 0},
    {Form::WholeStrict, "--1", None, 0},
    {Form::WholeStrict, "0x10", None, 0},

    // Strict unsigned numbers (settings): no sign, 32 bits, the base's digits and prefix.
    {Form::UnsignedStrict10, "4294967295", Ok, 4294967295.0},
    {Form::UnsignedStrict10, "4294967296", Range, 0},
    {Form::UnsignedStrict10, "-1", None, 0},
    {Form::UnsignedStrict10, "-0", None, 0},
    {Form::UnsignedStrict10, "+1", None, 0},
    {Form::UnsignedStrict10, "12ab", None, 0},
    {Form::UnsignedStrict16, "ff", Ok, 255},
    {Form::UnsignedStrict16, "0xFF", Ok, 255},
    {Form::UnsignedStrict16, "0X1f", Ok, 31},
    {Form::UnsignedStrict16, "0x", None, 0},
    {Form::UnsignedStrict16, "0xg", None, 0},
    {Form::UnsignedStrict16, "1ffffffff", Range, 0},
    {Form::UnsignedStrictAuto, "0x10", Ok, 16},
    {Form::UnsignedStrictAuto, "010", Ok, 8},
    {Form::UnsignedStrictAuto, "10", Ok, 10},
    {Form::UnsignedStrictAuto, "0", Ok, 0},
    {Form::UnsignedStrictAuto, "08", None, 0},
    {Form::UnsignedStrictAuto, "0x1ffffffff", Range, 0},

    // Lenient fractions (saved values, table fields, server settings).
    {Form::FractionLenient, "1.5", Ok, 1.5},
    {Form::FractionLenient, "  -2.5e1xyz", Ok, -25},
    {Form::FractionLenient, "+.5", Ok, 0.5},
    {Form::FractionLenient, "5.", Ok, 5},
    {Form::FractionLenient, "1e", Ok, 1},
    {Form::FractionLenient, "1,5", Ok, 1},
    {Form::FractionLenient, "0x1.8p1", Ok, 3},
    {Form::FractionLenient, "0x", Ok, 0},
    {Form::FractionLenient, "-Infinity", Ok, -kInf},
    {Form::FractionLenient, "nan", Ok, kNaN},
    {Form::FractionLenient, "3.4028235e38", Ok, double(std::numeric_limits<float>::max())},
    {Form::FractionLenient, "1e39", Range, kInf},
    {Form::FractionLenient, "-1e400", Range, -kInf},
    {Form::FractionLenient, "100000000000000000000000000000000000000000.0", Range, kInf},
    {Form::FractionLenient, "0x1p200", Range, kInf},
    {Form::FractionLenient, "1e-50", Range, 0},
    {Form::FractionLenient, "-0.00001e-50", Range, -0.0},
    {Form::FractionLenient, "0x1p-200", Range, 0},
    {Form::FractionLenient, "1e-40", Range, double(1e-40f)},
    {Form::FractionLenient, "", None, 0},
    {Form::FractionLenient, "abc", None, 0},
    {Form::FractionLenient, ".", None, 0},
    {Form::FractionLenient, "+-1", None, 0},

    // Strict fractions (profile texts).
    {Form::FractionStrict, "41.500000", Ok, 41.5},
    {Form::FractionStrict, "-3", Ok, -3},
    {Form::FractionStrict, "2.5e1", Ok, 25},
    {Form::FractionStrict, "0x1p3", Ok, 8},
    {Form::FractionStrict, "inf", Ok, kInf},
    {Form::FractionStrict, "+1", None, 0},
    {Form::FractionStrict, " 1", None, 0},
    {Form::FractionStrict, "\n1", None, 0},
    {Form::FractionStrict, "1 ", None, 0},
    {Form::FractionStrict, "1e", None, 0},
    {Form::FractionStrict, "", None, 0},
    {Form::FractionStrict, "1e39", Range, 0},
    {Form::FractionStrict, "1e-40", Range, 0},
};

// Same value, where NaN equals NaN and the sign of a zero counts.
void expectSameNumber(double actual, double expected) {
    // NaN compares unequal even to itself, so it needs its own test, and its sign is left out of
    // the comparison.
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << actual;
        return;
    }
    EXPECT_EQ(actual, expected);
    // 0.0 == -0.0 is true, so the line above cannot tell them apart; the sign bit can.
    EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << actual;
}

// `read` is the target after the call and `untouched` what it held before. For "42 " the target
// must still be 77, so a parser that stored the 42 before it met the blank would fail here.
template <class T>
void checkStrict(const Case& c, bool ok, T read, T untouched) {
    EXPECT_EQ(ok, c.status == Ok);
    expectSameNumber(double(read), c.status == Ok ? c.value : double(untouched));
}

// ok() must be false for an out-of-range number even though its value is filled in: "2147483648"
// gives 2147483647 with ok() false.
template <class T>
void checkLenient(const Case& c, const engine::ParsedNumber<T>& parsed) {
    EXPECT_EQ(parsed.status, c.status);
    EXPECT_EQ(parsed.ok(), c.status == Ok);
    expectSameNumber(double(parsed.value), c.value);
}

TEST(NumberParsing, StrictAndLenientRules) {
    for (const Case& c : kCases) {
        // All rows share the same checks, so a failure message needs the rule and the text to show
        // which row it was.
        SCOPED_TRACE(std::string(formName(c.form)) + " of \"" + c.text + "\"");
        // No row expects 77, so a target that still holds it was not written to. The targets are
        // set anew for each row, so nothing carries over.
        int32_t whole = 77;
        uint32_t unsignedWhole = 77;
        float fraction = 77.0f;
        switch (c.form) {
        case Form::WholeStrict: {
            const bool ok = engine::parseIntegerStrict(c.text, whole);
            checkStrict(c, ok, whole, 77);
            break;
        }
        case Form::UnsignedStrict10:
        case Form::UnsignedStrict16:
        case Form::UnsignedStrictAuto: {
            const int base = c.form == Form::UnsignedStrict10 ? 10 : c.form == Form::UnsignedStrict16 ? 16 : 0;
            const bool ok = engine::parseIntegerStrict(c.text, unsignedWhole, base);
            checkStrict(c, ok, unsignedWhole, 77u);
            break;
        }
        case Form::FractionStrict: {
            const bool ok = engine::parseNumberStrict(c.text, fraction);
            checkStrict(c, ok, fraction, 77.0f);
            break;
        }
        case Form::WholeLenient: checkLenient(c, engine::parseIntegerLenient(c.text)); break;
        case Form::FractionLenient: checkLenient(c, engine::parseNumberLenient(c.text)); break;
        }
    }
}

// Texts are often views into a longer text (one field of a list): nothing past the view's end is read.
TEST(NumberParsing, ReadsOnlyTheGivenView) {
    const std::string list = "12345.75;9";
    int32_t whole = 0;
    float fraction = 0;
    // The view is "12" while the text goes on with "345.75". Reading on would meet the point and
    // fail the strict whole number.
    EXPECT_TRUE(engine::parseIntegerStrict(std::string_view(list).substr(0, 2), whole));
    EXPECT_EQ(whole, 12);
    // The view is "45.7"; one character too many would give 45.75.
    EXPECT_TRUE(engine::parseNumberStrict(std::string_view(list).substr(3, 4), fraction));
    EXPECT_EQ(fraction, 45.7f);
    EXPECT_EQ(engine::parseIntegerLenient(std::string_view(list).substr(0, 3)).value, 123);
    // The view is "5.", a valid number without digits after the point. Reading past its end would
    // give 5.75.
    EXPECT_EQ(engine::parseNumberLenient(std::string_view(list).substr(4, 2)).value, 5.0f);
}

}  // namespace
