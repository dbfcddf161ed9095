/*
 * Checks how amounts, prices, timers, countdowns and dates become text. The formatters are handed
 * no language, so a test steers them through shared state: the language held by the player profile
 * and the loaded translation catalogue. The fixture renews both before each test. Within a test a
 * catalogue stays loaded, so the untranslated texts are checked first.
 */
#include <gtest/gtest.h>

#include "TextsFixture.h"
#include "core/NumberFormat.h"

using texts_test::MoMessage;

class NumberFormatTest : public texts_test::TextsTest {};

TEST_F(NumberFormatTest, WritesAmountsInEveryLanguage) {
    struct Case {
        const char* language;
        int32_t amount;
        bool wholeUnits;
        std::string expected;
    };
    // Amounts are in hundredths and surplus digits are cut, not rounded: 1234567 is 12345.67 units
    // and shows as 12.34K. Suffixes start at 10000 units, so 999999 still prints as 9999.99, and M
    // takes over at a million units. INT32_MIN matters because its positive counterpart does not
    // fit in an int32_t.
    const Case cases[] = {
        {"en", 700, true, "7"},
        {"en", 700, false, "7.00"},
        {"en", 5, false, "0.05"},
        {"en", -250, false, "-2.50"},
        {"ja", -250, false,
         "\xE3\x83\xBC"
         "2.50"},
        {"en", 999999, false, "9999.99"},
        {"en", 1000000, false, "10.00K"},
        {"en", 1234567, false, "12.34K"},
        {"en", 99999999, false, "999.99K"},
        {"en", 100000000, false, "1.00M"},
        {"fr", 123456789, false, "1.23M"},
        {"en", -1234567, true, "-12K"},
        {"en", INT32_MIN, false, "-21.47M"},
        {"zh-CN", 1234567, false, "1.23\xE4\xB8\x87"},
        {"zh-Hans", 100000000, true, "100\xE4\xB8\x87"},
        {"zh-TW", 1234567, false, "12.34K"},  // only Simplified Chinese counts in ten-thousands
        {"ko", 1000000, true, "1\xEB\xA7\x8C"},
        {"ko", 999999, true, "9999"},
    };
    for (const Case& c : cases) {
        setLanguage(c.language);
        EXPECT_EQ(formatNumber(c.amount, c.wholeUnits), c.expected) << c.language << " " << c.amount;
    }
}

TEST_F(NumberFormatTest, WritesPrices) {
    setLanguage("en");
    EXPECT_EQ(formatPrice({}), "Free!");
    // Kind 0 is held in hundredths and written in whole units, 500 giving 5, while kind 1 is a
    // plain count.
    EXPECT_EQ(formatPrice({{0, 500}, {1, 3}}), "[money] 5 [gem] 3");
    // The separating space goes by the place in the list, so a skipped zero in front leaves the
    // next part with a leading space.
    EXPECT_EQ(formatPrice({{0, 0}, {1, 3}}), " [gem] 3");
    EXPECT_EQ(formatPrice({{1, 0}}), "Free!");
    EXPECT_EQ(formatPrice({{2, 9}, {0, 150000000}}), " [money] 1M");
    loadCatalogue(
        {{"Label for an upgrade that is available at no cost to the user ($0.00)", "Free!", "", {"Gratuit !"}}});
    EXPECT_EQ(formatPrice({{0, -5}}), "Gratuit !");
}

TEST_F(NumberFormatTest, WritesTimersAndCountdowns) {
    const std::pair<int64_t, const char*> timers[] = {
        {59, "00:59"},         {3599, "59:59"}, {3600, "01:00:00"}, {86399, "23:59:59"},
        {360000, "100:00:00"}, {0, "00:00"},    {-5, "00:00"},      {-100000, "00:00"},
    };
    for (const auto& [seconds, expected] : timers) EXPECT_EQ(formatTimer(seconds), expected) << seconds;

    EXPECT_EQ(formatCountdown(86400, false), "1d:0h:0m");
    EXPECT_EQ(formatCountdown(90061, false), "1d:1h:1m");
    EXPECT_EQ(formatCountdown(90061, true), "1d:1h");
    EXPECT_EQ(formatCountdown(86399, true), "23:59:59");
    EXPECT_EQ(formatCountdown(-1, false), "00:00");  // a passed event stops at zero
    // Begun minutes round up here: 86401 s is 24 h and 1 s yet shows 1m, while 90000 s is exactly
    // 25 h and shows 0m.
    EXPECT_EQ(formatCountdownShort(86401), "24h:1m");
    EXPECT_EQ(formatCountdownShort(86460), "24h:1m");
    EXPECT_EQ(formatCountdownShort(90000), "25h:0m");
    EXPECT_EQ(formatCountdownShort(3000), "50:00");
    EXPECT_EQ(formatCountdownShort(-3000), "00:00");
    EXPECT_EQ(formatTwoDecimals(2.345f), "2.35");

    // Translators may reorder the parts and drop or add placeholders.
    loadCatalogue({
        {"Countdown timer time format, you could change order of components. Each time component including brackets "
         "will replaced with number. Do not translate text in brackets.",
         "[days]d:[hours]h:[minutes]m",
         "",
         {"[minutes]m [hours]h [days]j [seconds]s [days]"}},
        {"Countdown timer short time format, you could change order of components. Each time component including "
         "brackets will replaced with number. Do not translate text in brackets.",
         "[hours]h:[minutes]m",
         "",
         {"[minutes] min, [hours] h"}},
    });
    // 90061 s is one day, one hour, one minute and one second. Only the first [days] is filled,
    // and [seconds] works although the English text lacks it.
    EXPECT_EQ(formatCountdown(90061, false), "1m 1h 1j 1s [days]");
    EXPECT_EQ(formatCountdownShort(86401), "1 min, 24 h");
}

TEST_F(NumberFormatTest, WritesShortDates) {
    EXPECT_EQ(formatShortDate(texts_test::kNow), "Mar. 5");
    EXPECT_EQ(formatShortDate(1609459200), "Jan. 1");   // 2021-01-01 00:00 UTC
    EXPECT_EQ(formatShortDate(1640995199), "Dec. 31");  // 2021-12-31 23:59:59 UTC
    // 1622505600 is 2021-06-01 00:00 UTC, so fourteen days later is the 15th.
    EXPECT_EQ(formatShortDate(1622505600 + 14 * 86400), "June 15");
    loadCatalogue({{"Date with abbreviated month of March. %d1 is the day", "Mar. %d1", "", {"%d1 mars"}},
                   {"Date with month of May. %d1 is the day", "May. %d1", "", {"%s1 de mayo"}}});
    EXPECT_EQ(formatShortDate(texts_test::kNow), "5 mars");
    EXPECT_EQ(formatShortDate(1620777600), "12 de mayo");  // a text conversion still gets the day as a number
}
