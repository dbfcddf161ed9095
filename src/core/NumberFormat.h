#pragma once
// How the game writes amounts, prices, timers, countdowns and short dates, the same way on every screen.
// Money is a signed amount in hundredths of the currency unit (700 is 7.00), written with "K" and "M" for
// thousands and millions (the ten-thousand units in Chinese and Korean); prices are icon macros ("[money]",
// "[gem]") followed by amounts; countdown templates are translated so translators may reorder their
// bracketed parts. Also the once-a-second tickers of the two limited-time bundle offers.
//
// Durations and countdowns never go below zero: a target already behind the clock shows 00:00.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Label;
class Node;
}  // namespace engine

// A price: (currency kind, amount) pairs; kind 0 is funds in hundredths, kind 1 whole gems.
using PriceEntries = std::vector<std::pair<int, int>>;

// 700 gives "7", or "7.00" without `wholeUnits`; 1234567 gives "12.34K"; negatives get a minus sign ("ー" in
// Japanese).
std::string formatNumber(int32_t amount, bool wholeUnits);
// "[money] 5 [gem] 3", or the translated "Free!" when no entry costs anything.
std::string formatPrice(const PriceEntries& price);
// "mm:ss" below an hour, else "hh:mm:ss" (hours may pass 24).
std::string formatTimer(int64_t seconds);
// Below a day the timer; from a day on the translated "[days]d:[hours]h:[minutes]m" (or without the minutes).
std::string formatCountdown(int64_t seconds, bool withoutMinutes);
// Below a day the timer; from a day on total hours and minutes ("24h:1m"), a started minute counting whole.
std::string formatCountdownShort(int64_t seconds);
std::string formatTwoDecimals(float value);
// The translated short date of a local time ("Mar. 5").
std::string formatShortDate(int64_t time);

// The title popups' offer tickers: set the countdown label to the time left of the starter bundle (48 hours
// from "starter_bundle_time") or of the chapter-5 helper bundle (24 hours from "ch5_autobuddy_bundle_time")
// and turn the clock icon by another 45 degrees.
void starterBundleCountdownTick(engine::Label* countdownLabel, engine::Node* clockIcon);
void autobuddyBundleCountdownTick(engine::Label* countdownLabel, engine::Node* clockIcon);
// The time left of an offer that started at `startTime` and runs `windowSeconds`, kept within 0..window.
int64_t offerSecondsLeft(int64_t startTime, int64_t windowSeconds, int64_t now);
