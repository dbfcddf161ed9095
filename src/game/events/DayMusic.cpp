/*
 * Maps a scene kind to a music path: three kinds have a fixed tune, and any other value goes
 * through a chain of checks where the first match returns, so the order of the lines is the
 * priority.
 */
#include "game/events/DayMusic.h"

#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/GameManager.h"
#include "game/days/DayRules.h"
#include "game/days/DayWeather.h"
#include "game/decor/DecorManager.h"
#include "game/seasons/SeasonCalendar.h"

std::string DayMusic::track(int kind) const {
    switch (kind) {
    case 1: return "Audio/Halloween Theme";
    case 2: return "Audio/Beach Theme";
    case 3: return "Audio/Festival Theme";
    default: break;
    }
    const SeasonCalendar seasons(config_);
    if (DayRules(days_, profile_).getTodaysFestival() != DayRules::kNoFestival) return "Audio/Festival Theme";
    // Tested before the decorations and seasons, so rain on a Valentine's day plays the rain tune,
    // while a festival still beats the rain.
    if (DayWeather(profile_, config_).isRainingToday()) return "Audio/Rainy Day Theme";
    if (DecorManager::getInstance()->isCandleSetPlaced()) return "Audio/Halloween Theme";
    if (seasons.isValentines23Active()) return "Audio/Valentines Theme";
    if (seasons.isStPatricks23Active() || seasons.isEarth23Active()) return "Audio/Spring Theme";
    if (seasons.isEaster23Active()) return "Audio/EasterTheme";
    // The winter window alone, whether or not the winter event is switched on.
    if (isTodayInDateWindow(config_.getString("WINTER_22_START_DATE"), config_.getString("WINTER_22_END_DATE")))
        return "Audio/Day Theme";
    // Reached only outside the winter window, which has already returned the day theme.
    if (profile_.getCh5FigStartDay() != 0) return "Audio/Festival Theme";
    return "Audio/Day Theme";
}
