// Rainy days by the story and by chance, and the weather the day advance stores.
#include "game/days/DayWeather.h"

#include <cstdint>
#include <optional>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/seasons/SeasonCalendar.h"

namespace dayweather_detail {

// Percent chance of rain on a day decided by chance.
constexpr int kRainChance = 15;

}  // namespace dayweather_detail

bool DayWeather::rainsByTheRules() const { return isRainDay() && !SeasonCalendar(config_).isWinter22Active(); }

bool DayWeather::isRainingToday() const {
    if (const std::optional<bool> stored = profile_.getRainingToday()) return *stored;
    return rainsByTheRules();
}

bool DayWeather::isRainDay() const {
    const uint32_t chapter4 = profile_.getChapter4Progress();
    // Story days that need a dry street.
    if (chapter4 == 8 || chapter4 == 9 || chapter4 == 11 || chapter4 == 21 || chapter4 == 26 ||
        (chapter4 >= 36 && chapter4 <= 40))
        return false;
    const uint32_t chapter3 = profile_.getChapter3Progress();
    if (chapter3 >= 26 && chapter3 <= 28) return false;
    if (profile_.getChapter2StartedDay() != 0) return randomInt(100) < dayweather_detail::kRainChance;
    const uint32_t chapter1 = profile_.getChapter1Progress();
    return chapter1 == 6 || chapter1 == 11 || chapter1 == 14 || chapter1 == 17 || chapter1 == 19;
}
