/*
 * Turns an instant in seconds and a month/day text into trials, event days and sessions. The texts
 * carry no year, so lastMidnightOf picks the latest matching midnight that is not after today, and
 * both refill and eventDay count days from it. An unreadable text comes back as 0, which refill
 * treats as a very old day and eventDay as no start.
 */
#include "game/events/TimeAttackCalendar.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace timeattack_calendar_detail {

// Which session each event day plays: four sessions three times over, then two days without one.
constexpr int kSchedule[TimeAttackCalendar::kScheduleDays] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, -1, -1};

bool parseMonthDay(const std::string& text, int& month, int& day) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos || slash == 0 || slash > 2) return false;
    auto number = [&](size_t from, size_t to, int& out) {
        if (to <= from || to - from > 2) return false;
        out = 0;
        for (size_t i = from; i < to; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    // The day ends at the first non-digit, so trailing text is ignored, but a run of three or more
    // digits is refused by number.
    size_t end = slash + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (!number(0, slash, month) || !number(slash + 1, end, day)) return false;
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::tm utcCalendar(int64_t when) {
    const std::time_t t = static_cast<std::time_t>(when);
    std::tm calendar{};
    gmtime_r(&t, &calendar);
    return calendar;
}

int64_t utcMidnight(int year, int month, int day) {
    std::tm calendar{};
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    return static_cast<int64_t>(timegm(&calendar));
}

int64_t midnightOf(int64_t now) {
    // The remainder is made non-negative before subtracting, so instants before 1970 also round
    // down: -1 gives -86400, not 0.
    return now - (((now % TimeAttackCalendar::kDaySeconds) + TimeAttackCalendar::kDaySeconds) %
                  TimeAttackCalendar::kDaySeconds);
}

}  // namespace timeattack_calendar_detail

std::string TimeAttackCalendar::dayText(int64_t now) {
    const std::tm calendar = timeattack_calendar_detail::utcCalendar(now);
    char text[16];
    std::snprintf(text, sizeof text, "%d/%d", calendar.tm_mon + 1, calendar.tm_mday);
    return text;
}

int64_t TimeAttackCalendar::lastMidnightOf(const std::string& monthDay, int64_t now) {
    namespace d = timeattack_calendar_detail;
    int month = 0;
    int day = 0;
    if (!d::parseMonthDay(monthDay, month, day)) return 0;
    const int year = d::utcCalendar(now).tm_year + 1900;
    const int64_t thisYear = d::utcMidnight(year, month, day);
    // On 2 January a stored "12/30" would lie ahead in this year, so last year's is taken and
    // three days have passed.
    return thisYear > d::midnightOf(now) ? d::utcMidnight(year - 1, month, day) : thisYear;
}

TimeAttackCalendar::Refill TimeAttackCalendar::refill(const std::string& storedDay, int64_t now, int32_t trials) {
    Refill result;
    result.trials = trials;
    result.gainDay = dayText(now);
    if (storedDay == result.gainDay) return result;
    // Set even when the trials are already full, because the stored day itself has to move on.
    result.changed = true;
    const int64_t today = timeattack_calendar_detail::midnightOf(now);
    const int64_t stored = lastMidnightOf(storedDay, now);
    const int64_t days = today > stored ? (today - stored) / kDaySeconds : 0;
    // Capping the days first keeps the product small when the stored day is unreadable and the
    // count runs from 1970. One trial after one day gives 3; after three days 1 + 6 = 7 is cut to
    // 5.
    const int64_t topped = int64_t(trials) + std::min<int64_t>(days, kMostTrials) * kTrialsPerDay;
    result.trials = int32_t(std::min<int64_t>(topped, kMostTrials));
    return result;
}

int TimeAttackCalendar::eventDay(int64_t now, const std::string& startDate) {
    const int64_t start = lastMidnightOf(startDate, now);
    if (start <= 0 || start >= now) return 0;
    return int(std::min<int64_t>((now - start) / kDaySeconds, kScheduleDays - 1));
}

int TimeAttackCalendar::sessionOfDay(int day) {
    if (day < 0) return -1;
    // Days past the schedule stay on its last entry, which has no session.
    return timeattack_calendar_detail::kSchedule[std::min(day, kScheduleDays - 1)];
}

int TimeAttackCalendar::wrapSession(int index, int delta, int count) {
    if (count <= 0) return 0;
    const int moved = (index + delta) % count;
    // The remainder keeps the sign in C++: from index 0 one step back over 4 sessions gives -1,
    // moved to 3.
    return moved < 0 ? moved + count : moved;
}

int64_t TimeAttackCalendar::secondsToRefill(int64_t now) {
    // At midnight exactly the result is a full day, never 0.
    return timeattack_calendar_detail::midnightOf(now) + kDaySeconds - now;
}
