/*
 * Turns the elapsed share of the day into the shop clock's text, and reads the system's wall time
 * in milliseconds.
 */
#include "game/days/ClockText.h"

#include <sys/time.h>

#include <cstdio>

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"

std::string ClockText::format(float dayFraction, int closingHour, bool showPmMark) {
    // The shop opens at noon; the clock moves in quarter hours.
    const float hoursOpen = static_cast<float>(closingHour) * dayFraction;
    const int hours = static_cast<int>(hoursOpen);
    // The casts cut down, so only full quarters show: closing hour 9 at 0.53 gives 4.77 hours, 3
    // quarters, "4:45".
    const int minutes = static_cast<int>((hoursOpen - static_cast<float>(hours)) * 4.0f) * 15;
    char text[32];
    if (usesTwentyFourHourClock(getGameLanguageCode(false))) {
        std::snprintf(text, sizeof text, "%d:%02d", hours + 12, minutes);
        return text;
    }
    // Hour 0 is noon, which a 12-hour clock prints as 12.
    std::snprintf(text, sizeof text, "%d:%02d", hours == 0 ? 12 : hours, minutes);
    if (!showPmMark) return text;
    return text + I18N::translate("PM", "Post Meridiem time mark for 12h time format");
}

uint64_t ClockText::wallMillis() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_usec) / 1000u;
}
