/*
 * Advances two fourteen-step events by the calendar and answers questions about their stored
 * states. Both updates follow one path: compare today with the day of the last check, turn the
 * start date into a day index, let openByDay mark what has come due, then settle the marks and
 * store the list. The Halloween update also counts hourly keys, before the day test and so on
 * every call. The states live in the profile behind a reference, so the const methods can still
 * change them.
 */
#include "game/events/SeasonNights.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"

namespace season_nights_detail {

constexpr int kEventDays = 14;
constexpr int32_t kMaxHalloweenKeys = 50;
constexpr int64_t kSecondsPerHour = 3600;
constexpr const char* kHalloweenCheckTimeKey = "halloween_check_time";

// Night and session states.
constexpr int32_t kLocked = 0;
constexpr int32_t kOpen = 1;
constexpr int32_t kMarked = 2;
// A passing mark: both updates turn it into kOpen before the list is stored.
constexpr int32_t kJustOpened = 4;

// The states of nights or sessions for `sinceStart` days into the event: those whose opening day has come
// open (marked kJustOpened for the caller), and those whose day lies ahead again (the start date moved
// later) go back to locked.
void openByDay(std::vector<int32_t>& states, int sinceStart, int nightsPerDay) {
    if (states.size() < static_cast<size_t>(kEventDays)) states.resize(kEventDays, kLocked);
    for (int i = 0; i < kEventDays; ++i) {
        // With two a day, nights 6 and 7 open on day 3; with one a day, session 3 does.
        const int openingDay = i / nightsPerDay;
        int32_t& state = states[static_cast<size_t>(i)];
        if (state == kLocked && openingDay <= sinceStart) {
            state = kJustOpened;
        } else if (state != kLocked && openingDay > sinceStart) {
            state = kLocked;
        }
    }
}

int daysIntoEvent(const RemoteConfig& config, const std::string& startKey, uint32_t now) {
    // Held to 0..13, so a date long past still counts as the last day; with two nights a day the
    // last pair already opens on day 6.
    return std::clamp(getDaysSinceDate(config.getString(startKey), int64_t{now}), 0, kEventDays - 1);
}

}  // namespace season_nights_detail

bool SeasonNights::hasMarkedHalloweenNight() const {
    using namespace season_nights_detail;
    const std::vector<int32_t> nights = profile_.getHalloween23NightStatus();
    return std::find(nights.begin(), nights.end(), kMarked) != nights.end();
}

bool SeasonNights::hasSummerSessionInState(int32_t state) const {
    using namespace season_nights_detail;
    const std::vector<int32_t> sessions = profile_.getSummer23SessionStatus();
    return std::find(sessions.begin(), sessions.end(), state) != sessions.end();
}

int32_t SeasonNights::updateHalloweenNights() const {
    using namespace season_nights_detail;
    const uint32_t now = getServerTime();

    const uint32_t lastCheck =
        static_cast<uint32_t>(std::strtoul(profile_.getString(kHalloweenCheckTimeKey, "0").c_str(), nullptr, 10));
    const std::string lastCheckDay = formatMonthDay(lastCheck);
    const std::string today = formatMonthDay(now);
    // The previous time has to be read before this write, or every call would look like a repeat
    // on the same day.
    profile_.setUInt(kHalloweenCheckTimeKey, now, false);

    // One key for every full clock hour begun since the hour the keys were last counted, up to 50.
    const int32_t keys = profile_.getHalloweenKeyCount();
    if (keys < kMaxHalloweenKeys) {
        // The counted time is cut to its full hour, so a count at 10:50 and a call at 11:05 give
        // one key, though only 15 minutes have passed.
        const int64_t counted = int64_t{profile_.getHalloweenKeyTime()};
        // A clock set back never takes keys away.
        const int64_t hours =
            std::max<int64_t>(0, (int64_t{now} - (counted - counted % kSecondsPerHour)) / kSecondsPerHour);
        profile_.setHalloweenKeyCount(
            static_cast<int32_t>(std::min<int64_t>(kMaxHalloweenKeys, int64_t{keys} + hours)));
    }
    // Moved on even with 50 keys held, so hours spent at the limit earn nothing later.
    profile_.setHalloweenKeyTime(now);

    if (lastCheckDay == today) return -1;
    const int sinceStart = daysIntoEvent(config_, "HALLOWEEN_23_START_DATE", now);
    std::vector<int32_t> nights = profile_.getHalloween23NightStatus();
    openByDay(nights, sinceStart, 2);
    int32_t opened = -1;
    for (size_t i = 0; i < nights.size(); ++i) {
        if (nights[i] != kJustOpened) continue;
        nights[i] = kOpen;
        opened = static_cast<int32_t>(i);  // the last one opened
    }
    profile_.setHalloween23NightDone(nights, WriteMode::Active);
    return opened;
}

int32_t SeasonNights::updateSummerSessions(bool peek) const {
    using namespace season_nights_detail;
    const uint32_t now = getServerTime();
    const std::string today = formatMonthDay(now);
    if (profile_.getSummer23SessionUnlockDate() == today) return -1;
    // A peek leaves the date alone, so the real update can still open the sessions that day.
    if (!peek) profile_.setSummer23SessionUnlockDate(today);

    const int sinceStart = daysIntoEvent(config_, "SUMMER_23_START_DATE", now);
    std::vector<int32_t> sessions = profile_.getSummer23SessionStatus();
    openByDay(sessions, sinceStart, 1);
    int32_t opened = -1;
    for (size_t i = 0; i < sessions.size(); ++i) {
        if (sessions[i] != kJustOpened) continue;
        sessions[i] = kOpen;
        // If sessions 4 and 5 open together this returns 4, where the Halloween loop returns the
        // higher index.
        if (opened < 0) opened = static_cast<int32_t>(i);  // the first one opened
    }
    if (!peek) profile_.setSummer23SessionDone(sessions);
    return opened;
}
