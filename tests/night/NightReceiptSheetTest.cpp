// The day's receipt as lines, without a scene: the lines and amounts a day's accounts give, the breakdown by
// topping, the total with a sold pizzeria's sale, the remark by day, and the reveal's pauses and times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/orders/OrderWords.h"
#include "night/NightReceiptSheet.h"
#include "night/NightTestSupport.h"

namespace {

using Sheet = NightReceiptSheet;

// Keys and amounts are taken out as plain lists so that one comparison checks content, order and
// number of lines together, and a failure prints the whole list.
std::vector<std::string> keysOf(const std::vector<Sheet::Line>& lines) {
    std::vector<std::string> keys;
    for (const Sheet::Line& line : lines) keys.push_back(line.key);
    return keys;
}

std::vector<int32_t> amountsOf(const std::vector<Sheet::Line>& lines) {
    std::vector<int32_t> amounts;
    for (const Sheet::Line& line : lines) amounts.push_back(line.amount);
    return amounts;
}

class ReceiptSheet : public night_test::NightRulesTest {};

// The total is held apart from the account lines and is not their sum: with a theft loss of -30
// the lines give 1220 but the total is 1250, because that entry counts without a line.
TEST_F(ReceiptSheet, ADaysAccountsGiveTheirLinesInOrderWithExpensesBelowZero) {
    DayReceipt busy = night_test::busyDay();
    // Here the rent is simply a field of the receipt, so no chapter progress has to be set up. It
    // takes the busy day's total from 350 to 280.
    busy.rent = 70;
    DayReceipt odd;  // entries that show only under their sign
    odd.revenue = 700;
    odd.theftLoss = -30;
    odd.investments = -500;
    odd.salaries = -20;
    const struct {
        const char* name;
        DayReceipt receipt;
        bool sold;
        std::vector<std::string> keys;
        std::vector<int32_t> amounts;
        int32_t total;
    } cases[] = {
        {"an empty day", DayReceipt(), false, {"revenue", "tips", "refunds", "supplies"}, {0, 0, 0, 0}, 0},
        {"a busy day",
         busy,
         false,
         {"revenue", "tips", "breakins", "infests", "invests", "salary", "rent", "refunds", "supplies"},
         {1250, 300, -200, -100, -400, -150, -70, -50, -200},
         1250 + 300 - 200 - 100 - 400 - 150 - 70 - 50 - 200},
        {"negative investments and salaries",
         odd,
         false,
         {"revenue", "tips", "invests", "salary", "refunds", "supplies"},
         {700, 0, 500, 20, 0, 0},
         700 + 500 + 20 + 30},
        {"a sold pizzeria",
         DayReceipt(),
         true,
         {"revenue", "tips", "pizzeria_sold", "refunds", "supplies"},
         {0, 0, Sheet::kPizzeriaSale, 0, 0},
         Sheet::kPizzeriaSale},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Sheet sheet = Sheet::of(c.receipt, c.sold, 40);
        EXPECT_EQ(keysOf(sheet.accounts), c.keys);
        EXPECT_EQ(amountsOf(sheet.accounts), c.amounts);
        EXPECT_EQ(sheet.total, c.total);
        for (const Sheet::Line& line : sheet.accounts) EXPECT_EQ(line.label, Sheet::lineLabel(line.key)) << line.key;
    }
    EXPECT_EQ(Sheet::lineLabel("supplies"), "Supplies Used:");
    // An unknown key gives an empty label and not an error, so a mistyped key would show up only
    // as a line without text.
    EXPECT_EQ(Sheet::lineLabel("nothing"), "");
}

// The dough leads whatever its id, and the toppings follow by rising id although the costs are
// given out of order. The breakdown adds up to -215, and the supplies line to -255, because id 31
// costs 40 and has no line.
TEST_F(ReceiptSheet, TheBreakdownHoldsTheDoughThenToppingsWithACostById) {
    DayReceipt receipt;
    receipt.supplyCosts = {{29, 10}, {3, 120}, {0, 5}, {30, 80}, {31, 40}, {7, 0}};
    const Sheet sheet = Sheet::of(receipt, false, 40);
    EXPECT_EQ(keysOf(sheet.breakdown), (std::vector<std::string>{"dough", "topping_0", "topping_3", "topping_29"}));
    EXPECT_EQ(amountsOf(sheet.breakdown), (std::vector<int32_t>{-80, -5, -120, -10}));
    EXPECT_EQ(sheet.breakdown[2].label, OrderWords::toppingName(3, false, true, false));
    // Relies on the supplies being the last of the account lines.
    EXPECT_EQ(sheet.accounts.back().amount, -255) << "every entry counts in the supplies line";

    const Sheet empty = Sheet::of(DayReceipt(), false, 40);
    // The dough's line stays even when nothing was used, so the breakdown is not empty and front()
    // is valid.
    EXPECT_EQ(keysOf(empty.breakdown), std::vector<std::string>{"dough"});
    EXPECT_EQ(empty.breakdown.front().amount, 0);
}

TEST_F(ReceiptSheet, ATipOnTheFirstSixteenDaysAndTheSaleRemarkOnEveryDay) {
    const struct {
        int32_t day;
        bool sold;
        const char* remark;
    } cases[] = {
        {16, false, "* The perfect topping amount for pizzas is 18!"},  // 16 % 8 = 0
        {3, false, "* Unless the customer asks for no sauce, always add sauce to the pizza!"},
        {17, false, ""},
        {40, true, "* You earned a lot, but was selling really the right thing to do?"},
    };
    // No remark is an empty string here, while the scene then has no remark label at all.
    for (const auto& c : cases) EXPECT_EQ(Sheet::of(DayReceipt(), c.sold, c.day).remark, c.remark) << c.day;
}

// Checks single steps on both sides of the places where the rule changes: five and six lines,
// twelve and thirteen, and the index just past a row's end, which has to give a usable pause of
// half a second.
TEST(ReceiptRevealTimes, StepsOfTheTableEdges) {
    struct Case {
        int32_t nodes, index;
        float seconds;
    };
    const Case cases[] = {
        {3, 1, 0.75f},  {5, 5, 0.5f},     {5, 6, 0.5f},   // up to five: one row; past its end half a second
        {6, 0, 0.0f},   {6, 6, 0.5f},     {6, 7, 0.5f},   //
        {8, 3, 0.125f}, {10, 10, 0.125f},                 //
        {12, 12, 0.5f}, {12, 13, 0.5f},   {13, 0, 0.5f},  // beyond twelve lines every step is half a second
        {13, 1, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Sheet::revealStep(c.nodes, c.index), c.seconds) << c.nodes << " " << c.index;
}

// For six lines the steps are 0, 0.75, 0.25, 0.5, 0.75 and 0.25, added up from 1 s to reach 3.5 s.
// The half second at index 6 then leads to the total's amount at 4 s, and another half second to
// the remark.
TEST(ReceiptRevealTimes, TheTimesAddTheStepsFromOneSecondAndTheRemarkFollowsTheTotalByHalfASecond) {
    const Sheet::Reveal six = Sheet::revealTimes(6);
    // Exact comparison of floats works here because these steps are multiples of a quarter, which
    // a float holds without rounding.
    EXPECT_EQ(six.lines, (std::vector<float>{1.0f, 1.75f, 2.0f, 2.5f, 3.25f, 3.5f}));
    EXPECT_FLOAT_EQ(six.totalAmount, 4.0f);
    EXPECT_FLOAT_EQ(six.remark, 4.5f);
    // With no lines there is no first one to place at 1 s, so the list has to stay empty.
    const Sheet::Reveal none = Sheet::revealTimes(0);
    EXPECT_TRUE(none.lines.empty());
}

}  // namespace
