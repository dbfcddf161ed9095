/*
 * Turns a day's receipt into rows of caption and amount, and works out when each row appears. `of`
 * picks the account lines, splits the supplies into their breakdown, and sets the total and the
 * remark, flipping the sign of costs so that they read below zero. Captions are looked up by key
 * in one table, except those of toppings, which come from the order words. The timing does not
 * depend on the amounts: `revealTimes` takes just a line count and adds up the pauses that
 * `revealStep` reads from a table.
 */
#include "game/orders/OrderWords.h"
#include "night/NightReceiptSheet.h"

#include <algorithm>
#include <limits>

#include "core/I18nMarks.h"
#include "core/I18nUtils.h"
#include "engine/base/SaturatingAdd.h"

namespace night_receipt_sheet_detail {

// Topping ids with a breakdown line of their own; the dough is booked under id 30.
constexpr int32_t kLastToppingLineId = 29;
// Must stay above the last topping id, or the dough would be listed a second time among the
// toppings.
constexpr int32_t kDoughId = 30;

// `key` is matched by content against a line's key; `text` and `context` go to the translation
// together.
struct LineText {
    const char* key;
    const char* text;
    const char* context;
};
// A key that `of` uses but this table lacks gives a line with a blank caption, not an error.
const LineText kLineTexts[] = {
    {"revenue", "Revenue", "Line label the day’s total revenue (money received)"},
    {"tips", "Tips", "Line label the day’s total tips (money received as bonus)"},
    {"breakins", "Loss to theft", "Line label the day’s total money lost to the theif"},
    {"rent", "Rent", "Line label the day’s rent"},
    {"refunds", "Refunds", "Line label the day’s refunds"},
    {"supplies", "Supplies Used:", "Line label the supplies used during the day"},
    {"dough", "Dough", "Zuzuz dough"},
    {"total", "Total Profit:", "Line label for the day’s total profit (revenue minus expenses)"},
    {"infests", "Infestation fine", "Line label the day’s total money lost to the infestation fine"},
    {"invests", "Investments", "Line label the day's investments"},
    {"salary", "Employees", "Line label the day's hiring costs"},
    {"pizzeria_sold", "Pizzeria Sold", "Line label for the money player get from selling the pizzeria"},
};

// Marked for the translation template; translated with the comment "Tip" where shown.
const char* const kTips[] = {
    I18N::marked("The perfect topping amount for pizzas is 18!", "Tip").text,
    I18N::marked("Asking a customer, “What?” will lower their patience!", "Tip").text,
    I18N::marked("Make sure to spread out sauce and cheese evenly!", "Tip").text,
    I18N::marked("Unless the customer asks for no sauce, always add sauce to the pizza!", "Tip").text,
    I18N::marked("Make sure to spread out your toppings!", "Tip").text,
    I18N::marked("For half and half pizzas put the topping only on one side of the pizza!", "Tip").text,
    I18N::marked("Unless the customer asks for a specific slice amount, always cut a pizza into 6 slices!", "Tip").text,
    I18N::marked("Put a cooked pizza back into the oven to make it well done!", "Tip").text,
};
constexpr int32_t kTipCount = int32_t(sizeof(kTips) / sizeof(kTips[0]));

// Reveal pauses in quarter seconds, by the number of revealed lines: the first row serves up to five lines,
// the next ones six to twelve. Entry i is the pause before line i; the entry after the last line is the pause
// before the total's amount.
const std::vector<std::vector<float>> kRevealRows = {
    {0, 3, 3, 3, 1, 2},
    {0, 3, 1, 2, 3, 1, 2},
    {0, 1, 2, 1, 2, 3, 1, 2},
    {0, 1, 2, 0.5f, 0.5f, 2, 3, 1, 2},
    {0, 1, 0.5f, 0.5f, 2, 2, 3, 0.5f, 0.5f, 2},
    {0, 1, 2, 0.5f, 0.5f, 2, 3, 1, 1, 0.5f, 0.5f},
    {0, 1, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 2, 3, 1, 2},
    {0, 1, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 2, 3, 0.5f, 0.5f, 2},
};
constexpr int32_t kFirstOwnRow = 5;  // the first row serves every count up to this one
// The rows above count in this unit, so an entry of 3 is a pause of 0.75 s.
constexpr float kRevealStepUnit = 0.25f;
// Already in seconds, so it is returned without the unit; it covers what the rows have no entry
// for.
constexpr float kLateStep = 0.5f;

// An expense entry as the receipt shows it; the most negative entry cannot flip sign.
int32_t negated(int32_t amount) {
    return amount == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -amount;
}

NightReceiptSheet::Line line(const std::string& key, int32_t amount) {
    return NightReceiptSheet::Line{key, NightReceiptSheet::lineLabel(key), amount};
}

// The sale's remark wins over a tip on any day. The tips run through twice, so day 16 still has
// one and day 17 has none.
std::string remarkFor(bool sold, int32_t gameDay) {
    if (sold)
        return "* " + I18N::translate("You earned a lot, but was selling really the right thing to do?",
                                      "Description on night menu receipt when player chooses to sell the pizzeria to "
                                      "Zuvoruve");
    if (gameDay > 2 * kTipCount) return "";
    // Day 1 shows entry 1 and day 8 wraps to entry 0. Adding the count before the second remainder
    // keeps a day below zero in range: -3 gives 5.
    return "* " + I18N::translate(kTips[((gameDay % kTipCount) + kTipCount) % kTipCount], "Tip");
}

}  // namespace night_receipt_sheet_detail

// Revenue, tips, refunds and supplies are listed even at zero, so a sheet has at least four
// account lines. The order of the pushes is the order of the lines.
NightReceiptSheet NightReceiptSheet::of(const DayReceipt& receipt, bool sold, int32_t gameDay) {
    namespace d = night_receipt_sheet_detail;
    NightReceiptSheet sheet;
    std::vector<Line>& lines = sheet.accounts;
    // Other income has no line of its own; it is folded into revenue, and the sum stops at the
    // integer limit instead of wrapping.
    lines.push_back(d::line("revenue", engine::saturatingAdd(receipt.revenue, receipt.otherIncome)));
    lines.push_back(d::line("tips", receipt.tips));
    if (receipt.theftLoss > 0) lines.push_back(d::line("breakins", d::negated(receipt.theftLoss)));
    if (receipt.infestationFine > 0) lines.push_back(d::line("infests", d::negated(receipt.infestationFine)));
    // Investments and salaries are tested against zero rather than for being positive, so a
    // negative entry is listed too and shows above zero.
    if (receipt.investments != 0) lines.push_back(d::line("invests", d::negated(receipt.investments)));
    if (receipt.salaries != 0) lines.push_back(d::line("salary", d::negated(receipt.salaries)));
    if (sold) lines.push_back(d::line("pizzeria_sold", kPizzeriaSale));
    if (receipt.rent > 0) lines.push_back(d::line("rent", d::negated(receipt.rent)));
    lines.push_back(d::line("refunds", d::negated(receipt.refunds)));
    lines.push_back(d::line("supplies", d::negated(receipt.getSuppliesTotal())));

    const auto dough = receipt.supplyCosts.find(d::kDoughId);
    // Read apart from the loop below, so that the dough comes first and has its line even on a day
    // without a dough cost.
    sheet.breakdown.push_back(d::line("dough", dough == receipt.supplyCosts.end() ? 0 : d::negated(dough->second)));
    for (const auto& [id, cost] : receipt.supplyCosts) {
        if (id < 0 || id > d::kLastToppingLineId || cost <= 0) continue;
        sheet.breakdown.push_back(
            Line{"topping_" + std::to_string(id), OrderWords::toppingName(id, false, true, false), d::negated(cost)});
    }
    // The total comes from the receipt, not from adding up the lines, so the sale has to be added
    // here as well as listed above. A new line changes the total only if `getTotal` counts it.
    sheet.total = engine::saturatingAdd(receipt.getTotal(), sold ? kPizzeriaSale : 0);
    sheet.remark = d::remarkFor(sold, gameDay);
    return sheet;
}

std::string NightReceiptSheet::lineLabel(const std::string& key) {
    for (const auto& line : night_receipt_sheet_detail::kLineTexts)
        if (key == line.key) return I18N::translate(line.text, line.context);
    return std::string();
}

float NightReceiptSheet::revealStep(int32_t lineCount, int32_t index) {
    namespace d = night_receipt_sheet_detail;
    const int32_t rows = int32_t(d::kRevealRows.size());
    // Eight rows starting at five lines reach up to twelve; a longer reveal uses the same fixed
    // pause throughout.
    if (index < 0 || lineCount > d::kFirstOwnRow + rows - 1) return d::kLateStep;
    // Four lines or fewer are raised to row 0, and seven lines take row 2. There, index 5 holds 3,
    // a pause of 0.75 s.
    const std::vector<float>& row = d::kRevealRows[size_t(std::max(0, lineCount - d::kFirstOwnRow))];
    if (index >= int32_t(row.size())) return d::kLateStep;
    return d::kRevealStepUnit * row[size_t(index)];
}

// Each time is a running sum. Five lines show at 1.0, 1.75, 2.5, 3.25 and 3.5 s, the total's
// amount at 4.0 s and the remark at 4.5 s. With no lines, the amount shows at 1.0 s.
NightReceiptSheet::Reveal NightReceiptSheet::revealTimes(int32_t lineCount) {
    Reveal reveal;
    float t = kRevealStart;
    for (int32_t i = 0; i < lineCount; ++i) {
        t += revealStep(lineCount, i);
        reveal.lines.push_back(t);
    }
    reveal.totalAmount = t + revealStep(lineCount, lineCount);
    reveal.remark = reveal.totalAmount + kRemarkPause;
    return reveal;
}
