#pragma once
// The recipe catalogue: 31 fixed recipes in the recipe book's order, the vegetarian and vegan ones grown by the
// fruit, vegetable and fungus toppings available, then the avocado and truffle ones while those toppings are.
// It finds a recipe by title, recognises a made pizza, lists the recipes that can be made now and draws the early
// story's topping suggestions. A plain object over the topping catalogue and the question of what is available
// now (and, for the suggestions, of which condition holds); make one where needed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ToppingInfo.h"
#include "game/Recipe.h"
#include "game/ToppingSuggestion.h"

class GameManager;

class RecipeCatalogue {
public:
    using IsAvailable = std::function<bool(int32_t toppingId)>;
    // Whether a condition list ("chapter1_progress=7") holds now.
    using ConditionHolds = std::function<bool(const std::string& condition)>;

    // Over these toppings (in id order) and what is available; without a condition test no suggestion's holds.
    RecipeCatalogue(std::vector<ToppingInfo> toppings, IsAvailable isAvailable, ConditionHolds conditionHolds = {});
    // Over the game's loaded toppings, what the player has now and the named conditions.
    static RecipeCatalogue of(const GameManager& game);

    // The catalogue as it stands now.
    std::vector<Recipe> all() const;
    // The codes of the first recipe whose (translated) title is exactly `title`; "" when none.
    std::string codesByTitle(const std::string& title) const;
    // The first recipe a made pizza's code text matches (any sauces for "sa", no other topping added or
    // missing, the same dough); the empty recipe when none.
    Recipe match(const std::string& codes) const;
    // The recipes all of whose toppings are available now, in catalogue order.
    std::vector<Recipe> available() const;
    // The early story's topping suggestions (a new list each call).
    static std::vector<ToppingSuggestion> suggestionTable();
    // The toppings the counter suggests at the start of a day: for each entry whose condition holds, `count` times
    // a draw from the whole candidate list (without putting back) of the first one not available yet; a draw that
    // runs out of candidates suggests nothing. The same topping may come twice.
    std::vector<int32_t> drawSuggestions() const;

private:
    // The topping's main group; the "none" group for "none" and for an id the catalogue lacks.
    int32_t groupOf(int32_t toppingId) const;
    bool halfMatches(std::vector<int32_t> recipeHalf, const std::vector<int32_t>& madeHalf) const;

    std::vector<ToppingInfo> toppings_;
    IsAvailable isAvailable_;
    ConditionHolds conditionHolds_;
};
