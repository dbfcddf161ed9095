#pragma once
// The end of an order: the handed-over pizzas are matched to the ordered ones (game/orders/OrderAssignment.h)
// and the kitchen books what they count for (game/orders/PizzaTallies.h). KitchenLayer::finishZuzuz
// (KitchenFinish.cpp) runs completeOrder with the boxed pizzas; it needs no kitchen on screen, so tests call it
// with any pizzas they like.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/ZuzuzOrder.h"
#include "game/orders/OrderAssignment.h"
#include "game/orders/RatingEntry.h"
#include "game/reviews/ZuzuzRecipe.h"

class KitchenDelegate;
class Zuzuz;

namespace kitchen_finish {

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
