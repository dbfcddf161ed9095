// The game-state manager's small option tables: how customers ask for custom slices, another sauce and a
// well-done bake, how long each day lasts, and the reminders the game may leave the player.
#include <cstdint>
#include <ctime>
#include <stdexcept>

#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "game/GameManager.h"
#include "game/GameManagerTables.h"

namespace gamemanager_ordertables_detail {

constexpr int64_t kSecondsPerHour = 3600;

// When a reminder of that date ("12/24", or empty for "`hour` hours from now") and hour fires, seen at `now`:
// the date's next coming, at the hour, this year or next. 0 for a date without "/".
uint32_t notificationFireTime(const std::string& date, int32_t hour, uint32_t now) {
    if (date.empty()) return static_cast<uint32_t>(int64_t{now} + int64_t{hour} * kSecondsPerHour);
    const size_t slash = date.find('/');
    if (slash == std::string::npos) return 0;
    const int month = stringToInt(date.substr(0, slash));
    const int dayOfMonth = stringToInt(date.substr(slash + 1));
    const time_t nowTime = static_cast<time_t>(now);
    std::tm calendar{};
    if (!localtime_r(&nowTime, &calendar)) return 0;
    calendar.tm_sec = 0;
    calendar.tm_min = 0;
    calendar.tm_hour = hour;
    calendar.tm_mday = dayOfMonth;
    calendar.tm_mon = month - 1;
    calendar.tm_isdst = -1;
    std::tm nextYear = calendar;
    time_t fire = mktime(&calendar);
    if (fire != static_cast<time_t>(-1) && fire < nowTime) {
        // This year's date has passed: the reminder waits for next year's.
        nextYear.tm_year += 1;
        fire = mktime(&nextYear);
    }
    return fire == static_cast<time_t>(-1) ? 0 : static_cast<uint32_t>(fire);
}

}  // namespace gamemanager_ordertables_detail

void GameManager::loadDazodOptions() {
    dazodOptions_.clear();
    tableReader().read(gamemanager_tables::kDazodOptions, [this](const CsvRow& row) {
        DazodOption option;
        option.text0 = csvCell(row, 0);
        option.text1 = csvCell(row, 1);
        option.text2 = csvCell(row, 2);
        option.slices = stringToInt(csvCell(row, 3));
        option.multiple = csvCell(row, 4) == "Multiple";
        dazodOptions_.push_back(std::move(option));
    });
}

void GameManager::loadSauceOptions() {
    sauceOptions_.clear();
    tableReader().read(gamemanager_tables::kSauceOptions, [this](const CsvRow& row) {
        SauceOption option;
        option.text0 = csvCell(row, 0);
        option.text1 = csvCell(row, 1);
        option.text2 = csvCell(row, 2);
        option.single = csvCell(row, 3) == "Single";
        sauceOptions_.push_back(std::move(option));
    });
}

void GameManager::loadCookOptions() {
    cookOptions_.clear();
    tableReader().read(gamemanager_tables::kCookOptions, [this](const CsvRow& row) {
        CookOption option;
        option.text0 = csvCell(row, 0);
        option.text1 = csvCell(row, 1);
        option.text2 = csvCell(row, 2);
        option.multiple = csvCell(row, 3) == "Multiple";
        cookOptions_.push_back(std::move(option));
    });
}

void GameManager::loadDayLengths() {
    dayLengths_.clear();
    dayLengthsColumn2_.clear();
    tableReader().read(gamemanager_tables::kDayLengths, [this](const CsvRow& row) {
        dayLengths_.push_back(stringToInt(csvCell(row, 1)));
        dayLengthsColumn2_.push_back(stringToInt(csvCell(row, 2)));
    });
}

void GameManager::loadLocalNotifications() {
    namespace d = gamemanager_ordertables_detail;
    localNotifications_.clear();
    const CsvRows rows = tableReader().rows(gamemanager_tables::kLocalNotifications);
    const uint32_t now = getServerTime();
    forEachRecord(rows, gamemanager_tables::kLocalNotifications, [&](const CsvRow& row) {
        LocalNotification note;
        note.number = stringToInt(csvCell(row, 0));
        note.identifier = csvCell(row, 1);
        note.date = csvCell(row, 2);
        note.hour = stringToInt(csvCell(row, 3));
        note.condition = csvCell(row, 4);
        note.firstText = csvCell(row, 5);
        note.secondText = csvCell(row, 6);
        note.thirdText = csvCell(row, 7);
        note.extraText = csvCell(row, 8);
        note.disabled = csvCell(row, 9) == "1";
        note.dayCount = stringToInt(csvCell(row, 10));
        note.fireTime = d::notificationFireTime(note.date, note.hour, now);
        localNotifications_.push_back(std::move(note));
    });
}
