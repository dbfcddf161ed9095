/*
 * Answers whether a seasonal feature is on by asking the remote configuration and today's date at
 * each call. Two macros generate most of the methods: the first turns a key prefix into a season
 * switch, the second adds the day limit for a shop tab. Only the key texts are kept between calls,
 * shared by all SeasonCalendar objects, so no answer is remembered here.
 */
#include "game/seasons/SeasonCalendar.h"

#include "core/CalendarDates.h"
#include "core/LanguageUtils.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"

namespace season_calendar_detail {

// The three remote keys of one seasonal switch, made once so a switch asked every frame builds no text.
struct SwitchKeys {
    // "PIE_DAY_22" gives "PIE_DAY_22_ENABLED", "PIE_DAY_22_START_DATE" and "PIE_DAY_22_END_DATE".
    explicit SwitchKeys(const std::string& prefix)
        : enabled(prefix + "_ENABLED"), start(prefix + "_START_DATE"), end(prefix + "_END_DATE") {}
    std::string enabled;
    std::string start;
    std::string end;
};

// The enabled flag goes first, so a feature that is switched off never has its dates read. The
// calendar is local unless the caller passes true for utc.
bool isOn(const RemoteConfig& config, const SwitchKeys& keys, bool utc = false) {
    if (!config.getBool(keys.enabled)) return false;
    const std::string end = config.getString(keys.end);
    const std::string start = config.getString(keys.start);
    return utc ? isTodayInDateWindowUtc(start, end) : isTodayInDateWindow(start, end);
}

constexpr uint32_t kFirstTabDay = 3;
// Shared by the four recurring-event methods, so that they all ask for the same keys.
constexpr const char* kRecurringPrefix = "STEAM_1_RECURRING_EVENT";

}  // namespace season_calendar_detail

// ---- the switches ----------------------------------------------------------------------------------------

#define FORNALIA_SEASON_SWITCH(function, prefix)                      \
    bool SeasonCalendar::function() const {                           \
        static const season_calendar_detail::SwitchKeys keys(prefix); \
        return season_calendar_detail::isOn(config_, keys);           \
    }

// Each line defines one method with its own static keys, built at its first call. A new switch
// needs a line here and a declaration in the class. Halloween and the recurring event are written
// out below because they need a language check and the UTC calendar.
FORNALIA_SEASON_SWITCH(isPieDay22Active, "PIE_DAY_22")
FORNALIA_SEASON_SWITCH(isSummer23Active, "SUMMER_23")
FORNALIA_SEASON_SWITCH(isGoldenSetActive, "GOLDEN_SET")
FORNALIA_SEASON_SWITCH(isWoodenSetActive, "WOODEN_SET")
FORNALIA_SEASON_SWITCH(isMarbleSetActive, "MARBLE_SET")
FORNALIA_SEASON_SWITCH(isAutumn22Active, "AUTUMN_22")
FORNALIA_SEASON_SWITCH(isWinter22Active, "WINTER_22")
FORNALIA_SEASON_SWITCH(isLunar23Active, "LUNAR_23")
FORNALIA_SEASON_SWITCH(isValentines23Active, "VALENTINES_23")
FORNALIA_SEASON_SWITCH(isCarnival23Active, "CARNIVAL_23")
FORNALIA_SEASON_SWITCH(isZuzuzPass1Active, "ZUZUZ_PASS_1")
FORNALIA_SEASON_SWITCH(isStPatricks23Active, "ST_PATRICKS_23")
FORNALIA_SEASON_SWITCH(isEaster23Active, "EASTER_23")
FORNALIA_SEASON_SWITCH(isEarth23Active, "EARTH_23")
FORNALIA_SEASON_SWITCH(isMothersDay23Active, "MOTHERS_DAY_23")
FORNALIA_SEASON_SWITCH(isChildrensDay23Active, "CHILDRENS_DAY_23")
FORNALIA_SEASON_SWITCH(isArabicEventActive, "ARABIC_EVENT")
FORNALIA_SEASON_SWITCH(isArabicTitleScreenActive, "ARABIC_TITLE_SCREEN")

#undef FORNALIA_SEASON_SWITCH

bool SeasonCalendar::isHalloween23Active() const {
    using namespace season_calendar_detail;
    static const SwitchKeys keys("HALLOWEEN_23");
    if (!isOn(config_, keys)) return false;
    // The code is normalized before the comparison, so the check depends on normalizeLanguageCode
    // giving "ar" for Arabic.
    return normalizeLanguageCode(getGameLanguageCode(false)) != "ar";
}

bool SeasonCalendar::isRecurringEventActive() const {
    using namespace season_calendar_detail;
    static const SwitchKeys keys(kRecurringPrefix);
    // In a place three hours ahead of UTC, a window that opens with a UTC day opens at 03:00 local
    // time.
    return isOn(config_, keys, true);
}

// Ignores the dates, so it can be true before or after the window, while isRecurringEventActive is
// false.
bool SeasonCalendar::isRecurringEventEnabled() const {
    using namespace season_calendar_detail;
    static const SwitchKeys keys(kRecurringPrefix);
    return config_.getBool(keys.enabled);
}

// Gives the configured text as it is, whether or not the event is enabled.
std::string SeasonCalendar::getRecurringEventStartDate() const {
    using namespace season_calendar_detail;
    static const SwitchKeys keys(kRecurringPrefix);
    return config_.getString(keys.start);
}

std::string SeasonCalendar::getRecurringEventEndDate() const {
    using namespace season_calendar_detail;
    static const SwitchKeys keys(kRecurringPrefix);
    return config_.getString(keys.end);
}

std::string SeasonCalendar::getSeasonalArtSuffix() const {
    using namespace season_calendar_detail;
    // The order sets the priority when seasons overlap: with autumn and Halloween both on, the
    // result is "_autumn".
    if (isWinter22Active()) return "_winter";
    if (isAutumn22Active()) return "_autumn";
    if (isHalloween23Active()) return "_dracula";
    if (isSummer23Active()) return "_garden";
    if (isArabicTitleScreenActive()) return "_arabic";
    return std::string();
}

// ---- night-menu tabs -----------------------------------------------------------------------------------

#define FORNALIA_SEASON_TAB(function, season)                           \
    bool SeasonCalendar::function(uint32_t day) const {                 \
        return season() && day >= season_calendar_detail::kFirstTabDay; \
    }

// Each tab asks its season's switch on the same object, then the day: day 2 gives false, day 3
// true. Halloween's tab therefore also stays hidden in Arabic.
FORNALIA_SEASON_TAB(isHalloween23ShopTabShown, isHalloween23Active)
FORNALIA_SEASON_TAB(isAutumn22ShopTabShown, isAutumn22Active)
FORNALIA_SEASON_TAB(isWinter22ShopTabShown, isWinter22Active)
FORNALIA_SEASON_TAB(isValentines23ShopTabShown, isValentines23Active)
FORNALIA_SEASON_TAB(isCarnival23ShopTabShown, isCarnival23Active)
FORNALIA_SEASON_TAB(isStPatricks23ShopTabShown, isStPatricks23Active)
FORNALIA_SEASON_TAB(isEarth23ShopTabShown, isEarth23Active)
FORNALIA_SEASON_TAB(isEaster23ShopTabShown, isEaster23Active)
FORNALIA_SEASON_TAB(isMothersDay23ShopTabShown, isMothersDay23Active)
FORNALIA_SEASON_TAB(isChildrensDay23ShopTabShown, isChildrensDay23Active)
FORNALIA_SEASON_TAB(isSummer23ShopTabShown, isSummer23Active)
FORNALIA_SEASON_TAB(isGoldenSetShopTabShown, isGoldenSetActive)
FORNALIA_SEASON_TAB(isWoodenSetShopTabShown, isWoodenSetActive)
FORNALIA_SEASON_TAB(isMarbleSetShopTabShown, isMarbleSetActive)

#undef FORNALIA_SEASON_TAB
