#pragma once
// What a delivery order may ask for: only pizzas the kitchen can make today. Every topping of the recipe must be
// one the kitchen sets out a container for and can use now, and a counted topping (a garden crop, a bought
// sauce, an event topping) must have stock left; the kitchen refuses the rest ("Grow and harvest..."), so an
// order for them could never be handed over. A plain rule over what it is handed; no scene.
#include <cstdint>
#include <vector>

#include "core/ToppingInfo.h"
#include "game/Recipe.h"
#include "game/orders/RecipeCatalogue.h"

class GameManager;
class PlayerProfile;

namespace delivery_recipes {

// One topping as the kitchen has it today.
struct OnHand {
    bool available = false;  // may be ordered and used now (ownership, season)
    bool owned = false;      // the kitchen sets out its container
    bool counted = false;    // used from a counted stock
    int32_t stock = 0;       // that stock
};

// Whether the kitchen can put the topping on a pizza today.
bool kitchenCanUse(const OnHand& topping);

// What the game's kitchen has of a topping today.
OnHand onHand(const GameManager& game, PlayerProfile& profile, int32_t toppingId);

// The recipes of the catalogue over `toppings` whose every topping `canUse` accepts, in catalogue order.
std::vector<Recipe> deliverable(const std::vector<ToppingInfo>& toppings, const RecipeCatalogue::IsAvailable& canUse);

// The recipes the game's kitchen can make today.
std::vector<Recipe> deliverableToday(const GameManager& game, PlayerProfile& profile);

}  // namespace delivery_recipes
