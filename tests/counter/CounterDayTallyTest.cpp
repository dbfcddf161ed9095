// What the counter's day counts, without a scene: the one refusal and the pause it buys once, the recipe book's
// pizzas whatever their slicing, the day's best pizzas, and the order's visit number and ready-made results.
#include <gtest/gtest.h>

#include "counter/CounterDayTally.h"
#include "counter/CounterOrder.h"

namespace {

// Checks the day's bookkeeping on plain objects in memory, with no scene to run. The refusal
// depends on call order: refuse() spends the right to refuse and raises a flag, and
// takeArrivalDelay() turns that flag into a pause and clears it in the same call. Made pizzas and
// ratings are put straight into the tally's public fields, and the order test fills in its visit
// the same way.
TEST(CounterDayTallyTest, ARefusalIsTheDaysOnlyOneAndKeepsTheNextCustomerAwayOnce) {
    CounterDayTally tally;
    EXPECT_TRUE(tally.canRefuse());
    EXPECT_FLOAT_EQ(tally.takeArrivalDelay(), 0.0f) << "no refusal, no pause";
    tally.refuse();
    EXPECT_FALSE(tally.canRefuse());
    EXPECT_TRUE(tally.refusedLastOrder());
    EXPECT_FLOAT_EQ(tally.takeArrivalDelay(), 2.0f) << "the next customer comes two seconds later";
    EXPECT_FALSE(tally.refusedLastOrder());
    EXPECT_FLOAT_EQ(tally.takeArrivalDelay(), 0.0f) << "once";
}

TEST(CounterDayTallyTest, TheRecipeBookCountsEachPizzaWhateverItsSlicing) {
    const ZuzuzOrder::ToppingCodeOf codeOf = [](int32_t id) { return "t" + std::to_string(id); };
    ZuzuzOrder cheese({0, 2}, {}, 6, false, false, "", false, false, 0);
    ZuzuzOrder cheeseInEight({0, 2}, {}, 8, false, false, "", false, false, 0);
    ZuzuzOrder pepperoni({0, 2, 3}, {}, 6, false, false, "", false, false, 0);
    ASSERT_NE(cheese.toCodeString(codeOf), cheeseInEight.toCodeString(codeOf)) << "the code text carries the slicing";
    CounterDayTally tally;
    // Two cheese pizzas are booked beforehand, so the count must add to an existing entry. The
    // six-slice and the eight-slice cheese both go there, 2 + 1 + 1 = 4, under the code already
    // booked, while the pepperoni gets a new entry behind it.
    tally.madePizzas = {{cheese.toCodeString(codeOf), 2}};
    tally.countMadePizzas({cheese, cheeseInEight, pepperoni}, codeOf);
    ASSERT_EQ(tally.madePizzas.size(), 2u);
    EXPECT_EQ(tally.madePizzas[0], (MadePizzaEntry{cheese.toCodeString(codeOf), 4}));
    EXPECT_EQ(tally.madePizzas[1], (MadePizzaEntry{pepperoni.toCodeString(codeOf), 1}));
}

TEST(CounterDayTallyTest, BestDayPizzasCountRatingsOf90OrMore) {
    // The limit is inclusive: 95 and 90 count, and 89.9 is not rounded up to 90.
    EXPECT_EQ(CounterDayTally::countBestDayPizzas({95.0f, 90.0f, 89.9f}), 2);
    EXPECT_EQ(CounterDayTally::countBestDayPizzas({}), 0);
    CounterDayTally tally;
    tally.ratings = {100.0f, 12.0f};
    EXPECT_EQ(tally.bestDayPizzas(), 1);
}

TEST(CounterOrderTest, AVisitsNumberAndItsReadyMadeResults) {
    CounterOrder order;
    order.visit.orderId = 100012;
    EXPECT_EQ(order.visitNumber(), 12) << "a defined visit's order id is its number + 100000";
    // An id below the 100000 offset gives -1, where a bare subtraction would give -99988.
    order.visit.orderId = 12;
    EXPECT_EQ(order.visitNumber(), -1);
    order.visit.auxText = "DuVire";
    order.visit.tags = {"duvire"};
    EXPECT_EQ(order.visitId(), "DuVire");
    EXPECT_TRUE(order.isDelivery());
    order.visit.orders.resize(3);
    const std::vector<RatingEntry> results = order.readyMadeResults();
    ASSERT_EQ(results.size(), 3u);
    for (const RatingEntry& result : results) {
        EXPECT_EQ(result.orderCount, 3);
        EXPECT_EQ(result.missing, 0);
        EXPECT_EQ(result.penalty, 0);
        EXPECT_EQ(result.extraTip, 1) << "a ready-made pizza brings a tip point";
    }
}

}  // namespace
