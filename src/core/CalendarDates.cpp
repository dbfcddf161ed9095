/*
 * Tells whether today falls in a yearly season, and converts between month-day dates and Unix
 * times. The public functions are thin: they parse or check the date and pass it on with a flag
 * that picks the local zone or UTC. breakDown turns a time into calendar fields and buildTime
 * turns them back, so both need the same flag within one calculation. No state is kept between
 * calls; the clock is read anew through now().
 */
#include "core/CalendarDates.h"

#include <ctime>

#include "core/GeneralUtils.h"
#include "core/RemoteConfig.h"

namespace calendardates_detail {

constexpr int kSecondsPerDay = 86400;

// The zeros are outside the valid ranges, so a date that was not filled in fails isValid.
struct MonthDay {
    int month = 0;
    int day = 0;
};

bool isValid(int month, int day) { return month >= 1 && month <= 12 && day >= 1 && day <= 31; }

// False for a text without "/" or with numbers out of range.
bool parse(const std::string& text, MonthDay& out) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) return false;
    // Both numbers are written before they are checked, so after a false answer `out` may hold the
    // rejected values and must not be used.
    out.month = stringToInt(text.substr(0, slash));
    out.day = stringToInt(text.substr(slash + 1));
    return isValid(out.month, out.day);
}

std::tm breakDown(int64_t time, bool utc) {
    const time_t t = static_cast<time_t>(time);
    std::tm calendar{};
    if (utc) {
        gmtime_r(&t, &calendar);
    } else {
        localtime_r(&t, &calendar);
    }
    return calendar;
}

// Taken by value because timegm and mktime rewrite the fields they are given. They also carry
// surplus days over, which the callers count on: December 35 becomes January 4.
int64_t buildTime(std::tm calendar, bool utc) {
    if (utc) return static_cast<int64_t>(timegm(&calendar));
    calendar.tm_isdst = -1;  // let the zone say whether that day runs on summer time
    return static_cast<int64_t>(mktime(&calendar));
}

int64_t now() { return static_cast<int64_t>(getServerTime()); }

bool inWindow(const MonthDay& start, const MonthDay& end, bool utc) {
    const std::tm today = breakDown(now(), utc);
    const int m = today.tm_mon + 1;
    const int d = today.tm_mday;
    // From 12/20 to 1/5 the end comes first in the year, so either test suffices: January 4 passes
    // beforeEnd, while January 5 passes neither. Without a wrap both must hold, which no day can
    // do when start and end are equal.
    const bool wraps = end.month < start.month || (end.month == start.month && end.day < start.day);
    const bool afterStart = m > start.month || (m == start.month && d >= start.day);
    const bool beforeEnd = m < end.month || (m == end.month && d < end.day);
    return wraps ? (afterStart || beforeEnd) : (afterStart && beforeEnd);
}

bool windowTest(const std::string& start, const std::string& end, bool utc) {
    MonthDay from, to;
    if (!parse(start, from) || !parse(end, to)) return false;
    return inWindow(from, to, utc);
}

// Midnight of the month-day in the year of now, moved by `years`.
int64_t midnightOn(const MonthDay& date, int years, bool utc) {
    std::tm calendar = breakDown(now(), utc);
    calendar.tm_year += years;
    calendar.tm_mon = date.month - 1;
    calendar.tm_mday = date.day;
    calendar.tm_hour = 0;
    calendar.tm_min = 0;
    calendar.tm_sec = 0;
    return buildTime(calendar, utc);
}

int64_t nextOccurrence(const std::string& text, bool utc) {
    MonthDay date;
    if (!parse(text, date)) return 0;
    const int64_t thisYear = midnightOn(date, 0, utc);
    // On the date itself midnight is already past or just reached, so the answer is next year's;
    // the result lies in the future.
    return thisYear > now() ? thisYear : midnightOn(date, 1, utc);
}

std::string monthDayText(int64_t time, bool utc) {
    const std::tm calendar = breakDown(time, utc);
    return std::to_string(calendar.tm_mon + 1) + "/" + std::to_string(calendar.tm_mday);
}

}  // namespace calendardates_detail

bool isTodayInDateWindow(const std::string& start, const std::string& end) {
    return calendardates_detail::windowTest(start, end, false);
}

bool isTodayInDateWindowUtc(const std::string& start, const std::string& end) {
    return calendardates_detail::windowTest(start, end, true);
}

bool isTodayInMonthDayWindow(int startDay, int startMonth, int endDay, int endMonth) {
    namespace d = calendardates_detail;
    // The parameters come day first, but MonthDay and isValid take the month first, hence the
    // swapped order here and below.
    if (!d::isValid(startMonth, startDay) || !d::isValid(endMonth, endDay)) return false;
    return d::inWindow({startMonth, startDay}, {endMonth, endDay}, false);
}

bool isTodayWithinDaysOf(const std::string& date, int days) {
    namespace d = calendardates_detail;
    d::MonthDay from;
    if (!d::parse(date, from)) return false;
    // Moved on the calendar rather than by days x 86400 s, so a summer-time change on the way cannot land
    // the far end on the day before.
    std::tm calendar = d::breakDown(d::now(), false);
    calendar.tm_mon = from.month - 1;
    // The day may leave its month and buildTime carries it over: "12/30" with 5 days is December
    // 35, giving "1/4". The year is dropped again, and the window test handles the wrap.
    calendar.tm_mday = from.day + days;
    // Noon leaves room on both sides, so an hour gained or lost to summer time cannot change the
    // day.
    calendar.tm_hour = 12;
    calendar.tm_min = 0;
    calendar.tm_sec = 0;
    const std::string other = d::monthDayText(d::buildTime(calendar, false), false);
    // The window needs its earlier end first, so a negative count swaps the two. The later end is
    // excluded: "3/10" with 3 covers March 10 to 12, with -3 it covers March 7 to 9, and with 0 no
    // day.
    return days >= 0 ? isTodayInDateWindow(date, other) : isTodayInDateWindow(other, date);
}

int getDaysBetweenMonthDays(int startDay, int startMonth, int endDay, int endMonth) {
    namespace d = calendardates_detail;
    if (!d::isValid(startMonth, startDay) || !d::isValid(endMonth, endDay)) return 0;
    std::tm start = d::breakDown(d::now(), true);
    // Both ends start from the same moment, so they share the time of day and their difference is
    // a whole number of days.
    std::tm end = start;
    start.tm_mon = startMonth - 1;
    start.tm_mday = startDay;
    end.tm_mon = endMonth - 1;
    end.tm_mday = endDay;
    // The months alone decide on the next year: 12/20 to 1/5 gives 16, whereas 3/10 to 3/5 stays
    // in one year and gives -5.
    if (endMonth < startMonth) end.tm_year += 1;
    // Counted on the UTC calendar, where every day has 86400 seconds: in a local zone a summer-time change
    // between the two dates would make the span an hour short and lose a whole day.
    const int64_t seconds = d::buildTime(end, true) - d::buildTime(start, true);
    return static_cast<int>(seconds / d::kSecondsPerDay);
}

int getDaysBetweenDates(const std::string& start, const std::string& end) {
    namespace d = calendardates_detail;
    d::MonthDay from, to;
    if (!d::parse(start, from) || !d::parse(end, to)) return 0;
    return getDaysBetweenMonthDays(from.day, from.month, to.day, to.month);
}

int64_t getNextOccurrenceTime(const std::string& date) { return calendardates_detail::nextOccurrence(date, false); }
int64_t getNextOccurrenceTimeUtc(const std::string& date) { return calendardates_detail::nextOccurrence(date, true); }

int64_t getDateTimeThisYear(const std::string& date) {
    namespace d = calendardates_detail;
    d::MonthDay parsed;
    // 0 stands for an invalid date, so callers have to test for it before using the result as a
    // time.
    return d::parse(date, parsed) ? d::midnightOn(parsed, 0, false) : 0;
}

int64_t getDateTimeThisYearUtc(const std::string& date) {
    namespace d = calendardates_detail;
    d::MonthDay parsed;
    return d::parse(date, parsed) ? d::midnightOn(parsed, 0, true) : 0;
}

int64_t getDateTimeLastYear(const std::string& date) {
    namespace d = calendardates_detail;
    d::MonthDay parsed;
    return d::parse(date, parsed) ? d::midnightOn(parsed, -1, false) : 0;
}

// Takes the month first, unlike isTodayInMonthDayWindow and getDaysBetweenMonthDays, which take
// the day first.
int64_t getMonthDayTimeLastYear(int month, int day) {
    namespace d = calendardates_detail;
    return d::isValid(month, day) ? d::midnightOn({month, day}, -1, false) : 0;
}

std::string formatMonthDay(int64_t time) { return calendardates_detail::monthDayText(time, false); }
std::string formatMonthDayUtc(int64_t time) { return calendardates_detail::monthDayText(time, true); }

std::string formatYearMonthDay(int64_t time) {
    const std::tm calendar = calendardates_detail::breakDown(time, false);
    // tm_year counts from 1900, so 124 is written as 2024.
    return std::to_string(calendar.tm_year + 1900) + "/" + calendardates_detail::monthDayText(time, false);
}

std::string formatMonthNumber(int64_t time) {
    return std::to_string(calendardates_detail::breakDown(time, false).tm_mon + 1);
}

std::string formatDayOfMonth(int64_t time) {
    return std::to_string(calendardates_detail::breakDown(time, false).tm_mday);
}
