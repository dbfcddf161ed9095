// Month-day windows and the calendar times built on them.
#include <gtest/gtest.h>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/GeneralUtils.h"
#include "game_orders/OrdersFixture.h"

namespace {

using orders_test::localTime;
using orders_test::OrdersTest;
using orders_test::utcTime;

class CalendarDatesTest : public OrdersTest {};

TEST_F(CalendarDatesTest, WindowIncludesItsStartExcludesItsEndAndWrapsOverNewYear) {
    const struct {
        const char* start;
        const char* end;
        int month, day;
        bool inside;
    } cases[] = {
        {"10/1", "10/31", 10, 1, true},
        {"10/1", "10/31", 10, 30, true},
        {"10/1", "10/31", 10, 31, false},
        {"10/1", "10/31", 9, 30, false},
        {"12/20", "1/5", 12, 31, true},
        {"12/20", "1/5", 1, 4, true},
        {"12/20", "1/5", 1, 5, false},
        {"12/20", "1/5", 12, 19, false},
        {"12/20", "1/5", 12, 20, true},
        {"3/10", "3/10", 3, 10, false},
        {"3/10", "3/10", 7, 1, false},
        {"3/10", "3/9", 3, 9, false},
        {"3/10", "3/9", 3, 8, true},
        {"3/10", "3/9", 3, 10, true},
        {"3/10", "3/9", 8, 20, true},
        // Day 31 is a number like any other: as an end 2/31 closes with February, as a start it opens
        // with March.
        {"2/1", "2/31", 2, 28, true},
        {"2/1", "2/31", 3, 1, false},
        {"2/31", "3/5", 2, 28, false},
        {"2/31", "3/5", 3, 1, true},
        // Damaged dates close every window.
        {"13/1", "3/1", 2, 1, false},
        {"0/5", "12/31", 6, 1, false},
        {"5/0", "12/31", 6, 1, false},
        {"5/32", "12/31", 6, 1, false},
        {"1/1", "531", 6, 1, false},
        {"", "12/31", 6, 1, false},
        {"x/1", "12/31", 6, 1, false},
        {"1/1", "12/31", 6, 1, true},
    };
    for (const auto& c : cases) {
        setNow(localTime(2023, c.month, c.day, 12));
        EXPECT_EQ(isTodayInDateWindow(c.start, c.end), c.inside)
            << c.start << " to " << c.end << " on " << c.month << "/" << c.day;
    }
    setNow(localTime(2024, 1, 4, 23, 59));
    EXPECT_TRUE(isTodayInMonthDayWindow(20, 12, 5, 1));
    EXPECT_FALSE(isTodayInMonthDayWindow(20, 13, 5, 1));
}

TEST_F(CalendarDatesTest, UtcWindowIgnoresTheMachinesZone) {
    setTimeZone("XYZ-10");  // ten hours ahead of UTC, no summer time
    // 7 June 20:00 UTC is already 8 June in this zone.
    setNow(utcTime(2023, 6, 7, 20));
    EXPECT_TRUE(isTodayInDateWindowUtc("6/1", "6/8"));
    EXPECT_FALSE(isTodayInDateWindow("6/1", "6/8"));
    // 31 May 15:00 UTC is 1 June here.
    setNow(utcTime(2023, 5, 31, 15));
    EXPECT_FALSE(isTodayInDateWindowUtc("6/1", "6/8"));
    EXPECT_TRUE(isTodayInDateWindow("6/1", "6/8"));
    EXPECT_EQ(formatMonthDayUtc(now_), "5/31");
    EXPECT_EQ(formatMonthDay(now_), "6/1");
}

TEST_F(CalendarDatesTest, WithinDaysOfLooksForwardOrBack) {
    setNow(localTime(2024, 1, 2));
    EXPECT_TRUE(isTodayWithinDaysOf("12/30", 5));   // 12/30 up to 1/4
    EXPECT_FALSE(isTodayWithinDaysOf("12/30", 3));  // 12/30 up to 1/2
    EXPECT_FALSE(isTodayWithinDaysOf("1/2", 0));    // an empty window
    EXPECT_TRUE(isTodayWithinDaysOf("1/5", -4));    // 1/1 up to 1/5
    EXPECT_FALSE(isTodayWithinDaysOf("1/5", -2));
    EXPECT_FALSE(isTodayWithinDaysOf("13/5", 10));
}

TEST_F(CalendarDatesTest, DaysBetweenDates) {
    setNow(localTime(2023, 6, 15));
    EXPECT_EQ(getDaysBetweenDates("12/20", "1/5"), 16);
    EXPECT_EQ(getDaysBetweenDates("3/1", "3/1"), 0);
    EXPECT_EQ(getDaysBetweenDates("3/5", "3/1"), -4);  // equal months never wrap
    EXPECT_EQ(getDaysBetweenDates("2/28", "2/31"), 3);
    EXPECT_EQ(getDaysBetweenDates("2/1", "0/3"), 0);
    EXPECT_EQ(getDaysBetweenMonthDays(1, 3, 1, 4), 31);
    // Across the spring change of clocks the span is still whole days.
    setTimeZone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(getDaysBetweenDates("3/1", "4/1"), 31);
    EXPECT_EQ(getDaysBetweenDates("10/1", "11/1"), 31);
}

TEST_F(CalendarDatesTest, OccurrenceTimesAreLocalMidnights) {
    setNow(localTime(2023, 6, 15, 12));
    EXPECT_EQ(getNextOccurrenceTime("12/24"), localTime(2023, 12, 24, 0));
    EXPECT_EQ(getNextOccurrenceTime("6/15"), localTime(2024, 6, 15, 0));  // today's midnight has passed
    EXPECT_EQ(getNextOccurrenceTime("2/31"), localTime(2024, 3, 2, 0));   // 2024 is a leap year
    EXPECT_EQ(getDateTimeThisYear("1/10"), localTime(2023, 1, 10, 0));
    EXPECT_EQ(getDateTimeLastYear("1/10"), localTime(2022, 1, 10, 0));
    EXPECT_EQ(getMonthDayTimeLastYear(12, 31), localTime(2022, 12, 31, 0));
    for (const char* bad : {"", "13/1", "6/32", "june"}) {
        EXPECT_EQ(getNextOccurrenceTime(bad), 0) << bad;
        EXPECT_EQ(getNextOccurrenceTimeUtc(bad), 0) << bad;
        EXPECT_EQ(getDateTimeThisYear(bad), 0) << bad;
        EXPECT_EQ(getDateTimeLastYear(bad), 0) << bad;
    }
    setTimeZone("XYZ-10");
    setNow(utcTime(2023, 6, 15, 20));  // 16 June here
    EXPECT_EQ(getNextOccurrenceTimeUtc("6/16"), utcTime(2023, 6, 16, 0));
    EXPECT_EQ(getDateTimeThisYearUtc("6/15"), utcTime(2023, 6, 15, 0));
    EXPECT_EQ(getNextOccurrenceTime("6/16"), localTime(2024, 6, 16, 0));
    EXPECT_EQ(formatMonthNumber(now_), "6");
    EXPECT_EQ(formatDayOfMonth(now_), "16");
}

}  // namespace

namespace {

class DateRangeTextTest : public orders_test::OrdersTest {};

// The shipped miscellaneous lines give the range's shape; the end date is exclusive, so its day before shows.
TEST_F(DateRangeTextTest, RangeShowsItsFirstAndLastDay) {
    CSVManager::getInstance()->loadAll(1);
    EXPECT_EQ(formatDateRange("12/20", "12/27"), "12/20 - 12/26");
    EXPECT_EQ(formatDateRange("3/1", "4/1"), "3/1 - 3/31");
    EXPECT_EQ(formatDateRange("", "4/1"), "");
    EXPECT_EQ(formatDateRange("3/1", ""), "");
}

TEST_F(DateRangeTextTest, OnlyRevovureChangesClothes) {
    EXPECT_EQ(resolveRevovureCharacterId("Revovure"), "Revovure");  // the story starts in chapter 1
    EXPECT_EQ(resolveRevovureCharacterId("Revovure_Casual"), "Revovure_Casual");
    EXPECT_EQ(resolveRevovureCharacterId("Duvire"), "Duvire");
    profile->setChapter3Progress(1);
    EXPECT_EQ(resolveRevovureCharacterId("Revovure"), "Revovure") << "chapter 3 keeps the suit";
    profile->setChapter4Progress(1);
    EXPECT_EQ(resolveRevovureCharacterId("Revovure"), "Revovure_Casual") << "from chapter 4 the casual clothes";
    EXPECT_EQ(resolveRevovureCharacterId("Duvire"), "Duvire");
}

}  // namespace
