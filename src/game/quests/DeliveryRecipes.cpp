/*
 * Narrows the recipe catalogue to what the kitchen can make: each topping's state is gathered into
 * an OnHand, judged by kitchenCanUse, and the verdict handed to the catalogue as its availability
 * test.
 */
#include "game/quests/DeliveryRecipes.h"

#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/ToppingStock.h"
#include "game/toppings/PlayerToppings.h"

namespace delivery_recipes {

bool kitchenCanUse(const OnHand& topping) {
    // Stock matters only for a counted topping: with 0 in stock an uncounted one still passes.
    return topping.available && topping.owned && (!topping.counted || topping.stock > 0);
}

OnHand onHand(const GameManager& game, PlayerProfile& profile, int32_t toppingId) {
    const PlayerToppings toppings(game, profile);
    OnHand topping;
    topping.available = toppings.isAvailable(toppingId);
    topping.owned = toppings.isOwned(toppingId);
    topping.counted = game.getToppingById(toppingId).gardenStock;
    topping.stock = ToppingStock::amount(profile, toppingId);
    return topping;
}

std::vector<Recipe> deliverable(const std::vector<ToppingInfo>& toppings, const RecipeCatalogue::IsAvailable& canUse) {
    return RecipeCatalogue(toppings, canUse).available();
}

std::vector<Recipe> deliverableToday(const GameManager& game, PlayerProfile& profile) {
    // The references captured here are used only during this call; the result holds recipes, not
    // the test.
    return deliverable(game.getToppingList(),
                       [&game, &profile](int32_t id) { return kitchenCanUse(onHand(game, profile, id)); });
}

}  // namespace delivery_recipes
