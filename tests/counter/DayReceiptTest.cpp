// The day's accounts: the profit and the supplies total over a table of days, including sums that leave the
// 32-bit range, and value copies.
#include <gtest/gtest.h>

#include <limits>

#include "core/DayReceipt.h"

namespace {

// Checks the receipt's two sums over a table whose rows each build a fresh record, and then that
// copies keep their own supplies map. The total is income less expenses, supplies included, and
// both sums stop at the 32-bit limits instead of wrapping round.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The total is 1000 + 200 - (150 + 50) - 100 - 500 = 400, with supplies of 200.
DayReceipt ordinaryDay() {
    DayReceipt receipt;
    receipt.revenue = 1000;
    receipt.tips = 200;
    receipt.supplyCosts = {{0, 150}, {30, 50}};
    receipt.refunds = 100;
    receipt.rent = 500;
    return receipt;
}

TEST(DayReceiptTest, TotalsOverATableOfDays) {
    const struct {
        const char* name;
        DayReceipt (*make)();
        int32_t total;
        int32_t supplies;
    } cases[] = {
        {"empty record", [] { return DayReceipt(); }, 0, 0},
        {"ordinary day", ordinaryDay, 400, 200},
        {"served customers are not money",
         [] {
             DayReceipt r = ordinaryDay();
             // So large that counting customers as money would be certain to change the total.
             r.customersServed = kMax;
             r.breakinDay = r.infestationDay = true;
             return r;
         },
         400, 200},
        {"every expense counts once",
         [] {
             // Each expense fills its own decimal digit, 1 + 20 + 300 + 4000 + 50000 = 54321, so
             // one left out or counted twice shows in the result.
             DayReceipt r;
             r.otherIncome = 10000;
             r.theftLoss = 1;
             r.infestationFine = 20;
             r.investments = 300;
             r.salaries = 4000;
             r.refunds = 50000;
             return r;
         },
         10000 - 54321, 0},
        {"a loss is not clamped",
         [] {
             DayReceipt r;
             r.infestationFine = 3000;
             r.supplyCosts = {{5, 12}};
             return r;
         },
         -3012, 12},
        {"income past the 32-bit range saturates",
         [] {
             DayReceipt r;
             r.revenue = kMax;
             r.otherIncome = kMax;
             r.tips = 5;
             return r;
         },
         kMax, 0},
        {"expenses past the 32-bit range saturate",
         [] {
             // The supplies alone pass the limit and stop at kMax; the total falls below the range
             // and stops at kMin.
             DayReceipt r;
             r.supplyCosts = {{1, kMax}, {2, kMax}};
             r.rent = 10;
             return r;
         },
         kMin, kMax},
        {"huge terms that cancel stay exact",
         [] {
             // 2 * kMax - 2 * kMax - 7 = -7. This needs a wider running sum limited once at the
             // end; limiting the income first would give kMin.
             DayReceipt r;
             r.revenue = kMax;
             r.tips = kMax;
             r.refunds = kMax;
             r.supplyCosts = {{3, kMax}};
             r.rent = 7;
             return r;
         },
         -7, kMax},
    };
    for (const auto& c : cases) {
        const DayReceipt receipt = c.make();
        EXPECT_EQ(receipt.getTotal(), c.total) << c.name;
        EXPECT_EQ(receipt.getSuppliesTotal(), c.supplies) << c.name;
    }
}

TEST(DayReceiptTest, CopiesAreIndependentValues) {
    DayReceipt original = ordinaryDay();
    DayReceipt copy = original;
    copy.supplyCosts[7] = 99;
    copy.revenue = 1;
    EXPECT_EQ(original.supplyCosts.size(), 2u);
    EXPECT_EQ(original.getTotal(), 400);

    DayReceipt assigned;
    assigned.supplyCosts = {{12, 1}, {13, 2}, {14, 3}};
    assigned = original;  // replaces the map rather than merging into it
    EXPECT_EQ(assigned.supplyCosts, original.supplyCosts);

    // Self-assignment must keep the map, which clearing the target before copying would lose.
    DayReceipt& self = original;
    original = self;
    EXPECT_EQ(original.supplyCosts, (std::map<int32_t, int32_t>{{0, 150}, {30, 50}}));
    EXPECT_EQ(original.getTotal(), 400);
}

}  // namespace
