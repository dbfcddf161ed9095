#pragma once
// Matching the handed-over pizzas of an order to the ordered ones. A customer may order several pizzas and the
// player may box them in any order, so the kitchen tries every ordering of the ordered pizzas against the made
// ones, in hand-over order, and keeps the ordering with the best average score. KitchenLayer::finishZuzuz
// (KitchenFinish.cpp) runs it with the pizzas' own rating; the search itself needs no scene, so it lives here
// as plain functions that tests call with any rating they like.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/ZuzuzOrder.h"
#include "game/orders/RatingEntry.h"

namespace kitchen_finish {

// The customer's score of a rated pizza: 100 - penalty + the order's bonus, at most 100.
float scoreOf(const RatingEntry& entry);
// Stars for a score: 95 and up 5, 90 4, 80 3, 70 2, below 1.
int starGrade(float score);
// The sort key of an ordered pizza: a bit per topping id of each half (the second half shifted by 30), times
// its slice count (1 when 0), in 32 bits. Orderings that differ only between pizzas of equal key are one.
uint32_t orderingKey(const ZuzuzOrder& order);

// The best ordering found.
struct Assignment {
    // One entry per ordered pizza: the made pizzas' ratings in hand-over order, then one entry of penalty 100
    // and missing count 1 for each ordered pizza nobody made.
    std::vector<RatingEntry> entries;
    // Per entry: the ordered pizza it stands for.
    std::vector<ZuzuzOrder> matchedOrders;
    // Per entry: that ordered pizza has two halves.
    std::vector<bool> halfAndHalf;
    // Per rated made pizza (the first min(ordered, made)): the star grade of its score.
    std::vector<int> stars;
    // Sum of the scores over the number of ordered pizzas (0 without any).
    float average = 0;
};

// Rates one made pizza (its index in hand-over order) against one ordered pizza, pizza text included. The
// search fills in the order text, the order count and the bonus.
using RateFn = std::function<RatingEntry(const ZuzuzOrder& order, size_t madeIndex)>;

// Sorts `orders` by orderingKey (it stays sorted afterwards) and searches every distinct ordering from the
// sorted one on, in the order of the standard next-permutation step; ties keep the earlier ordering. Each pair
// of ordered and made pizza is rated once. `madeCount` pizzas were handed over; those beyond the ordered ones
// are not rated.
Assignment findBestAssignment(std::vector<ZuzuzOrder>& orders, size_t madeCount, const RateFn& rate);

}  // namespace kitchen_finish
