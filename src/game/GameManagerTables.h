#pragma once
// The game rules' own tables in the data archive (the order dialogs and automatic orders, the option tables,
// reminders, day lengths and the topping catalogue). Blank lines are no rows; short rows read their missing
// cells as empty. Which of them a start-up and a change of language read is the load table of
// GameManagerCore.cpp. The GameManager files include this; nothing else should.
#include "core/TableReader.h"

namespace gamemanager_tables {

inline constexpr TableLayout kDazodOptions{.member = "dazodOptions.csv", .perLanguage = true, .skipBlankRows = true};
inline constexpr TableLayout kSauceOptions{.member = "sauceOptions.csv", .perLanguage = true, .skipBlankRows = true};
inline constexpr TableLayout kCookOptions{.member = "cookOptions.csv", .perLanguage = true, .skipBlankRows = true};
inline constexpr TableLayout kLocalNotifications{
    .member = "localNotifications.csv", .perLanguage = true, .skipBlankRows = true};
inline constexpr TableLayout kDayLengths{.member = "dayLengths.csv", .skipBlankRows = true};
// The order dialogs and the automatic orders: a row without its id column is skipped.
inline constexpr TableLayout kOrderDialogs{
    .member = "dialog.csv", .minFields = 8, .perLanguage = true, .skipBlankRows = true};
inline constexpr TableLayout kAutoOrders{
    .member = "autoOrder.csv", .minFields = 9, .perLanguage = true, .skipBlankRows = true};
// Every row counts, so an unknown topping code is logged with its place in the file.
inline constexpr TableLayout kToppings{.member = "toppings.csv"};

}  // namespace gamemanager_tables
