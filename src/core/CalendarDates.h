#pragma once
// Calendar arithmetic on month-day texts, the "M/D" dates without a year in which the remote configuration
// switches the seasons on and off ("12/20" to "1/5"). Every function reads "now" from the server-adjusted
// clock (getServerTime); "local" means that instant in the machine's time zone, "Utc" in UTC. The seasonal
// switches of GameManager, the event screens and the countdowns use them.
//
// A month-day is valid when its month is 1..12 and its day 1..31; day 31 is accepted in every month and the
// calendar carries the surplus into the next month (2/31 is early March). A text without "/" or with a part
// that is not a number is invalid: window tests answer false and the time functions 0.
#include <cstdint>
#include <string>

// Whether today lies in the window from `start` (included) up to `end` (excluded). A window whose end comes
// before its start wraps over New Year; one whose start equals its end is always closed.
bool isTodayInDateWindow(const std::string& start, const std::string& end);
bool isTodayInMonthDayWindow(int startDay, int startMonth, int endDay, int endMonth);
bool isTodayInDateWindowUtc(const std::string& start, const std::string& end);
// Whether today lies between `date` and the day `days` later (or, for a negative count, earlier).
bool isTodayWithinDaysOf(const std::string& date, int days);
// Whole days from start to end; an end month before the start month lies in the next year. 0 when invalid.
int getDaysBetweenDates(const std::string& start, const std::string& end);
int getDaysBetweenMonthDays(int startDay, int startMonth, int endDay, int endMonth);
// Unix time of the next local midnight on the date (this year's if still ahead, else next year's).
int64_t getNextOccurrenceTime(const std::string& date);
int64_t getNextOccurrenceTimeUtc(const std::string& date);
// Unix time of midnight on the date in the current year, past or future.
int64_t getDateTimeThisYear(const std::string& date);
int64_t getDateTimeThisYearUtc(const std::string& date);
// Unix time of local midnight on the date in the previous year.
int64_t getDateTimeLastYear(const std::string& date);
int64_t getMonthDayTimeLastYear(int month, int day);
// "3/7": month and day of the time without leading zeros.
std::string formatMonthDay(int64_t time);
std::string formatMonthDayUtc(int64_t time);
// "2024/3/7": the local date with its year, for marks that must not come round again a year later.
std::string formatYearMonthDay(int64_t time);
// "3" and "7" of the same, local.
std::string formatMonthNumber(int64_t time);
std::string formatDayOfMonth(int64_t time);
