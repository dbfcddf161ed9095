/*
 * Sorts a wish for a topping into taken up or one kind of refusal, from its id and the day's
 * standing alone. A topping the scene asked for passes both refusing branches.
 */
#include "game/orders/ToppingChoice.h"

#include <algorithm>
#include <iterator>

namespace topping_choice_detail {
constexpr int32_t kPepperoni = 3;
// Toppings grown in the garden, and the topping bought in bulk for the day.
constexpr int32_t kGardenToppings[] = {14, 18, 19, 20, 25};
constexpr int32_t kBulkTopping = 26;
}  // namespace topping_choice_detail

namespace topping_choice {

Refusal refusal(int32_t toppingId, const Standing& standing) {
    namespace d = topping_choice_detail;
    if (!standing.available && !standing.asked) {
        const bool garden = std::find(std::begin(d::kGardenToppings), std::end(d::kGardenToppings), toppingId) !=
                            std::end(d::kGardenToppings);
        if (garden || toppingId == d::kBulkTopping) {
            // Garden topping 14 with 2 in stock is refused silently; with 0 it ran out.
            if (standing.stock > 0) return Refusal::Silent;
            return garden ? Refusal::GardenRanOut : Refusal::BulkRanOut;
        }
        if (toppingId == d::kPepperoni && standing.firstDay) return Refusal::PlayMore;
        return Refusal::Silent;
    }
    // Available and asked-for toppings both get here, so `asked` is tested again.
    if (standing.gardenStock && standing.stock <= 0 && !standing.asked) return Refusal::NotGrown;
    return Refusal::None;
}

}  // namespace topping_choice
