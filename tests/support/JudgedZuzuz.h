#pragma once
// What the money tests judge: a small score table whose tips and refunds can be worked out by hand, and the
// kitchen's results for one ordered pizza (made with a penalty and bonus, or missing) and a line the customer
// may complain about.
#include <string>

#include "game/orders/RatingEntry.h"

namespace test_support {

// Bands: "Average" from 50, "OK" from 60, "Good" from 75, "Great" from 95, "Perfect" at 100. Scores without a
// row (55, 99 ...) pay no tip and refund nothing.
inline constexpr const char* kHandScoreTable =
    "score#penalty_percent#tip_base_percent#tip_random_percent#band\n"
    "10#100#0#0#Bad\n"
    "40#50#0#0#Bad\n"
    "50#20#0#0#Average\n"
    "60#0#2#0#OK\n"
    "75#0#10#0#Good\n"
    "95#0#20#4#Great\n"
    "100#0#30#0#Perfect\n";

// A cheese pizza's order code.
inline constexpr const char* kCheeseCode = "[tms, ch]";

// A made pizza with this penalty and bonus, ordered as `code`.
inline RatingEntry madeZuzuz(float penalty, int bonus = 0, const std::string& code = kCheeseCode) {
    RatingEntry result;
    result.penalty = penalty;
    result.bonus = bonus;
    result.orderCount = 1;
    result.orderCodes = code;
    result.zuzuzCodes = code;
    return result;
}

// An ordered pizza the kitchen never made.
inline RatingEntry missingZuzuz(const std::string& code = kCheeseCode) {
    RatingEntry result;
    result.penalty = 100;
    result.missing = 1;
    result.orderCount = 1;
    result.orderCodes = code;
    return result;
}

// A penalty line about `aspect` (of a topping) that the customer may voice.
inline RatingLine commentLine(int aspect, float value, int toppingId = 3) {
    RatingLine line;
    line.kind = RatingLine::kPenalty;
    line.aspect = aspect;
    line.value = value;
    line.toppingId = toppingId;
    return line;
}

}  // namespace test_support
