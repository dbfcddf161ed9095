/*
 * Turns amounts, prices, durations and dates into the text shown on screen. The formatters keep no
 * state of their own, but the number format follows the game language and the templates pass
 * through the translation. Countdowns fall back to the plain timer below a day. The two offer
 * tickers share one helper, which reads the offer's start from the profile, works out the time
 * left against the server clock and shows it as a timer.
 */
#include "core/NumberFormat.h"

#include <cstdio>
#include <ctime>

#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/MotionActions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

namespace number_format_detail {

constexpr int64_t kSecondsPerDay = 86400;
// Offer windows are in seconds, like the stored start times and the server clock they are reckoned
// with.
constexpr int64_t kStarterBundleWindow = 172800;
constexpr int64_t kAutobuddyBundleWindow = 86400;

// Pads to at least two digits and never cuts: 7 gives "07", 123 gives "123".
std::string twoDigits(int64_t value) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld", (long long)value);
    return text;
}

void fillPlaceholder(std::string& text, const char* placeholder, int64_t value) {
    stringReplaceFirst(text, placeholder, std::to_string(value));
}

void offerTick(engine::Label* countdownLabel, engine::Node* clockIcon, const char* startKey, int64_t window) {
    // An offer without a stored start reads as 0, which puts its end far behind the server clock,
    // so the label shows "00:00".
    const int64_t start = PlayerProfile::getInstance()->getLong(startKey, 0);
    const int64_t left = offerSecondsLeft(start, window, getServerTime());
    if (countdownLabel) countdownLabel->setString(formatTimer(left));
    // The turn is relative, so successive ticks add up, and eight of them make a full circle.
    if (clockIcon) clockIcon->runAction(engine::RotateBy::create(0.3f, 45.0f));
}

}  // namespace number_format_detail

std::string formatNumber(int32_t amount, bool wholeUnits) {
    const std::string language = normalizeLanguageCode(getGameLanguageCode(false));
    std::string text;
    if (amount < 0) text = language == "ja" ? "\xE3\x83\xBC" : "-";  // ー U+30FC in Japanese
    // Widened to 64 bits so that the lowest int32 value can be negated without overflow.
    int64_t value = amount;
    const int64_t magnitude = value < 0 ? -value : value;
    const char* suffix = "";
    if (language == "zh-CN" || language == "ko") {
        // The thresholds are in hundredths too, so this one is 10,000.00 units. Dividing by 10000
        // leaves hundredths of the larger unit: 12345678 becomes 1234 and shows as "12.34" with
        // the suffix.
        if (magnitude >= 1000000) {
            value /= 10000;
            suffix = language == "ko" ? "\xEB\xA7\x8C" : "\xE4\xB8\x87";  // 만 / 万
        }
    } else if (magnitude >= 100000000) {
        // From 1,000,000.00 units on: 123456789 becomes 123 and shows as "1.23M". The division
        // drops digits and does not round.
        value /= 1000000;
        suffix = "M";
    } else if (magnitude >= 1000000) {
        // From 10,000.00 units on; 999999 is still written out as "9999.99", while 1000000 shows
        // as "10.00K".
        value /= 1000;
        suffix = "K";
    }
    // The sign already stands at the front of the text, so only the magnitude may be split into
    // units and hundredths; otherwise both parts would carry a minus.
    if (value < 0) value = -value;
    text += std::to_string(value / 100);
    if (!wholeUnits) text += "." + number_format_detail::twoDigits(value % 100);
    text += suffix;
    return text;
}

std::string formatPrice(const PriceEntries& price) {
    bool free = true;
    // An empty list counts as free too, as do zero and negative amounts.
    for (const auto& entry : price) free = free && entry.second <= 0;
    if (free) {
        return I18N::translate("Free!", "Label for an upgrade that is available at no cost to the user ($0.00)");
    }
    std::string text;
    for (size_t i = 0; i < price.size(); ++i) {
        const auto& [kind, amount] = price[i];
        if (amount < 1 || (kind != 0 && kind != 1)) continue;
        if (i > 0) text += " ";
        // Funds are in hundredths and go through the number format, so 500 shows as 5; gems are
        // whole and are written unchanged, without K or M.
        text += kind == 0 ? "[money] " + formatNumber(amount, true) : "[gem] " + std::to_string(amount);
    }
    return text;
}

std::string formatTimer(int64_t seconds) {
    if (seconds < 0) seconds = 0;
    const int64_t hours = seconds / 3600;
    const int64_t minutes = (seconds - 3600 * hours) / 60;
    const int64_t rest = seconds - 3600 * hours - 60 * minutes;
    using number_format_detail::twoDigits;
    // The hour part appears only when needed: 3599 gives "59:59" and 3725 gives "01:02:05". Hours
    // are not wrapped into days, so 90000 gives "25:00:00".
    if (hours == 0) return twoDigits(minutes) + ":" + twoDigits(rest);
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(rest);
}

std::string formatCountdown(int64_t seconds, bool withoutMinutes) {
    if (seconds < number_format_detail::kSecondsPerDay) return formatTimer(seconds);
    // Splits from the largest unit down, leaving the seconds in `rest`: 93784 is 1 day, 2 hours, 3
    // minutes and 4 seconds, shown as "1d:2h:3m". These parts are not padded, unlike the timer's.
    const int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    const int64_t hours = rest / 3600;
    rest %= 3600;
    const int64_t minutes = rest / 60;
    rest %= 60;
    static const char* kComment =
        "Countdown timer time format, you could change order of components. Each time component including "
        "brackets will replaced with number. Do not translate text in brackets.";
    std::string text = I18N::translate(withoutMinutes ? "[days]d:[hours]h" : "[days]d:[hours]h:[minutes]m", kComment);
    number_format_detail::fillPlaceholder(text, "[days]", days);
    number_format_detail::fillPlaceholder(text, "[hours]", hours);
    number_format_detail::fillPlaceholder(text, "[minutes]", minutes);
    // Neither English template has this part; filling it lets a translation include the seconds.
    number_format_detail::fillPlaceholder(text, "[seconds]", rest);
    return text;
}

std::string formatCountdownShort(int64_t seconds) {
    if (seconds < number_format_detail::kSecondsPerDay) return formatTimer(seconds);
    const int64_t hours = seconds / 3600;
    int64_t minutes = (seconds % 3600) / 60;
    // Only a zero minute is raised: 90030 seconds shows "25h:1m", but 90125, which is 25 hours, 2
    // minutes and 5 seconds, shows "25h:2m".
    if (minutes == 0 && seconds % 60 > 0) minutes = 1;  // a started minute shows as one
    std::string text = I18N::translate(
        "[hours]h:[minutes]m",
        "Countdown timer short time format, you could change order of components. Each time component including "
        "brackets will replaced with number. Do not translate text in brackets.");
    number_format_detail::fillPlaceholder(text, "[hours]", hours);
    number_format_detail::fillPlaceholder(text, "[minutes]", minutes);
    return text;
}

std::string formatTwoDecimals(float value) {
    char text[64];
    // The largest float has 39 digits before the point, so with sign, decimals and terminator it
    // still fits the buffer.
    std::snprintf(text, sizeof text, "%.2f", double(value));
    return text;
}

std::string formatShortDate(int64_t time) {
    // Must stay in calendar order, since tm_mon (0 for January) is the index. Each month is a
    // whole template, so a translation can place the day before or after the name.
    static const struct {
        const char* format;
        const char* comment;
    } kMonths[12] = {
        {"Jan. %d1", "Date with abbreviated month of January. %d1 is the day"},
        {"Feb. %d1", "Date with abbreviated month of February. %d1 is the day"},
        {"Mar. %d1", "Date with abbreviated month of March. %d1 is the day"},
        {"Apr. %d1", "Date with abbreviated month of April. %d1 is the day"},
        {"May. %d1", "Date with month of May. %d1 is the day"},
        {"June %d1", "Date with month of June %d1 is the day"},
        {"July %d1", "Date with month of July %d1 is the day"},
        {"Aug. %d1", "Date with abbreviated month of August. %d1 is the day"},
        {"Sept. %d1", "Date with abbreviated month of September. %d1 is the day"},
        {"Oct. %d1", "Date with abbreviated month of Oct. %d1 is the day"},
        {"Nov. %d1", "Date with abbreviated month of Nov. %d1 is the day"},
        {"Dec. %d1", "Date with abbreviated month of Dec. %d1 is the day"},
    };
    const std::time_t t = std::time_t(time);
    std::tm local{};
    // Uses the device's time zone, so the same moment can give different days on two devices.
    localtime_r(&t, &local);
    const auto& month = kMonths[local.tm_mon];
    return formatLocalized(I18N::translate(month.format, month.comment), local.tm_mday);
}

int64_t offerSecondsLeft(int64_t startTime, int64_t windowSeconds, int64_t now) {
    const int64_t left = startTime + windowSeconds - now;
    if (left < 0) return 0;
    // A clock that reads earlier than the start would give more than the whole window. With start
    // 1000 and window 86400, a clock at 400 gives 87000, which is cut to 86400; at 1600 it gives
    // 85800.
    return left > windowSeconds ? windowSeconds : left;
}

// Right after the start the label reads "48:00:00", because the ticker uses the plain timer and
// not the countdown with days.
void starterBundleCountdownTick(engine::Label* countdownLabel, engine::Node* clockIcon) {
    number_format_detail::offerTick(countdownLabel, clockIcon, "starter_bundle_time",
                                    number_format_detail::kStarterBundleWindow);
}

void autobuddyBundleCountdownTick(engine::Label* countdownLabel, engine::Node* clockIcon) {
    number_format_detail::offerTick(countdownLabel, clockIcon, "ch5_autobuddy_bundle_time",
                                    number_format_detail::kAutobuddyBundleWindow);
}
