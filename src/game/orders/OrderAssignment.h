#pragma once
// Which made pizza answers which ordered one. A customer may order several pizzas and the player may box them in
// any order, so every ordering of the ordered pizzas is tried against the made ones, in hand-over order, and the
// ordering with the best average score is kept. The rating of one pair comes from the caller, so the search needs
// no pizza on screen and no table.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/ZuzuzOrder.h"
#include "game/orders/RatingEntry.h"

namespace order_assignment {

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
// are not rated. `codeOf` spells the ordered pizzas' toppings in the entries' order text.
Assignment findBestAssignment(std::vector<ZuzuzOrder>& orders, size_t madeCount, const RateFn& rate,
                              const ZuzuzOrder::ToppingCodeOf& codeOf);

}  // namespace order_assignment
