#pragma once
// Whether the player may take up a topping from its container, and what the kitchen says when not. A topping
// the scene asked for is always at hand. Another that is not available today is refused: a garden or bulk
// topping only says it ran out when its stock is empty (with stock left it is missing for another reason, and
// nothing is said), the first day's locked pepperoni says to play more, the rest is refused silently. An
// available garden topping with nothing grown is refused too.
#include <cstdint>

namespace topping_choice {

enum class Refusal {
    None,          // taken up
    Silent,        // refused, nothing said
    GardenRanOut,  // "grow and harvest", while the container shows its contents
    BulkRanOut,    // the bulk topping's own line, while the container shows its contents
    NotGrown,      // "grow and harvest", whenever it has a container
    PlayMore,      // the locked pepperoni of the first day
};

// What the day says of the topping.
struct Standing {
    bool available = false;    // available today (PlayerToppings)
    bool asked = false;        // in the set the scene made the kitchen with
    bool gardenStock = false;  // its stock is what the garden yields
    int32_t stock = 0;         // units in stock
    bool firstDay = false;
};

Refusal refusal(int32_t toppingId, const Standing& standing);

}  // namespace topping_choice
