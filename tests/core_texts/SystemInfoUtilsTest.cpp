/*
 * Checks how the system's locale becomes a game language, when data collection is allowed, and how
 * calendar values and short time spans are worked out. The inputs come from the LC_ALL variable,
 * the player profile and the local clock plus the server offset. Steps within a test build on each
 * other, since profile values and the offset stay set until the fixture resets them.
 */
#include <gtest/gtest.h>

#include "TextsFixture.h"
#include "core/SystemInfoUtils.h"

class SystemInfoUtilsTest : public texts_test::TextsTest {};

TEST(SystemLanguage, MapsLanguageIdentifiersAndLocales) {
    // Some languages match on the whole identifier: 0x0407 gives de, but 0x0C07, also German,
    // falls back to en-En. Arabic is accepted with different upper bits, as 0x0401 and 0x4001
    // show.
    const std::pair<uint16_t, const char*> ids[] = {
        {0x0004, "zh-CN"}, {0x0C04, "zh-TW"}, {0x7C04, "zh-TW"}, {0x0404, "en-En"}, {0x0804, "en-En"},
        {0x0401, "ar"},    {0x4001, "ar"},    {0x0407, "de"},    {0x0C07, "en-En"}, {0x040A, "es-ES"},
        {0x040C, "fr"},    {0x0410, "it"},    {0x0411, "ja"},    {0x0412, "ko"},    {0x0415, "pl"},
        {0x0416, "pt-BR"}, {0x0816, "en-En"}, {0x0419, "ru-RU"}, {0x0422, "ru-RU"}, {0x0423, "ru-RU"},
        {0x0421, "id"},    {0x0409, "en-En"}, {0x0000, "en-En"},
    };
    for (const auto& [id, code] : ids) EXPECT_EQ(systemLanguageForLanguageId(id), code) << std::hex << id;

    EXPECT_EQ(languageIdForLocale("de", "DE"), 0x0407);
    EXPECT_EQ(languageIdForLocale("de", ""), 0x0407);
    EXPECT_EQ(languageIdForLocale("zh", "HK"), 0x0C04);
    EXPECT_EQ(languageIdForLocale("ar", "EG"), 0x0C01);
    // Zero stands for a locale without an identifier of its own here; the table above turns it
    // into en-En.
    EXPECT_EQ(languageIdForLocale("pt", "PT"), 0);
    EXPECT_EQ(languageIdForLocale("en", "US"), 0);
}

TEST_F(SystemInfoUtilsTest, ReadsTheGameLanguageAndConsent) {
    setenv("LC_ALL", "uk_UA.UTF-8", 1);
    EXPECT_EQ(getSystemLanguage(), "ru-RU");
    EXPECT_EQ(getCountryCode(), "UA");
    EXPECT_EQ(getGameLanguageCode(false), "ru-RU");  // no language chosen yet: the system's
    setLanguage("fr");
    EXPECT_EQ(getGameLanguageCode(false), "fr");
    // With true the system's language is returned even though the player has chosen another.
    EXPECT_EQ(getGameLanguageCode(true), "ru-RU");
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(getSystemLanguage(), "en-En");
    EXPECT_EQ(getSystemCountryCode(), "");
    // The environment outlives the fixture, so the variable is removed here to keep it from later
    // tests.
    unsetenv("LC_ALL");

    auto* profile = PlayerProfile::getInstance();
    EXPECT_FALSE(isDataCollectionAllowed());  // no age known
    profile->setInt("player_age", 15, true);
    EXPECT_FALSE(isDataCollectionAllowed());
    profile->setInt("player_age", 16, true);
    EXPECT_TRUE(isDataCollectionAllowed());
    profile->setDataCollectionOptOut(true);
    EXPECT_FALSE(isDataCollectionAllowed());
    profile->setDataCollectionOptOut(false);
    // A birth date wins over the stated age: 16 on 2021-03-06, the day after "now".
    profile->setPlayerBirthDate(1110067200);  // 2005-03-06
    EXPECT_FALSE(isDataCollectionAllowed());
    setNow(texts_test::kNow + 86400);
    EXPECT_TRUE(isDataCollectionAllowed());
    // The amount depends on the machine running the test, so only a lower bound can be checked.
    EXPECT_GE(getInstalledMemoryGiB(), 1u);
}

TEST_F(SystemInfoUtilsTest, ReadsTheCalendarOfTheServerClock) {
    EXPECT_EQ(getCurrentMonth(), 3);
    EXPECT_EQ(getCurrentDayOfMonth(), 5);
    // The day ends at 23:59:59, not at midnight, hence one second less than the twelve hours left
    // at noon.
    EXPECT_EQ(getSecondsUntilEndOfDay(), 12 * 3600 - 1);
    setServerClockOffset(13 * 3600);  // the server says it is already the 6th, 01:00
    EXPECT_EQ(getCurrentDayOfMonth(), 6);
    EXPECT_EQ(getSecondsUntilEndOfDay(), 23 * 3600 - 1);

    const int64_t now = texts_test::kNow;  // 2021-03-05 12:00
    // The 13 hour offset is still set but plays no part: days are counted from the time passed in,
    // which is still the 5th.
    EXPECT_EQ(getDaysSinceDate("3/5", now), 0);
    EXPECT_EQ(getDaysSinceDate("3/4", now), 1);
    EXPECT_EQ(getDaysSinceDate("1/1", now), 63);
    EXPECT_EQ(getDaysSinceDate("3/6", now), 364);  // later this year: counted from last year's date
    EXPECT_EQ(getDaysSinceDate("12/31", now), 64);
}

TEST_F(SystemInfoUtilsTest, DaysSinceADamagedDateAreNone) {
    const int64_t now = texts_test::kNow;  // 2021-03-05 12:00
    // Unreadable numbers, numbers too large for an int, and months or days out of range all give
    // 0, the same answer as for today's date.
    for (const char* date : {"1G/-4424444444444445444448", "-99999999999/1", "13/1", "0/5", "3/0", "3/32", "", "/"})
        EXPECT_EQ(getDaysSinceDate(date, now), 0) << date;
}

TEST_F(SystemInfoUtilsTest, WritesShortTimeSpans) {
    // A larger unit takes over only once its length is exceeded: 3600 s is still 60min and 3601 s
    // is 1h. A month counts as 30 days and a year as 365, and the remainder is dropped, so 365
    // days make 12m.
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "0min"},      {59, "0min"},    {3600, "60min"},   {3601, "1h"},     {86400, "24h"},        {86401, "1d"},
        {2592000, "30d"}, {2592001, "1m"}, {31536000, "12m"}, {31536001, "1y"}, {4294967295u, "136y"},
    };
    for (const auto& [seconds, expected] : cases) EXPECT_EQ(formatShortTimeSpan(seconds), expected) << seconds;
    loadCatalogue({{"short suffix representing a hours in a date.", "h", "", {" Std."}}});
    EXPECT_EQ(formatShortTimeSpan(7200), "2 Std.");
}
