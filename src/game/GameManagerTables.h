#pragma once
// The game rules' own tables in the data archive (the option tables, reminders, day lengths and the topping
// catalogue). Blank lines are no rows; short rows read their missing cells as empty. Which of them a start-up and
// a change of language read is the load table of the game data's loading (game/loading/GameDataLoad.cpp), which
// includes this with the GameManager files; nothing else should.
#include "core/TableReader.h"

namespace gamemanager_tables {

inline constexpr TableLayout kDazodOptions{.member = "dazodOptions.csv", .perLanguage = true, .skipBlankRows = true};
inline constexpr TableLayout kSauceOptions{.member = "sauceOptions.csv", .perLanguage = true, .skipBlankRows = true};
inline constexpr TableLayout kCookOptions{.member = "cookOptions.csv", .perLanguage = true, .skipBlankRows = true};
inline constexpr TableLayout kLocalNotifications{
    .member = "localNotifications.csv", .perLanguage = true, .skipBlankRows = true};
inline constexpr TableLayout kDayLengths{.member = "dayLengths.csv", .skipBlankRows = true};
// Every row counts, so an unknown topping code is logged with its place in the file.
inline constexpr TableLayout kToppings{.member = "toppings.csv"};

}  // namespace gamemanager_tables
