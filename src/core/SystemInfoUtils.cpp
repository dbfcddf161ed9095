/*
 * Answers questions about the player's language, country, consent and calendar from the platform's
 * locale, the profile and the server clock. The system language is found in two steps: the locale
 * is matched to a numeric language identifier, and that identifier is mapped to a language code.
 * The date functions take a moment in seconds and read it in the device's time zone, so two
 * devices can see different dates at the same server time.
 */
#include "core/SystemInfoUtils.h"

#include <ctime>
#include <vector>

#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "platform/SystemInfo.h"

namespace system_info_utils_detail {

struct LocaleId {
    const char* language;
    const char* country;  // "" for a locale that names no country
    uint16_t id;
};

// The locales that stand for a language identifier of the language table below.
const LocaleId kLocaleIds[] = {
    {"zh", "", 0x0004},   {"zh", "CN", 0x0804}, {"zh", "TW", 0x0404}, {"zh", "HK", 0x0C04}, {"zh", "SG", 0x1004},
    {"zh", "MO", 0x1404}, {"ar", "", 0x0401},   {"ar", "SA", 0x0401}, {"ar", "IQ", 0x0801}, {"ar", "EG", 0x0C01},
    {"ar", "LY", 0x1001}, {"ar", "DZ", 0x1401}, {"ar", "MA", 0x1801}, {"ar", "TN", 0x1C01}, {"ar", "OM", 0x2001},
    {"ar", "YE", 0x2401}, {"ar", "SY", 0x2801}, {"ar", "JO", 0x2C01}, {"ar", "LB", 0x3001}, {"ar", "KW", 0x3401},
    {"ar", "AE", 0x3801}, {"ar", "BH", 0x3C01}, {"ar", "QA", 0x4001}, {"de", "", 0x0407},   {"de", "DE", 0x0407},
    {"es", "", 0x040A},   {"es", "ES", 0x040A}, {"fr", "", 0x040C},   {"fr", "FR", 0x040C}, {"it", "", 0x0410},
    {"it", "IT", 0x0410}, {"ja", "", 0x0411},   {"ja", "JP", 0x0411}, {"ko", "", 0x0412},   {"ko", "KR", 0x0412},
    {"pl", "", 0x0415},   {"pl", "PL", 0x0415}, {"pt", "BR", 0x0416}, {"ru", "", 0x0419},   {"ru", "RU", 0x0419},
    {"uk", "", 0x0422},   {"uk", "UA", 0x0422}, {"be", "", 0x0423},   {"be", "BY", 0x0423}, {"id", "", 0x0421},
    {"id", "ID", 0x0421},
};

std::tm localCalendar(int64_t time) {
    const std::time_t t = std::time_t(time);
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

// Converts to the calendar's own counting, years from 1900 and months from 0: 5 March 2024 is
// stored as 124, 2, 5. The -1 lets mktime work out whether daylight saving applies on that date. A
// day past the month's end rolls over, so 30 February lands in early March.
int64_t localMidnight(int year, int month, int day) {
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_isdst = -1;
    return int64_t(std::mktime(&when));
}

}  // namespace system_info_utils_detail

uint32_t getInstalledMemoryGiB() { return platform::SystemInfo::installedMemoryGiB(); }

// Some results carry a region where gameLanguageCodes has a bare code, such as "es-ES" beside
// "es", so the two are not interchangeable in an exact comparison.
std::string systemLanguageForLanguageId(uint16_t languageId) {
    switch (languageId) {
    case 0x0004: return "zh-CN";
    case 0x0C04:
    case 0x7C04: return "zh-TW";
    case 0x0401:
    case 0x0801:
    case 0x0C01:
    case 0x1001:
    case 0x1401:
    case 0x1801:
    case 0x1C01:
    case 0x2001:
    case 0x2401:
    case 0x2801:
    case 0x2C01:
    case 0x3001:
    case 0x3401:
    case 0x3801:
    case 0x3C01:
    case 0x4001: return "ar";
    case 0x0407: return "de";
    case 0x040A: return "es-ES";
    case 0x040C: return "fr";
    case 0x0410: return "it";
    case 0x0411: return "ja";
    case 0x0412: return "ko";
    case 0x0415: return "pl";
    case 0x0416: return "pt-BR";
    // Ukrainian and Belarusian identifiers share the Russian code: the locale uk/UA gives 0x0422
    // and so "ru-RU".
    case 0x0419:
    case 0x0422:
    case 0x0423: return "ru-RU";
    case 0x0421: return "id";
    // The 0 that languageIdForLocale returns for an unlisted locale ends here, which makes English
    // the fallback.
    default: return "en-En";
    }
}

// Both parts must match exactly, including case, and there is no retry with the language alone:
// fr/FR gives 0x040C, but fr/CA has no row and gives 0.
uint16_t languageIdForLocale(const std::string& language, const std::string& country) {
    for (const auto& entry : system_info_utils_detail::kLocaleIds) {
        if (language == entry.language && country == entry.country) return entry.id;
    }
    return 0;
}

std::string getSystemLanguage() {
    const platform::SystemInfo::Locale locale = platform::SystemInfo::userLocale();
    return systemLanguageForLanguageId(languageIdForLocale(locale.language, locale.country));
}

std::string getSystemCountryCode() { return platform::SystemInfo::userLocale().country; }

std::string getCountryCode() { return getSystemCountryCode(); }

std::string getGameLanguageCode(bool useSystem) {
    if (useSystem) return getSystemLanguage();
    const std::string language = PlayerProfile::getInstance()->getCurrentLanguage();
    // An empty saved language means there is no choice to honour, so the system's language is
    // used.
    return language.empty() ? getSystemLanguage() : language;
}

bool isDataCollectionAllowed() {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // Both conditions must hold: a player of exactly 16 passes the age test, but an opt-out still
    // refuses.
    return profile->getPlayerAge() >= 16 && !profile->isDataCollectionOptOut();
}

// The calendar counts months from 0, so January needs the added 1.
int getCurrentMonth() { return system_info_utils_detail::localCalendar(getServerTime()).tm_mon + 1; }

int getCurrentDayOfMonth() { return system_info_utils_detail::localCalendar(getServerTime()).tm_mday; }

int64_t getSecondsUntilEndOfDay() {
    const int64_t now = getServerTime();
    std::tm end = system_info_utils_detail::localCalendar(now);
    end.tm_hour = 23;
    end.tm_min = 59;
    end.tm_sec = 59;
    // Daylight saving may change between now and the evening, so mktime must decide it afresh for
    // the end of the day.
    end.tm_isdst = -1;
    // The day ends at 23:59:59, not at the next midnight: at 22:00:00 the result is 7199, and in
    // the last second it is 0.
    return int64_t(std::mktime(&end)) - now;
}

// The text is read as month, then day; anything after them is ignored, and the year is chosen so
// that the date is the latest one not after the given time. With "12/25" and a time on 10 January
// 2025, this year's date is still ahead, so 25 December 2024 is used and the result is 16.
int getDaysSinceDate(const std::string& date, int64_t time) {
    const std::vector<int> parts = splitStringToInts(date, "/");
    // A missing part becomes 0, which the range check below turns away.
    const int month = parts.size() > 0 ? parts[0] : 0;
    const int day = parts.size() > 1 ? parts[1] : 0;
    // A damaged text's month or day may be any number; far out of range it would overrun the calendar's
    // fields and the day count. Such a date counts as today.
    if (month < 1 || month > 12 || day < 1 || day > 31) return 0;
    const int year = system_info_utils_detail::localCalendar(time).tm_year + 1900;
    int64_t difference = time - system_info_utils_detail::localMidnight(year, month, day);
    if (difference < 0) difference = time - system_info_utils_detail::localMidnight(year - 1, month, day);
    // Integer division counts only full spans of 24 hours, so 47 hours gives 1.
    const int64_t days = difference / 86400;
    return days < 0 ? 0 : int(days);
}

std::string formatShortTimeSpan(uint32_t seconds) {
    static const struct {
        uint32_t above;
        uint32_t divisor;
        const char* suffix;
        const char* comment;
    } kUnits[] = {
        {31536000, 31536000, "y", "short suffix representing a years in a date."},
        {2592000, 2592000, "m", "short suffix representing a months in a date."},
        {86400, 86400, "d", "short suffix representing a days in a date."},
        {3600, 3600, "h", "short suffix representing a hours in a date."},
    };
    // The units run from largest to smallest and the first match wins, so reordering them would
    // change the result. The comparison is strict: 86400 seconds is still shown as 24 hours, and
    // 86401 becomes 1 day. The remainder is dropped.
    for (const auto& unit : kUnits) {
        if (seconds > unit.above) {
            return std::to_string(seconds / unit.divisor) + I18N::translate(unit.suffix, unit.comment);
        }
    }
    // Everything up to and including one hour ends here: 3600 gives 60 minutes, and less than a
    // minute gives 0.
    return std::to_string(seconds / 60) + I18N::translate("min", "short suffix representing a minutes in a date.");
}
