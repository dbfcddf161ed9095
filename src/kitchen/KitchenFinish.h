#pragma once
// The end of an order. A customer may order several pizzas and the player may box them in any order, so the
// kitchen tries every ordering of the ordered pizzas against the made ones, in hand-over order, and keeps the
// ordering with the best average score; then it books what the pizzas count for. KitchenLayer::finishZuzuz
// (KitchenFinish.cpp) runs completeOrder with the boxed pizzas; neither the search nor the booking needs the
// kitchen, so they live here as plain functions that tests call with any pizzas or rating they like.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/ZuzuzOrder.h"
#include "game/orders/RatingEntry.h"
#include "game/reviews/ZuzuzRecipe.h"

class KitchenDelegate;
class Zuzuz;

namespace kitchen_finish {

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

// What completing an order gives back to the kitchen.
struct Completion {
    // What the scene is told: the best assignment's entries, or one empty entry when nothing was made.
    std::vector<RatingEntry> entries;
    // The served pizzas' records with the customer's voice, when they are kept.
    std::vector<ZuzuzRecipe> records;
    // Nothing was handed over for an order that wanted something: nothing was rated or booked.
    bool nothingMade = false;
};

// Rates the handed-over pizzas (in hand-over order) against the ordered ones and books what they count for:
// the pizza counters and their achievements, the daily quests, recipes found for the first time (announced with
// "NEW_RECIPE_FOUND"), organic pizzas, chapter 3's good shrimp pizzas and chapter 5's paid fig pizzas
// ("CH5_FIG_CHECK"). `fresh` judges the slicing of ordered pizzas that asked for no particular cut. The records
// are kept when the delegate's visit asks for them, or always with `keepRecords`.
Completion completeOrder(const std::vector<ZuzuzOrder>& orders, const std::vector<Zuzuz*>& made, bool fresh,
                         KitchenDelegate& delegate, bool keepRecords);

}  // namespace kitchen_finish
