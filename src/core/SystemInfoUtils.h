#pragma once
// Small questions the game asks of the system and of the calendar: installed memory, the system's language
// and country, the game language, whether data collection is allowed, and calendar values and short texts
// of the server-adjusted clock (getServerTime). Calendar values are in local time.
#include <cstdint>
#include <string>

// Total physical memory in GiB, rounded up.
uint32_t getInstalledMemoryGiB();
// The system's user-interface language as one of the game's codes ("de", "zh-TW", "ru-RU" ...), "en-En" for
// every language the game does not offer.
std::string getSystemLanguage();
// The code for a system language identifier (primary language in the low 10 bits, sub-language above).
std::string systemLanguageForLanguageId(uint16_t languageId);
// The identifier the system locale stands for ("de_DE" is 0x0407); 0 for a locale the game does not know.
uint16_t languageIdForLocale(const std::string& language, const std::string& country);
// The user's two-letter country code, upper case; empty when the system names none.
std::string getSystemCountryCode();
std::string getCountryCode();
// The profile's "current_language", or the system language when that is empty or `useSystem` is set.
std::string getGameLanguageCode(bool useSystem);
// True when the player is at least 16 and has not opted out of data collection.
bool isDataCollectionAllowed();

// 1..12 and 1..31 of the server-adjusted time.
int getCurrentMonth();
int getCurrentDayOfMonth();
// Seconds from now to 23:59:59 of the same local day.
int64_t getSecondsUntilEndOfDay();
// Whole days from the last midnight of the month-day `date` ("10/31") at or before `time`: this year's, or
// last year's when this year's is still ahead. Never negative; 0 for a month outside 1..12 or a day outside 1..31.
int getDaysSinceDate(const std::string& date, int64_t time);
// "5min", "3h", "2d", "4m", "1y": the number in the largest fitting unit and a translated suffix.
std::string formatShortTimeSpan(uint32_t seconds);
