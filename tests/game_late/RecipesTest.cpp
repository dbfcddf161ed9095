// The recipe catalogue: recognising a made pizza, the catalogue's size and its grown vegetarian and vegan
// recipes, titles, the recipes that can be made now and the topping suggestions' draws.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "core/ToppingInfo.h"
#include "game_late/LateRulesFixture.h"
#include "game/orders/RecipeCatalogue.h"
#include "game/ToppingStock.h"
#include "game/toppings/PlayerToppings.h"

namespace {

// Checks the recipe catalogue from two sides: the fixture tests read it through the game's manager
// and profile, and the last test hands it a small topping list and two callbacks instead. In the
// fixture, the toppings in use are chosen first and then the catalogue is asked, and it is asked
// again after each change, because a list taken earlier does not follow the profile. Recipes are
// compared by id or by their code text, so the order of recipes and of codes is pinned as well.
class RecipesTest : public late_test::LateRulesTest {
protected:
    static std::vector<std::string> ids(const std::vector<Recipe>& recipes) {
        std::vector<std::string> out;
        for (const Recipe& recipe : recipes) out.push_back(recipe.id);
        return out;
    }
    // The pointer points into the given vector, so it holds only until that vector is assigned
    // again; the tests look a recipe up afresh after each new list.
    const Recipe* find(const std::vector<Recipe>& recipes, const std::string& id) const {
        for (const Recipe& recipe : recipes)
            if (recipe.id == id) return &recipe;
        return nullptr;
    }
};

TEST_F(RecipesTest, AMadePizzaMatchesTheFirstRecipeItCarriesExactly) {
    useShippedToppings({"tms", "pes", "ch", "pe", "sg", "hm", "bn"});
    struct Case {
        const char* made;
        const char* recipe;  // "" for none
    };
    // Only the sauce is loose: none, one or several real ones fit the recipe's "sa". The other
    // toppings must match in number, so "[tms, ch, pe, pe]" fails pepperoni with two pe against
    // one, and fails classic_meats for want of sg.
    const Case cases[] = {
        {"[sa, ch, pe]", "pepperoni"},        // the recipe's own text
        {"[tms, ch, pe]", "pepperoni"},       // a real sauce for "sa"
        {"[ch, pe]", "pepperoni"},            // no sauce at all
        {"[tms, pes, ch, pe]", "pepperoni"},  // two sauces
        {"[pes, ch]", "cheese"},
        {"[tms, ch, pe, pe]", ""},               // pepperoni twice
        {"[tms, ch, ch, pe]", ""},               // cheese twice
        {"[tms, pe]", ""},                       // the cheese is missing
        {"[tms, ch, sg, pe]", "classic_meats"},  // order within a half does not matter
        {"[sa, ch, sg, pe]", ""},                // the generic "sa" is a group, not a sauce
        {"[tms, ch, pe, wt]", ""},               // wheat dough needs a wheat recipe
        {"[tms, ch|tms, ch, pe]", ""},           // every recipe is a whole pizza
        {"[tms, ch, pe, sg, hm, bn]", "meat_lovers"},
        {"[tms, ch, pe, 4]", "pepperoni"},  // the slices play no part
        {"", ""},
        {"no order here", ""},  // states no pizza at all
    };
    for (const Case& c : cases) EXPECT_EQ(RecipeCatalogue::of(*manager).match(c.made).id, c.recipe) << c.made;
}

TEST_F(RecipesTest, TheCatalogueHas31RecipesAnd33WhileAvocadoAndTruffleAreThere) {
    useShippedToppings({"tms", "ch"});
    const std::vector<Recipe> plain = RecipeCatalogue::of(*manager).all();
    // Only two toppings are in use, yet all 31 recipes are listed: all() does not filter these by
    // availability. The size is asserted because front() and back() need a non-empty list.
    ASSERT_EQ(plain.size(), 31u);
    EXPECT_EQ(plain.front().id, "cheese");
    EXPECT_EQ(plain.back().id, "artichoke");
    // A repeated id would collapse in the set, so 31 distinct entries prove that no two recipes
    // share one.
    std::set<std::string> unique;
    for (const Recipe& recipe : plain) {
        EXPECT_FALSE(recipe.title.empty()) << recipe.id;
        EXPECT_GE(recipe.chapter, 1) << recipe.id;
        EXPECT_LE(recipe.chapter, 5) << recipe.id;
        unique.insert(recipe.id);
    }
    EXPECT_EQ(unique.size(), 31u);

    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), ToppingInfo::kAvocado, 3);
    ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), ToppingInfo::kTruffle, 3);
    for (int32_t id : {ToppingInfo::kAvocado, ToppingInfo::kTruffle})
        profile->setHasTopping(manager->getToppingById(id).keyName, true, WriteMode::Active);
    ASSERT_TRUE(PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(ToppingInfo::kAvocado));
    ASSERT_TRUE(PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(ToppingInfo::kTruffle));
    const std::vector<Recipe> seasonal = RecipeCatalogue::of(*manager).all();
    // The seasonal recipes follow the 31 plain ones, so they stand at indexes 31 and 32; a shorter
    // list must stop the test before those are read.
    ASSERT_EQ(seasonal.size(), 33u);
    EXPECT_EQ(seasonal[31].id, "avocado");
    EXPECT_EQ(seasonal[31].codes, "[sa, ch, ao]");
    EXPECT_EQ(seasonal[32].id, "truffle");
    EXPECT_EQ(seasonal[32].chapter, 0);
}

TEST_F(RecipesTest, VegetarianAndVeganGrowWithTheFruitVegetableAndFungusToppingsAvailable) {
    useShippedToppings({"tms", "ch", "mu", "ol", "bn", "sh"});
    std::vector<Recipe> recipes = RecipeCatalogue::of(*manager).all();
    EXPECT_EQ(find(recipes, "vegetarian")->codes, "[sa, ch, mu, ol]");
    EXPECT_EQ(find(recipes, "vegan")->codes, "[sa, mu, ol]");

    for (const char* code : {"pi", "bl", "co"})
        profile->setHasTopping(manager->getToppingByCode(code).keyName, true, WriteMode::Active);
    recipes = RecipeCatalogue::of(*manager).all();
    EXPECT_EQ(find(recipes, "vegetarian")->codes, "[sa, ch, mu, ol, pi, bl, co]") << "meat and seafood stay out";
    EXPECT_EQ(find(recipes, "vegan")->codes, "[sa, mu, ol, pi, bl, co]");
}

TEST_F(RecipesTest, TitlesAreTheGamesOwnAndFoundOnlyWhenExactlyEqual) {
    useShippedToppings({"tms", "ch"});
    const std::vector<Recipe> recipes = RecipeCatalogue::of(*manager).all();
    EXPECT_EQ(find(recipes, "meat_lovers")->title, "Butcher's Block");
    EXPECT_EQ(find(recipes, "stinky_pete")->title, "Harbour Breath");
    struct Case {
        const char* title;
        const char* codes;
    };
    // The match minds case and trailing blanks. Bell Pepper gives its codes although bp is not in
    // use here, so the lookup does not depend on what can be made.
    for (const Case& c : {Case{"Pepperoni", "[sa, ch, pe]"}, Case{"pepperoni", ""}, Case{"Pepperoni ", ""},
                          Case{"Butcher's Block", "[sa, ch, pe, sg, hm, bn]"}, Case{"Bell Pepper", "[sa, ch, bp]"}})
        EXPECT_EQ(RecipeCatalogue::of(*manager).codesByTitle(c.title), c.codes) << c.title;
}

TEST_F(RecipesTest, OnlyRecipesWhoseEveryToppingIsAvailableCanBeMade) {
    useShippedToppings({"tms", "ch", "pe"});
    EXPECT_EQ(ids(RecipeCatalogue::of(*manager).available()), (std::vector<std::string>{"cheese", "pepperoni"}));
    profile->setHasTopping(manager->getToppingByCode("sg").keyName, true, WriteMode::Active);
    // One new topping opens two recipes: sausage, and classic_meats, which also needs the pe that
    // was there before.
    EXPECT_EQ(ids(RecipeCatalogue::of(*manager).available()),
              (std::vector<std::string>{"cheese", "pepperoni", "sausage", "classic_meats"}));
}

TEST_F(RecipesTest, SuggestionsDrawFromTheFullCandidatesEachTimeAndSkipWhatIsAvailable) {
    useShippedToppings({"tms", "ch"});
    profile->setChapter1Progress(12);  // only the table's entry for step 12 holds

    // Entry 12 asks twice among sausage (4) and mushroom (5): each draw starts from both again.
    std::set<std::vector<int32_t>> seen;
    // Collecting the results of 40 seeds shows which pairs can occur; a draw without replacement
    // would never give {4, 4} or {5, 5}.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        setRandomSeed(seed);
        const std::vector<int32_t> drawn = RecipeCatalogue::of(*manager).drawSuggestions();
        ASSERT_EQ(drawn.size(), 2u);
        seen.insert(drawn);
    }
    EXPECT_TRUE(seen.count({4, 4}) || seen.count({5, 5})) << "the same topping may come twice";
    EXPECT_TRUE(seen.count({4, 5}) || seen.count({5, 4}));

    profile->setHasTopping(manager->getToppingByCode("sg").keyName, true, WriteMode::Active);
    // With sausage gone only 5 is left for both draws, so the result is the same whatever the
    // seed.
    EXPECT_EQ(RecipeCatalogue::of(*manager).drawSuggestions(), (std::vector<int32_t>{5, 5}));
    profile->setHasTopping(manager->getToppingByCode("mu").keyName, true, WriteMode::Active);
    EXPECT_TRUE(RecipeCatalogue::of(*manager).drawSuggestions().empty()) << "every candidate is there already";
}

// The catalogue needs no game: a few toppings and a set of what is available are enough.
TEST(RecipeCatalogueTest, GrowsTheGreenRecipesAndTheSeasonalOnesFromWhatItIsGiven) {
    auto topping = [](int32_t id, const char* code, std::vector<int32_t> groups) {
        ToppingInfo info;
        info.id = id;
        info.code = code;
        info.groups = std::move(groups);
        return info;
    };
    const std::vector<ToppingInfo> toppings = {
        topping(3, "pe", {34}),  topping(5, "mu", {41}),  topping(10, "pi", {35}),
        topping(13, "bl", {36}), topping(15, "sh", {40}), topping(ToppingInfo::kAvocado, "ao", {35}),
    };
    // The lambda below holds this set by reference, so later inserts change what the same
    // catalogue object answers.
    std::set<int32_t> available = {3, 5, 10, 15};
    const RecipeCatalogue catalogue(
        toppings, [&available](int32_t id) { return available.count(id) != 0; },
        [](const std::string& condition) { return condition == "chapter4_progress=10"; });
    std::vector<Recipe> recipes = catalogue.all();
    ASSERT_EQ(recipes.size(), 31u);
    EXPECT_EQ(recipes[9].id, "vegetarian");
    // pi is available and joins; bl and ao are listed but not available yet, while pe and sh are
    // available but stay out. ol shows although it is not in the topping list at all.
    EXPECT_EQ(recipes[9].codes, "[sa, ch, mu, ol, pi]") << "the mushroom is always in, meat and seafood never";
    EXPECT_EQ(recipes[10].codes, "[sa, mu, ol, pi]");

    available.insert({13, ToppingInfo::kAvocado});
    recipes = catalogue.all();
    // Avocado counts twice: it joins the vegetarian recipe and brings one of its own, making 31 +
    // 1. Truffle is not available, so there is no 33rd.
    ASSERT_EQ(recipes.size(), 32u);
    EXPECT_EQ(recipes[9].codes, "[sa, ch, mu, ol, pi, bl, ao]");
    EXPECT_EQ(recipes.back().id, "avocado");

    // Only the chapter-4 entry holds: three draws of the garlic, which is not available.
    EXPECT_EQ(catalogue.drawSuggestions(), (std::vector<int32_t>{18, 18, 18}));
    // 18 is not in the topping list either, so a draw does not need the topping's entry; once the
    // callback reports it available, no candidate is left.
    available.insert(18);
    EXPECT_TRUE(catalogue.drawSuggestions().empty());
}

}  // namespace
