// The recipe catalogue: building it, finding a recipe by title, recognising a made pizza, the recipes that can be
// made now, and the early story's topping suggestions.
#include "game/orders/RecipeCatalogue.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/ConditionTerm.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "game/GameManager.h"
#include "game/ZuzuzOrder.h"
#include "game/orders/OrderSpecParser.h"
#include "game/NamedConditions.h"
#include "core/PlayerProfile.h"
#include "game/toppings/PlayerToppings.h"

namespace recipe_catalogue_detail {

constexpr int32_t kMushroom = 5;
constexpr int32_t kOlive = 6;
// The groups whose toppings make a pizza vegetarian (and, without the cheese, vegan).
constexpr int32_t kFruitGroup = 35;
constexpr int32_t kVeggieGroup = 36;
constexpr int32_t kFungiGroup = 41;

// One row of the fixed catalogue. The title is the English text handed to the translator, and it
// also goes into the translator comment when context is null, so rewording it changes both parts
// of the translation lookup.
struct FixedRecipe {
    const char* id;
    const char* title;
    const char* codes;  // nullptr: built from the toppings available now
    uint8_t chapter;
    const char* context = nullptr;  // the translator comment when it is not built from the title
};

// Named constants because all() looks for these two ids to fill in the codes that their table rows
// leave null.
constexpr const char* kVegetarian = "vegetarian";
constexpr const char* kVegan = "vegan";

// The catalogue's fixed part, in the order the recipe book shows it.
const FixedRecipe kFixedRecipes[] = {
    {"cheese", "Cheese", "[sa, ch]", 1},
    {"pepperoni", "Pepperoni", "[sa, ch, pe]", 1},
    {"sausage", "Sausage", "[sa, ch, sg]", 1},
    {"mushroom", "Mushroom", "[sa, ch, mu]", 1},
    {"eggplant", "Eggplant", "[sa, ch, ep]", 1},
    {"olive", "Olive", "[sa, ch, ol]", 1},
    {"onion", "Onion", "[sa, ch, on]", 1},
    {"pepper", "Bell Pepper", "[sa, ch, bp]", 1},
    {"classic_meats", "Classic Meat", "[sa, ch, pe, sg]", 1},
    {kVegetarian, "Vegetarian", nullptr, 1},
    {kVegan, "Vegan", nullptr, 1},
    {"supreme", "Supreme", "[sa, ch, pe, sg, mu, ol, on, bp]", 1, "Zuzuz's title for Combo Zuzuz for HowTo dialog"},
    {"bacon", "Bacon", "[sa, ch, bn]", 2},
    {"pineapple", "Pineapple", "[sa, ch, pi]", 2},
    {"anchovy", "Anchovy", "[sa, ch, an]", 2},
    {"ham", "Ham", "[sa, ch, hm]", 2},
    {"margherita", "Margherita", "[sa, ch, bl]", 2},
    {"meat_lovers", "Butcher's Block", "[sa, ch, pe, sg, hm, bn]", 2},
    {"green_dream", "Green Dream", "[sa, ch, bp, bl]", 2},
    {"salty_sailor", "Salty Sailor", "[sa, ch, ol, an]", 2},
    {"fruity_pig", "Fruity Pig", "[sa, ch, pe, sg, hm, bn, bp, pi, ol]", 2},
    {"stinky_pete", "Harbour Breath", "[sa, ch, on, an]", 2},
    {"shrimp", "Shrimp", "[sa, ch, sh]", 3},
    {"corn", "Corn", "[sa, ch, co]", 3},
    {"chicken", "Chicken", "[sa, ch, ck]", 3},
    {"jalapeno", "Jalapeno", "[sa, ch, ja]", 4},
    {"garlic", "Garlic", "[sa, ch, ga]", 4},
    {"sliced_tomato", "Tomato", "[sa, ch, st]", 4},
    {"figs", "Fig", "[sa, ch, fg]", 5},
    {"zucchini", "Zucchini", "[sa, ch, zu]", 5},
    {"artichoke", "Artichoke", "[sa, ch, ae]", 5},
};
// The seasonal recipes, offered only while their topping is available. Their translations are filed under the
// artichoke's comment.
constexpr const char* kSeasonalContext = "Zuzuz's title for Artichoke Zuzuz for HowTo dialog";
// Kept out of kFixedRecipes because all() adds these two only while their topping is available,
// whereas the table's rows are listed unconditionally.
const FixedRecipe kAvocado{"avocado", "Avocado", "[sa, ch, ao]", 0, kSeasonalContext};
const FixedRecipe kTruffle{"truffle", "Truffle", "[sa, ch, tr]", 0, kSeasonalContext};

// The codes come as a separate argument because fixed.codes is null for the two built recipes.
// Without a context of its own, the title "Ham" is looked up with the comment "Zuzuz's title for
// Ham Zuzuz for HowTo dialog".
Recipe makeRecipe(const FixedRecipe& fixed, const std::string& codes) {
    const std::string context = fixed.context
                                    ? std::string(fixed.context)
                                    : "Zuzuz's title for " + std::string(fixed.title) + " Zuzuz for HowTo dialog";
    return Recipe{fixed.id, I18N::translate(fixed.title, context), codes, fixed.chapter};
}

}  // namespace recipe_catalogue_detail

// isAvailable is called without a check by all(), available() and drawSuggestions(), so it must be
// set. conditionHolds may be empty; drawSuggestions() then returns nothing.
RecipeCatalogue::RecipeCatalogue(std::vector<ToppingInfo> toppings, IsAvailable isAvailable,
                                 ConditionHolds conditionHolds)
    : toppings_(std::move(toppings)),
      isAvailable_(std::move(isAvailable)),
      conditionHolds_(std::move(conditionHolds)) {}

// The availability callback keeps a reference to game, so game must outlive the catalogue and its
// copies. The profile is fetched at each call, not when the catalogue is made.
RecipeCatalogue RecipeCatalogue::of(const GameManager& game) {
    return RecipeCatalogue(
        game.getToppingList(),
        [&game](int32_t id) { return PlayerToppings(game, *PlayerProfile::getInstance()).isAvailable(id); },
        [](const std::string& condition) { return checkConditions(parseConditionTerms(condition)); });
}

// Only the first group listed for a topping counts here. An unknown id or a topping without groups
// falls into kNoneGroup, so halfMatches does not take it for a sauce.
int32_t RecipeCatalogue::groupOf(int32_t toppingId) const {
    if (toppingId == ToppingInfo::kNoTopping) return ToppingInfo::kNoneGroup;
    const auto topping = std::find_if(toppings_.begin(), toppings_.end(),
                                      [toppingId](const ToppingInfo& info) { return info.id == toppingId; });
    if (topping == toppings_.end() || topping->groups.empty()) return ToppingInfo::kNoneGroup;
    return topping->groups.front();
}

// Matches one half of a made pizza against the same half of a recipe: the recipe's first "sa" is any number of
// sauces (or none); every other topping exactly as often as the recipe lists it.
bool RecipeCatalogue::halfMatches(std::vector<int32_t> recipeHalf, const std::vector<int32_t>& madeHalf) const {
    // The flag is stored before the erase because erasing invalidates the iterator. Removing the
    // sauce entry also keeps it from being left over at the end, which is how a pizza without
    // sauce still matches.
    const auto sauce = std::find(recipeHalf.begin(), recipeHalf.end(), ToppingInfo::kSauceGroup);
    const bool takesSauce = sauce != recipeHalf.end();
    if (takesSauce) recipeHalf.erase(sauce);
    for (int32_t topping : madeHalf) {
        const auto listed = std::find(recipeHalf.begin(), recipeHalf.end(), topping);
        if (listed != recipeHalf.end()) {
            // recipeHalf is a by-value copy that serves as the list of toppings still owed.
            // Striking out one entry per made topping makes duplicates count: cheese twice on the
            // pizza needs cheese twice in the recipe.
            recipeHalf.erase(listed);
            continue;
        }
        // A topping the recipe does not list, or lists fewer times, is tolerated only as a sauce,
        // and only where the recipe takes sauce.
        if (!takesSauce || groupOf(topping) != ToppingInfo::kSauceGroup) return false;
    }
    // Anything still owed is a topping the pizza lacks, so a half with cheese alone does not match
    // a recipe of cheese and mushroom.
    return recipeHalf.empty();
}

// Builds the whole list anew at each call, so titles follow the current language and the two built
// recipes follow the current toppings. Chapters are not filtered; callers get the recipes of later
// chapters too.
std::vector<Recipe> RecipeCatalogue::all() const {
    namespace d = recipe_catalogue_detail;
    // Mushroom and olive are written in from the start, without asking isAvailable_. If one
    // further topping with the code "on" qualifies, the results are "[sa, mu, ol, on]" and "[sa,
    // ch, mu, ol, on]".
    std::string vegan = "[sa, mu, ol";
    std::string vegetarian = "[sa, ch, mu, ol";
    for (const ToppingInfo& topping : toppings_) {
        // Mushroom and olive are already in the text. Listing them again would make halfMatches
        // demand them twice.
        if (topping.id == d::kMushroom || topping.id == d::kOlive || topping.id == ToppingInfo::kNoTopping) continue;
        // Membership in one of the three groups is enough, wherever it stands in the topping's
        // list, unlike groupOf, which looks at the first group only.
        if (!topping.hasGroup(d::kFruitGroup) && !topping.hasGroup(d::kVeggieGroup) &&
            !topping.hasGroup(d::kFungiGroup))
            continue;
        if (!isAvailable_(topping.id)) continue;
        vegan += ", " + topping.code;
        vegetarian += ", " + topping.code;
    }
    vegan += "]";
    vegetarian += "]";

    std::vector<Recipe> recipes;
    for (const d::FixedRecipe& fixed : d::kFixedRecipes) {
        // Building a std::string from a null pointer is undefined, so the rows without codes start
        // out empty and are filled below.
        std::string codes = fixed.codes ? fixed.codes : "";
        if (std::string(fixed.id) == d::kVegetarian) codes = vegetarian;
        else if (std::string(fixed.id) == d::kVegan) codes = vegan;
        recipes.push_back(d::makeRecipe(fixed, codes));
    }
    // The seasonal recipes go last, so match() tries them after the fixed ones.
    if (isAvailable_(ToppingInfo::kAvocado)) recipes.push_back(d::makeRecipe(d::kAvocado, d::kAvocado.codes));
    if (isAvailable_(ToppingInfo::kTruffle)) recipes.push_back(d::makeRecipe(d::kTruffle, d::kTruffle.codes));
    return recipes;
}

// Compares with the translated title, exactly and with case, so a title kept from another language
// may find nothing. An unknown title gives "".
std::string RecipeCatalogue::codesByTitle(const std::string& title) const {
    for (const Recipe& recipe : all())
        if (recipe.title == title) return recipe.codes;
    return std::string();
}

// Only the first pizza of the text is judged. Recipes are tried in catalogue order and the first
// fit wins; a default Recipe means that none fitted.
Recipe RecipeCatalogue::match(const std::string& codes) const {
    const std::vector<ZuzuzOrder> made = parseOrderSpec(codes);
    // A text that states no pizza is no recipe, however it is written.
    if (made.empty()) return Recipe();
    const ZuzuzOrder& pizza = made.front();
    for (const Recipe& recipe : all()) {
        // Identical text is accepted at once, without parsing the recipe or comparing dough and
        // halves.
        if (codes == recipe.codes) return recipe;
        const std::vector<ZuzuzOrder> parsed = parseOrderSpec(recipe.codes);
        if (parsed.empty()) continue;
        const ZuzuzOrder& wanted = parsed.front();
        if (wanted.wheatDough != pizza.wheatDough) continue;
        // Halves are compared in place, first with first and second with second; a pizza with its
        // halves swapped is not tried the other way round.
        if (!halfMatches(wanted.firstHalf, pizza.firstHalf)) continue;
        if (halfMatches(wanted.secondHalf, pizza.secondHalf)) return recipe;
    }
    return Recipe();
}

std::vector<Recipe> RecipeCatalogue::available() const {
    std::vector<Recipe> makeable;
    for (const Recipe& recipe : all()) {
        const std::vector<ZuzuzOrder> orders = parseOrderSpec(recipe.codes);
        // Starting from true would let a recipe whose codes parse to no pizza pass as makeable,
        // since the loops below would have nothing to reject.
        bool everyTopping = !orders.empty();
        for (const ZuzuzOrder& order : orders) {
            for (const std::vector<int32_t>* half : {&order.firstHalf, &order.secondHalf})
                for (int32_t topping : *half) everyTopping = everyTopping && isAvailable_(topping);
        }
        // A single unavailable topping on either half is enough to drop the recipe. This is where
        // the vegetarian and vegan recipes disappear while mushroom or olive is unavailable,
        // although all() still lists them.
        if (everyTopping) makeable.push_back(recipe);
    }
    return makeable;
}

// Each row holds the condition that switches it on, the number of draws and the topping ids to
// draw from. At chapter1_progress=12 two draws are made from 4 and 5. Rows are tested
// independently, so several that hold at once would add up.
std::vector<ToppingSuggestion> RecipeCatalogue::suggestionTable() {
    return {
        {"chapter1_progress=7", 1, {4}},
        {"chapter1_progress=8", 1, {4}},
        {"chapter1_progress=9", 1, {4}},
        {"chapter1_progress=10", 1, {4, 5}},
        {"chapter1_progress=11", 1, {4, 5}},
        {"chapter1_progress=12", 2, {4, 5}},
        {"chapter1_progress=13", 1, {4, 5, 6}},
        {"chapter1_progress=14", 1, {4, 5, 6}},
        {"chapter1_progress=15", 2, {4, 5, 6}},
        {"chapter1_progress=16", 1, {4, 5, 6, 7}},
        {"chapter1_progress=17", 1, {4, 5, 6, 7}},
        {"chapter1_progress=18", 2, {4, 5, 6, 7}},
        {"chapter1_progress=19", 1, {4, 5, 6, 7, 8}},
        {"chapter1_progress=20", 1, {4, 5, 6, 7, 8}},
        {"chapter1_progress=21", 2, {4, 5, 6, 7, 8}},
        {"chapter4_progress=10", 3, {18}},
    };
}

std::vector<int32_t> RecipeCatalogue::drawSuggestions() const {
    std::vector<int32_t> suggested;
    for (const ToppingSuggestion& entry : suggestionTable()) {
        // With no condition callback every row is skipped and the result is empty.
        if (!conditionHolds_ || !conditionHolds_(entry.condition)) continue;
        for (int32_t repeat = 0; repeat < entry.count; ++repeat) {
            // Each draw starts again from the full list, so a row can suggest the same topping
            // twice: with candidates 4 and 5, a count of 2 and 4 already available, the result is
            // 5, 5.
            std::vector<int32_t> candidates = entry.candidates;
            while (!candidates.empty()) {
                const size_t pick = static_cast<size_t>(randomInt(static_cast<uint32_t>(candidates.size())));
                const int32_t topping = candidates[pick];
                // Removing the drawn candidate guarantees that the loop ends. The id was copied
                // out beforehand because erase shifts the later elements down.
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
                // An available topping is passed over and another is drawn; the first one not yet
                // available is taken. If all candidates are available, this draw adds nothing, so
                // the result can be shorter than the counts add up to.
                if (!isAvailable_(topping)) {
                    suggested.push_back(topping);
                    break;
                }
            }
        }
    }
    return suggested;
}
