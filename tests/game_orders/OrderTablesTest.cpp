// The order option tables, the day lengths and the local-notification table.
#include <gtest/gtest.h>

#include "core/CsvReader.h"
#include "game_orders/OrdersFixture.h"
#include "core/PlayerProfile.h"
#include "game/days/DayLength.h"

namespace {

using orders_test::localTime;
using orders_test::OrdersTest;

// Nothing is added to the base fixture; the class only gives these tests their own suite name.
// Each test hands its table texts to setTable first and then calls the matching load method, since
// a load of a table nobody supplied throws.
class OrderTablesTest : public OrdersTest {};

TEST_F(OrderTablesTest, ReadsTheOptionPhrasesWithTheirFlags) {
    // Cells are split at # and the first line is a header, so the rows start at the second line.
    setTable("dazodOptions.csv",
             "a#b#c#slices#visits\n"
             "Eight, please.#Eight.#Eight slices.#8#\n"
             "Eight each.#Eight each.#Eight slices each.#8#Multiple\n"
             "Short row#only\n"
             "\n");
    setTable("sauceOptions.csv", "a#b#c#d\nPesto!#Pesto.#Use pesto.#Single\nPesto all.#All pesto.#Pesto on all.#\n");
    setTable("cookOptions.csv",
             "a#b#c#d\nCrispy.#Crispy!#Bake it twice.#multiple\nAll crispy.#All!#Twice each.#Multiple\n");
    manager->loadDazodOptions();
    manager->loadSauceOptions();
    manager->loadCookOptions();

    ASSERT_EQ(manager->dazodOptions().size(), 3u);  // the blank line is no row
    EXPECT_EQ(manager->dazodOptions()[0].text2, "Eight slices.");
    // The fourth cell is read as a number and the fifth as a flag, which only the word Multiple
    // sets.
    EXPECT_EQ(manager->dazodOptions()[0].slices, 8);
    EXPECT_FALSE(manager->dazodOptions()[0].multiple);
    EXPECT_TRUE(manager->dazodOptions()[1].multiple);
    // A short row reads its missing cells as empty.
    EXPECT_EQ(manager->dazodOptions()[2].text1, "only");
    EXPECT_EQ(manager->dazodOptions()[2].text2, "");
    // A missing number reads as 0, and the short row is kept rather than dropped.
    EXPECT_EQ(manager->dazodOptions()[2].slices, 0);

    ASSERT_EQ(manager->sauceOptions().size(), 2u);
    // In the sauce table the mark works the other way round: Single flags a phrase for one pizza
    // customer, and an unmarked row leaves the flag off.
    EXPECT_TRUE(manager->sauceOptions()[0].single);
    EXPECT_FALSE(manager->sauceOptions()[1].single);
    ASSERT_EQ(manager->cookOptions().size(), 2u);
    EXPECT_FALSE(manager->cookOptions()[0].multiple);  // the mark is exact
    EXPECT_TRUE(manager->cookOptions()[1].multiple);

    // Reading again replaces the list.
    setTable("sauceOptions.csv", "a#b#c#d\nOnly one.#One.#One.#\n");
    manager->loadSauceOptions();
    // Appending to the two earlier rows would have given 3.
    ASSERT_EQ(manager->sauceOptions().size(), 1u);
}

TEST_F(OrderTablesTest, ReadsTheGameLanguageAndFallsBackToEnglish) {
    setTable("cookOptions.csv", "a#b#c#d\nCrispy.#Crispy!#Twice.#\n");
    setTable("cookOptions_fr.csv", "a#b#c#d\nCroustillante.#Bien cuite !#Deux fois.#\n");
    // The language code becomes a suffix of the member name, so fr reads cookOptions_fr.csv, while
    // the English table carries no suffix.
    profile->setCurrentLanguage("fr");
    manager->loadCookOptions();
    ASSERT_EQ(manager->cookOptions().size(), 1u);
    EXPECT_EQ(manager->cookOptions()[0].text0, "Croustillante.");

    profile->setCurrentLanguage("de");
    manager->loadCookOptions();
    ASSERT_EQ(manager->cookOptions().size(), 1u);
    EXPECT_EQ(manager->cookOptions()[0].text0, "Crispy.");
    // The fallback is not silent: the missing German member is named in the log once.
    EXPECT_EQ(logCount("cookOptions_de.csv"), 1u);

    // A missing English table still stops the loading.
    EXPECT_THROW(manager->loadDazodOptions(), std::runtime_error);
}

// Days count from 1 and are held inside the table: day 7 takes the last of the three rows, 180,
// while 0 and -4 take the first, 120.
TEST_F(OrderTablesTest, DayLengthFollowsTheDayAndTheLongerDaysUpgrade) {
    setTable("dayLengths.csv", "day#seconds#spare\n1#120#5\n2#150#6\n3#180#7\n");
    manager->loadDayLengths();
    EXPECT_EQ(manager->dayLengths(), (std::vector<int32_t>{120, 150, 180}));
    // The second and third columns fill two parallel lists in row order; the day column is in
    // neither, so a row's place in the table decides its day.
    EXPECT_EQ(manager->dayLengthsColumn2(), (std::vector<int32_t>{5, 6, 7}));
    const struct {
        int32_t day;
        float length;
    } cases[] = {{1, 120.0f}, {2, 150.0f}, {3, 180.0f}, {7, 180.0f}, {0, 120.0f}, {-4, 120.0f}};
    for (const auto& c : cases)
        EXPECT_EQ(DayLength(manager->dayLengths(), *PlayerProfile::getInstance()).seconds(c.day), c.length) << c.day;
    // The fixture's profile is the same object that getInstance returns, so the DayLength built
    // below sees the upgrade. Day 3 then grows from 180 to 240.
    profile->activateUpgrade(WriteMode::Active, "LongerDays");
    EXPECT_EQ(DayLength(manager->dayLengths(), *PlayerProfile::getInstance()).seconds(3), 240.0f);
}

TEST_F(OrderTablesTest, AnEmptyDayLengthTableGivesADefaultDayAndOneLogLine) {
    setTable("dayLengths.csv", "day#seconds#spare\n");
    manager->loadDayLengths();
    EXPECT_EQ(DayLength(manager->dayLengths(), *PlayerProfile::getInstance()).seconds(1), 180.0f);
    EXPECT_EQ(DayLength(manager->dayLengths(), *PlayerProfile::getInstance()).seconds(9), 180.0f);
    // Two lengths were asked for, yet the line is logged once. SetUp resets the once-only log
    // lines, so an earlier test cannot have used this one up.
    EXPECT_EQ(logCount("day-length table is empty"), 1u);
}

TEST_F(OrderTablesTest, NotificationRowsAndTheirFireTimes) {
    // The clock is set before the table is loaded because the fire times depend on it. Under the
    // fixture's usual June date, 14 March would already have passed.
    setNow(localTime(2023, 1, 2, 9));
    setTable("localNotifications.csv",
             "number#identifier#date#hour#condition#t1#t2#t3#spare#disabled#days\n"
             "4#new_year#1/1#12#is_winter#Title#Sub#Message#x#0#0\n"
             "5#tomorrow##24##A#B#C##1#2\n"
             "6#pie_day#3/14#11##A#B#C##0#0\n"
             "7#broken#next week#11##A#B#C##0#0\n"
             "8#later_today#1/2#10##A#B#C##0#0\n");
    manager->loadLocalNotifications();
    const auto& notes = manager->localNotifications();
    // The row with the unreadable date is kept, as is the disabled one.
    ASSERT_EQ(notes.size(), 5u);

    EXPECT_EQ(notes[0].number, 4);
    EXPECT_EQ(notes[0].identifier, "new_year");
    EXPECT_EQ(notes[0].date, "1/1");
    EXPECT_EQ(notes[0].hour, 12);
    EXPECT_EQ(notes[0].condition, "is_winter");
    EXPECT_EQ(notes[0].firstText, "Title");
    EXPECT_EQ(notes[0].secondText, "Sub");
    EXPECT_EQ(notes[0].thirdText, "Message");
    EXPECT_EQ(notes[0].extraText, "x");
    EXPECT_FALSE(notes[0].disabled);
    EXPECT_EQ(notes[0].dayCount, 0);
    EXPECT_TRUE(notes[1].disabled);
    EXPECT_EQ(notes[1].dayCount, 2);

    // New Year's Day has passed: next year's, at its hour.
    EXPECT_EQ(notes[0].fireTime, uint32_t(localTime(2024, 1, 1, 12)));
    // Without a date the hour cell counts hours from now, here 24 * 3600 = 86400 seconds. The
    // row's day count of 2 does not move the time, and being disabled does not stop it from being
    // worked out.
    EXPECT_EQ(notes[1].fireTime, uint32_t(now_ + 24 * 3600));
    EXPECT_EQ(notes[2].fireTime, uint32_t(localTime(2023, 3, 14, 11)));
    // A date that is not month/day gives 0, which marks a row without a usable time.
    EXPECT_EQ(notes[3].fireTime, 0u);
    EXPECT_EQ(notes[4].fireTime, uint32_t(localTime(2023, 1, 2, 10)));  // later today
}

// The shipped tables: every one reads, and their rows fit together.
TEST_F(OrderTablesTest, ShippedTablesAreComplete) {
    // Dropping the in-memory source lets the loads below read the real tables.
    manager->setTableSource(nullptr);
    manager->loadDazodOptions();
    manager->loadSauceOptions();
    manager->loadCookOptions();
    manager->loadDayLengths();
    manager->loadLocalNotifications();
    EXPECT_FALSE(manager->sauceOptions().empty());
    EXPECT_FALSE(manager->dayLengths().empty());

    // Each slice count and each well-done wish can be asked for by one customer and by a group.
    std::map<int32_t, int> kinds;
    // Each slice count gathers two bits, 1 for a single customer's phrase and 2 for a group's. A
    // count with both kinds ends at 1 | 2 = 3; one that lacks a group phrase stays at 1 and fails
    // below.
    for (const DazodOption& o : manager->dazodOptions()) kinds[o.slices] |= o.multiple ? 2 : 1;
    // An empty map would let the loop below pass without checking anything.
    EXPECT_FALSE(kinds.empty());
    for (const auto& [slices, seen] : kinds) EXPECT_EQ(seen, 3) << slices << " slices";
    int cookKinds = 0;
    for (const CookOption& o : manager->cookOptions()) cookKinds |= o.multiple ? 2 : 1;
    EXPECT_EQ(cookKinds, 3);

    ASSERT_FALSE(manager->localNotifications().empty());
    for (const auto& note : manager->localNotifications()) {
        EXPECT_FALSE(note.identifier.empty());
        EXPECT_FALSE(note.thirdText.empty()) << note.identifier;
        // Now is the fixture's noon on 15 June 2023. Since an unreadable date gives 0, this also
        // catches a shipped row whose date cannot be read.
        EXPECT_GT(note.fireTime, uint32_t(now_)) << note.identifier;
    }
}

}  // namespace
