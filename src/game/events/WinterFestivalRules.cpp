/*
 * Sells a fixed series of gifts one after another against a candy balance, and turns month/day
 * texts into the festival's local start and end. The profile's claimed count is the table row
 * where the search for the next gift begins, so the table's order is part of the saved state.
 * buyNext picks the row, prices it by size class, takes the candies, unlocks the item and stores
 * the new count. The date half shares no state with this: span gets its year from the time it is
 * given.
 */
#include "game/events/WinterFestivalRules.h"

#include <cstdlib>
#include <ctime>

#include "core/PlayerProfile.h"

namespace winter_festival {

namespace {

constexpr const char* kClaimedKey = "winter_2022_gifts_claimed";
constexpr int64_t kDaySeconds = 86400;

struct MonthDay {
    int month = 0;
    int day = 0;
    bool valid = false;
};

// strtol stops at the first character that is no digit, so "12/24" yields 12 from the front and 24
// from behind the slash. Text with no slash, a leading slash or more than 16 characters comes back
// with valid still false.
MonthDay parseMonthDay(const std::string& text) {
    MonthDay md;
    const size_t slash = text.find('/');
    if (slash == std::string::npos || slash == 0 || text.size() > 16) return md;
    char* end = nullptr;
    md.month = int(std::strtol(text.c_str(), &end, 10));
    md.day = int(std::strtol(text.c_str() + slash + 1, &end, 10));
    md.valid = md.month >= 1 && md.month <= 12 && md.day >= 1 && md.day <= 31;
    return md;
}

int64_t localMidnight(int year, const MonthDay& md) {
    std::tm when{};
    when.tm_year = year - 1900;
    when.tm_mon = md.month - 1;
    when.tm_mday = md.day;
    // A negative flag lets mktime work out whether daylight saving applies on that date; a fixed 0
    // or 1 could move the result off midnight.
    when.tm_isdst = -1;
    return int64_t(std::mktime(&when));
}

}  // namespace

const std::array<Gift, kGiftCount>& gifts() {
    // Moving a row changes which gift a saved count points to. All kGiftCount rows must be filled,
    // because a missing one would hold a null code from which nextGift would build a std::string.
    static const std::array<Gift, kGiftCount> table = {{
        {"w39", 0.105f, 0.195f, 1},
        {"f28", 0.215f, 0.195f, 1},
        {"i387", 0.325f, 0.195f, 1},
        {"i389", 0.158f, 0.432f, 1},
        {"i394", 0.268f, 0.432f, 1},
        {"i395", 0.215f, 0.662f, 1},
        {"i388", 0.455f, 0.59f, 2},
        {"i390", 0.582f, 0.59f, 2},
        {"i386", 0.81f, 0.29f, 3},
    }};
    return table;
}

int32_t priceOfClass(int sizeClass) {
    switch (sizeClass) {
    case 1: return 30;
    case 2: return 120;
    case 3: return 300;
    default: return 0;
    }
}

int32_t nextPrice(int32_t claimed) {
    if (claimed < 0 || claimed >= kGiftCount) return 0;
    return priceOfClass(gifts()[size_t(claimed)].sizeClass);
}

int nextGift(int32_t claimed, const std::set<std::string>& present) {
    for (int i = claimed < 0 ? 0 : int(claimed); i < kGiftCount; ++i)
        if (present.count(gifts()[size_t(i)].code)) return i;
    return -1;
}

Code parseCode(const std::string& code) {
    Code parsed;
    if (code.size() < 2) return parsed;
    parsed.kind = code[0];
    parsed.id = std::atoi(code.c_str() + 1);
    return parsed;
}

std::string codeFor(const std::string& category, int id) {
    const char* letter = category == "1_SHOP_WALL" ? "w" : category == "2_SHOP_FLOOR" ? "f" : "i";
    return letter + std::to_string(id);
}

Outcome buyNext(const std::set<std::string>& present, const std::function<void(const Code&)>& unlock) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    Outcome outcome;
    const int gift = nextGift(profile->getWinter2022GiftsClaimed(), present);
    if (gift < 0) return outcome;
    const int32_t price = priceOfClass(gifts()[size_t(gift)].sizeClass);
    const int32_t balance = profile->getWinter2022Candies();
    if (balance < price) {
        outcome.result = Purchase::NotEnoughMints;
        return outcome;
    }
    profile->setWinter2022Candies(balance - price);
    if (unlock) unlock(parseCode(gifts()[size_t(gift)].code));
    // Storing the row plus one also puts skipped gifts behind the player: with two claimed and row
    // 2 not present, row 3 is opened and the count becomes 4.
    profile->setInt(kClaimedKey, gift + 1, false);
    profile->save();
    outcome.result = Purchase::Bought;
    outcome.gift = gift;
    return outcome;
}

Span span(const std::string& startDate, const std::string& endDate, int64_t now) {
    Span result;
    const MonthDay from = parseMonthDay(startDate);
    const MonthDay to = parseMonthDay(endDate);
    const std::time_t nowTime = std::time_t(now);
    std::tm today{};
    localtime_r(&nowTime, &today);
    const int year = today.tm_year + 1900;
    // In January a festival that runs over the year's end began last year; one that does not wrap began
    // (or begins) this year.
    const bool wraps =
        from.valid && to.valid && (from.month > to.month || (from.month == to.month && from.day > to.day));
    if (today.tm_mon == 0 && wraps) {
        result.start = from.valid ? localMidnight(year - 1, from) : 0;
        result.end = to.valid ? localMidnight(year, to) : 0;
    } else {
        result.start = from.valid ? localMidnight(year, from) : 0;
        if (to.valid) {
            result.end = localMidnight(year, to);
            // Seen in December, an end of 1/6 has already passed this year, so it moves to 6
            // January of the next.
            if (result.end <= now) result.end = localMidnight(year + 1, to);
        }
    }
    result.lastDay = result.end - 1;
    // From 1 December to an end at midnight on 6 January, the span less one second divides to 35,
    // and adding one gives the 36 days.
    result.days = int((result.lastDay - result.start) / kDaySeconds + 1);
    return result;
}

bool canClaimGift(const PlayerProfile& profile) {
    // Once all nine gifts are open there is nothing left to claim, whatever the balance (the price reads 0 then).
    const int32_t claimed = profile.getWinter2022GiftsClaimed();
    if (claimed >= kGiftCount) return false;
    return profile.getWinter2022Candies() >= nextPrice(claimed);
}

}  // namespace winter_festival
