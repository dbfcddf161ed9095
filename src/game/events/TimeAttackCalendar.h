#pragma once
// The time attack's calendar, all on the UTC clock: the daily refill of trials, the event day and the session
// the fourteen-day schedule plays on it, the arrows' wrap over the sessions and the time left to the next
// refill. Plain functions of the instant given, so the popup and the tests feed the same answers.
//
// Days are the month/day texts of the event ("3/7"); whatever follows the day is ignored. A stored day that
// lies later in the year than today is taken from last year, so the refill across New Year still counts.
#include <cstdint>
#include <string>

class TimeAttackCalendar {
public:
    static constexpr int32_t kMostTrials = 5;
    static constexpr int32_t kTrialsPerDay = 2;
    static constexpr int kScheduleDays = 14;
    static constexpr int64_t kDaySeconds = 86400;
    // Below this many seconds to the refill the countdown turns to the warning colour.
    static constexpr int64_t kRefillWarningSeconds = 8 * 3600;
    // At or below this many seconds to the event's end the timer turns to the warning colour.
    static constexpr int64_t kEndWarningSeconds = 172799;

    struct Refill {
        int32_t trials = 0;
        std::string gainDay;   // today, as the profile keeps it
        bool changed = false;  // the profile needs writing
    };

    // The trials after the day's refill: 2 for each UTC day since the stored one, never above 5; a missing or
    // unreadable stored day counts as long ago. Nothing changes on the stored day itself.
    static Refill refill(const std::string& storedDay, int64_t now, int32_t trials);
    // "3/7" of the instant, in UTC.
    static std::string dayText(int64_t now);
    // 00:00 UTC of the month/day in the year of `now`, or of the year before when that lies after `now`'s
    // day; 0 for a text that is no month/day.
    static int64_t lastMidnightOf(const std::string& monthDay, int64_t now);
    // Whole days since the start date's midnight (0 before it), capped at the schedule's last day.
    static int eventDay(int64_t now, const std::string& startDate);
    // The session index the schedule plays on the event day; -1 for the days without a session.
    static int sessionOfDay(int day);
    // The session `delta` steps from `index`, wrapping over `count` sessions; 0 when there are none.
    static int wrapSession(int index, int delta, int count);
    // Seconds from `now` to the next 00:00 UTC (1 to 86400).
    static int64_t secondsToRefill(int64_t now);
};
