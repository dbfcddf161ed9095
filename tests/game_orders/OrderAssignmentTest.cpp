// The search that matches an order's handed-over pizzas to its ordered pizzas, with a made-up rating: each
// made pizza is a list of penalties, one per ordered topping list it might be rated against.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/orders/OrderAssignment.h"

namespace finish_search_test {

using order_assignment::Assignment;

// Topping ids spelled as numbers in the entries' order text.
Assignment findBestAssignment(std::vector<ZuzuzOrder>& orders, size_t madeCount, const order_assignment::RateFn& rate) {
    return order_assignment::findBestAssignment(orders, madeCount, rate, [](int32_t id) { return std::to_string(id); });
}

ZuzuzOrder orderOf(std::vector<int32_t> toppings, int32_t bonus = 0) {
    ZuzuzOrder order;
    order.firstHalf = std::move(toppings);
    order.percent = bonus;
    return order;
}

// Made pizza i rated against an order takes the penalty listed for the order's first topping.
struct FakeRating {
    std::vector<std::map<int32_t, float>> penalties;
    int calls = 0;
    order_assignment::RateFn fn() {
        return [this](const ZuzuzOrder& order, size_t made) {
            ++calls;
            RatingEntry entry;
            entry.penalty = penalties.at(made).at(order.firstHalf.front());
            entry.zuzuzCodes = "made" + std::to_string(made);
            return entry;
        };
    }
};

TEST(FinishSearch, StarGradesFollowTheScoreBands) {
    struct Case {
        float penalty;
        int bonus;
        int stars;
    };
    // Score 95 gives five stars, 94.9 four, 69.9 one; a bonus lifts the score but never past 100.
    for (const Case& c : {Case{5.0f, 0, 5}, Case{5.1f, 0, 4}, Case{30.1f, 0, 1}, Case{12.0f, 0, 3}, Case{25.0f, 0, 2},
                          Case{10.0f, 6, 5}, Case{0.0f, 20, 5}}) {
        SCOPED_TRACE(testing::Message() << "penalty " << c.penalty << " bonus " << c.bonus);
        std::vector<ZuzuzOrder> orders{orderOf({3}, c.bonus)};
        FakeRating rating{{{{3, c.penalty}}}};
        const Assignment best = findBestAssignment(orders, 1, rating.fn());
        ASSERT_EQ(best.stars.size(), 1u);
        EXPECT_EQ(best.stars[0], c.stars);
        EXPECT_FLOAT_EQ(best.average, std::min(100.0f - c.penalty + float(c.bonus), 100.0f));
        EXPECT_EQ(best.entries[0].bonus, c.bonus);
        EXPECT_EQ(best.entries[0].orderCount, 1);
    }
}

TEST(FinishSearch, PizzasHandedOverInTheWrongOrderAreMatchedTheBestWay) {
    // Ordered: pepperoni (3) and mushroom (5). The player boxed the mushroom pizza first.
    std::vector<ZuzuzOrder> orders{orderOf({3}), orderOf({5})};
    FakeRating rating{{{{3, 80.0f}, {5, 2.0f}}, {{3, 4.0f}, {5, 90.0f}}}};
    const Assignment best = findBestAssignment(orders, 2, rating.fn());
    ASSERT_EQ(best.entries.size(), 2u);
    // Entries stay in hand-over order: made pizza 0 against the mushroom order, made 1 against pepperoni.
    EXPECT_EQ(best.entries[0].zuzuzCodes, "made0");
    EXPECT_FLOAT_EQ(best.entries[0].penalty, 2.0f);
    EXPECT_FLOAT_EQ(best.entries[1].penalty, 4.0f);
    EXPECT_EQ(best.matchedOrders[0].firstHalf, std::vector<int32_t>{5});
    EXPECT_FLOAT_EQ(best.average, 97.0f);
    EXPECT_EQ(best.stars, (std::vector<int>{5, 5}));
    // Each pairing is rated once, however many orderings use it.
    EXPECT_EQ(rating.calls, 4);
}

TEST(FinishSearch, MissingPizzasCountAsZeroAndTheAverageDividesByTheOrder) {
    std::vector<ZuzuzOrder> orders{orderOf({3}), orderOf({5}), orderOf({6})};
    FakeRating rating{{{{3, 0.0f}, {5, 50.0f}, {6, 50.0f}}, {{3, 50.0f}, {5, 10.0f}, {6, 50.0f}}}};
    const Assignment best = findBestAssignment(orders, 2, rating.fn());
    ASSERT_EQ(best.entries.size(), 3u);
    EXPECT_FLOAT_EQ(best.entries[0].penalty, 0.0f);
    EXPECT_FLOAT_EQ(best.entries[1].penalty, 10.0f);
    EXPECT_FLOAT_EQ(best.entries[2].penalty, 100.0f);
    EXPECT_EQ(best.entries[2].missing, 1);
    EXPECT_EQ(best.entries[2].orderCount, 3);
    EXPECT_FLOAT_EQ(best.average, 190.0f / 3.0f);
    EXPECT_EQ(best.stars.size(), 2u);
    EXPECT_EQ(best.halfAndHalf, (std::vector<bool>{false, false, false}));
}

TEST(FinishSearch, EqualAveragesKeepTheSortedOrdering) {
    // Both orderings average 75; the sorted one (pepperoni's key is lower) comes first and stays.
    std::vector<ZuzuzOrder> orders{orderOf({5}), orderOf({3})};
    FakeRating rating{{{{3, 20.0f}, {5, 30.0f}}, {{3, 20.0f}, {5, 30.0f}}}};
    const Assignment best = findBestAssignment(orders, 2, rating.fn());
    EXPECT_EQ(best.matchedOrders[0].firstHalf, std::vector<int32_t>{3});
    EXPECT_EQ(best.matchedOrders[1].firstHalf, std::vector<int32_t>{5});
    // The list itself is left sorted.
    EXPECT_EQ(orders[0].firstHalf, std::vector<int32_t>{3});
}

TEST(FinishSearch, ExtraMadePizzasAreNotRated) {
    std::vector<ZuzuzOrder> orders{orderOf({3})};
    FakeRating rating{{{{3, 0.0f}}, {{3, 0.0f}}, {{3, 0.0f}}}};
    const Assignment best = findBestAssignment(orders, 3, rating.fn());
    EXPECT_EQ(best.entries.size(), 1u);
    EXPECT_EQ(best.stars.size(), 1u);
    EXPECT_EQ(rating.calls, 1);
}

TEST(FinishSearch, OrderingKeyCountsHalvesAndSlices) {
    ZuzuzOrder whole = orderOf({0, 2, 3});
    EXPECT_EQ(order_assignment::orderingKey(whole), (1u + 4u + 8u) * 6u);
    ZuzuzOrder halves = orderOf({3});
    halves.secondHalf = {5};
    halves.slices = 0;
    EXPECT_EQ(order_assignment::orderingKey(halves), (1u << 3) + (1u << ((5 + 30) % 32)));
    ZuzuzOrder high = orderOf({31});
    high.slices = 8;
    EXPECT_EQ(order_assignment::orderingKey(high), (1u << 31) * 8u);  // the bits past 32 are dropped
}

}  // namespace finish_search_test
