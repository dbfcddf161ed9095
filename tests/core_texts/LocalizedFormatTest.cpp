#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/LocalizedFormat.h"

TEST(FormatLocalized, FillsNumberedConversions) {
    struct Case {
        std::string expected, actual;
    };
    const Case cases[] = {
        // Nothing numbered: returned unchanged, macros and plain conversions included.
        {"Free!", formatLocalized("Free!")},
        {"%d and %s and 100% [money] [days]", formatLocalized("%d and %s and 100% [money] [days]", 5)},
        // Arguments follow the numbers, not the positions.
        {"B and A", formatLocalized("%s2 and %s1", "A", "B")},
        // Later occurrences take the first occurrence's formatting.
        {"7 / 7", formatLocalized("%d1 / %5d1", 7)},
        {"007 / 007", formatLocalized("%03d1 / %d1", 7)},
        // A doubled percent sign is no escape.
        {"2.5%%", formatLocalized("%.1f1%%", 2.5)},
        {"%2.5", formatLocalized("%%.1f1", 2.5)},
        // A gap: K distinct numbers fill 1..K only.
        {"A %s3", formatLocalized("%s1 %s3", "A", "B")},
        // Number 0 is never filled and takes no argument.
        {"%d0 4", formatLocalized("%d0 %d1", 4)},
        // Only the number text exactly as first written is replaced.
        {"4 %d1", formatLocalized("%d01 %d1", 4)},
        // Flags, width, precision and length modifiers.
        {"[  42|42   |+42|2a|0X2A|052]", formatLocalized("[%4d1|%-5d2|%+d3|%x4|%#X5|%#o6]", 42, 42, 42, 42, 42, 42)},
        {"1.50 1.5e+00 abc   |ab", formatLocalized("%.2f1 %.1e2 %-6s3|%.2s4", 1.5, 1.5, "abc", "abcdef")},
        {"12345678901 x", formatLocalized("%lld1 %c2", int64_t(12345678901), 'x')},
        {"ffffffff", formatLocalized("%x1", int32_t(-1))},
        {"65535", formatLocalized("%hu1", 65535)},
        // "h" and "hh" keep the low 16 and 8 bits, unsigned, whatever the letter.
        {"4464 4464 4464", formatLocalized("%hu1 %hd2 %hi3", 70000, 70000, 70000)},
        {"44 ff 65535 200 0xff", formatLocalized("%hhu1 %hhx2 %hd3 %hhd4 %#hhx5", 300, -1, -1, 200, int64_t(-1))},
        {"  2345|02345|+4464", formatLocalized("%6hX1|%05ho2|%+hd3", 0x12345, 01002345, 70000)},
        // A pointer, as printf writes one; only '-' and the width apply.
        {"0x1f40|    0x1f40|0x1f40    |0xffffffff",
         formatLocalized("%p1|%10p2|%-10p3|%p4", reinterpret_cast<const void*>(uintptr_t(0x1f40)),
                         reinterpret_cast<const void*>(uintptr_t(0x1f40)),
                         reinterpret_cast<const void*>(uintptr_t(0x1f40)), int32_t(-1))},
        {"\xC3\xA9", formatLocalized("%lc1", 0xE9)},
        // Missing arguments leave their conversions as written.
        {"1 %d2", formatLocalized("%d1 %d2", 1)},
        // Many numbers: %d12 is the twelfth, not the first followed by a 2.
        {"1 2 3 4 5 6 7 8 9 10 11 12",
         formatLocalized("%d1 %d2 %d3 %d4 %d5 %d6 %d7 %d8 %d9 %d10 %d11 %d12", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)},
        // ...but only when the text holds twelve distinct numbers: with two, numbers 1 and 2 are filled.
        {"twelve=%d12, one=1", formatLocalized("twelve=%d12, one=%d1", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)},
        // Unmatched shapes stay.
        {"%+-5d1 %q1 %5", formatLocalized("%+-5d1 %q1 %5", 9)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// The caller's types win over the translation's letters: nothing is ever read as what it is not.
TEST(FormatLocalized, FormatsArgumentsByTheirRealType) {
    EXPECT_EQ(formatLocalized("%s1 pizzas", 12), "12 pizzas");
    EXPECT_EQ(formatLocalized("%5s1|", -3), "   -3|");
    EXPECT_EQ(formatLocalized("%d1 pizzas", "twelve"), "twelve pizzas");
    EXPECT_EQ(formatLocalized("%p1", 7u), "0x7");
    EXPECT_EQ(formatLocalized("%d1", 2.5), "2.5");
    EXPECT_EQ(formatLocalized("%.2f1", 3), "3");
    EXPECT_EQ(formatLocalized("%u1", uint64_t(18446744073709551615ull)), "18446744073709551615");
    EXPECT_EQ(formatLocalized("%d1", uint64_t(18446744073709551615ull)), "18446744073709551615");
    EXPECT_EQ(formatLocalized("%s1", std::string("a\0b", 3)), std::string("a\0b", 3));
}

// Inserted text is never searched again, so an argument holding a conversion cannot loop or be refilled.
TEST(FormatLocalized, NeverRefillsInsertedText) {
    EXPECT_EQ(formatLocalized("%s1", "%s1"), "%s1");
    EXPECT_EQ(formatLocalized("%s1 %s2", "%s2", "B"), "%s2 B");
    EXPECT_EQ(formatLocalized("%s1%d2", "%", 5), "%5");
}

TEST(FormatLocalized, CutsHugeOutput) {
    EXPECT_EQ(formatLocalized("%200000d1", 1).size(), 102396u);
    EXPECT_EQ(formatLocalized("%.99999999999f1", 1.0).size(), 102396u);
    EXPECT_EQ(formatLocalized("<%s1>", std::string(300, 'z')).size(), 302u);
}
