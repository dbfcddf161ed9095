// The recipes and toppings pages: six recipes a spread (the last one holds what is left), the "new" mark and
// what touching a recipe stores, the locked slots, the detail's ingredient list, and the topping groups with
// their secret toppings.
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/orders/OrderWords.h"
#include "recipe_book/RecipeBookFixture.h"
#include "game/orders/RecipeCatalogue.h"
#include "core/PlayerProfile.h"
#include "game/toppings/PlayerToppings.h"
#include "kitchen/Zuzuz.h"

namespace recipe_book_test {

namespace {

// The recipe slots of the left page: found pizzas ("recipe_<id>") and locked pictures.
std::vector<engine::Node*> recipeSlots(RecipeBook* book) {
    std::vector<engine::Node*> slots;
    // Only direct children count, in child order, so an index in the result serves as the slot
    // number in messages. Other nodes of the page, such as the counter and the selection marker,
    // are left out.
    for (engine::Node* child : book->getLeftPage()->getChildren())
        if (child->getName().rfind("recipe_", 0) == 0 || child->getName() == "locked") slots.push_back(child);
    return slots;
}

std::string detailTitle(RecipeBook* book) {
    auto* title = dynamic_cast<AdvLabel*>(Harness::findByName(book->getRightPage(), "recipeTitle"));
    return title ? title->getString() : "(none)";
}

}  // namespace

TEST_F(RecipeBookTest, SixRecipesASpreadAndTheLastHoldsTheRest) {
    const std::vector<Recipe> recipes = RecipeCatalogue::of(*GameManager::getInstance()).all();
    // The page numbers below rest on this count: 31 recipes at six a spread fill five spreads and
    // leave one recipe for a sixth.
    ASSERT_EQ(recipes.size(), 31u) << "the catalogue of a new player";
    RecipeBook* book = openBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->getPageCount(), 6);
    EXPECT_EQ(recipeSlots(book).size(), 6u);
    auto* counter = named<AdvLabel>(book->getLeftPage(), "pageCounter");
    ASSERT_NE(counter, nullptr);
    // The counter is one-based while getPageIndex() starts at 0. Only the part "1/6" is looked
    // for, so the label may hold other words around it.
    EXPECT_NE(counter->getString().find("1/6"), std::string::npos) << counter->getString();
    // From the first spread the left arrow goes round to the last, index 5, which saves five turns
    // to the right.
    pressAndWait(book, "leftArrow");
    ASSERT_EQ(book->getPageIndex(), 5);
    const std::vector<engine::Node*> last = recipeSlots(book);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last.front()->getName(), "locked") << "nothing found yet";
}

TEST_F(RecipeBookTest, ANewRecipeIsMarkedUntilTouched) {
    const std::vector<Recipe> recipes = RecipeCatalogue::of(*GameManager::getInstance()).all();
    ASSERT_GE(recipes.size(), 3u);
    // The stored value decides the mark: 1 is found but not yet touched, 2 is touched, and 5
    // stands for a higher value, which must not bring the mark back.
    const struct {
        uint32_t value;
        bool marked;
    } cases[] = {{1, true}, {2, false}, {5, false}};
    // The values are written before the book opens, since they decide how its slots are drawn.
    for (size_t i = 0; i < 3; ++i) profile()->setRecipeOpened(recipes[i].id, cases[i].value);
    RecipeBook* book = openBook();
    ASSERT_NE(book, nullptr);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].value);
        engine::Node* pizza = named(book->getLeftPage(), "recipe_" + recipes[i].id);
        ASSERT_NE(pizza, nullptr) << "a found recipe is drawn cooked";
        EXPECT_EQ(pizza->getChildByName("exclamation") != nullptr, cases[i].marked);
    }

    engine::Node* fresh = named(book->getLeftPage(), "recipe_" + recipes[0].id);
    ASSERT_TRUE(input().tapNode(fresh));
    stepFrames(1);
    EXPECT_EQ(fresh->getChildByName("exclamation"), nullptr);
    // The touch turns 1 into 2, which is what removes the mark for good; the next check shows that
    // the other recipes' values aren't written along with it.
    EXPECT_EQ(profile()->getRecipeOpenedValue(recipes[0].id), 2u);
    EXPECT_EQ(profile()->getRecipeOpenedValue(recipes[2].id), 5u) << "an untouched recipe keeps its value";
    EXPECT_EQ(detailTitle(book), recipes[0].title);
    EXPECT_EQ(book->getShownRecipeCodes(), recipes[0].codes);
    EXPECT_NE(named(book->getRightPage(), "shownZuzuz"), nullptr);
    EXPECT_TRUE(showing(named(book->getRightPage(), "cheeseCheck")));
    EXPECT_EQ(book->getShownIngredients(), RecipeBook::listedIngredients(recipes[0].codes));

    // A locked recipe's slot clears the detail again.
    engine::Node* locked = named(book->getLeftPage(), "locked");
    // Only three of the first six recipes were opened above, so this spread still has locked slots
    // to tap.
    ASSERT_NE(locked, nullptr);
    ASSERT_TRUE(input().tapNode(locked));
    stepFrames(1);
    EXPECT_EQ(detailTitle(book), "???");
    EXPECT_TRUE(book->getShownRecipeCodes().empty());
    EXPECT_EQ(named(book->getRightPage(), "shownZuzuz"), nullptr);
    EXPECT_TRUE(showing(named(book->getRightPage(), "placeholder")));
    EXPECT_TRUE(showing(named(book->getLeftPage(), "selectionMarker")));
}

// The six slots of a spread, found pizzas (one still marked new) beside locked ones: every disc lies whole on the
// left page and clear of its neighbours, on a wide and on a square screen.
TEST_F(RecipeBookTest, TheRecipeDiscsStandApartOnTheirPage) {
    const std::vector<Recipe> recipes = RecipeCatalogue::of(*GameManager::getInstance()).all();
    ASSERT_GE(recipes.size(), 6u);
    // Recipes 0, 1 and 4 are found and 2, 3 and 5 stay locked, so pizzas and locked pictures meet
    // both side by side and across rows. Value 1 gives the first one its "new" mark as well.
    profile()->setRecipeOpened(recipes[0].id, 1);
    profile()->setRecipeOpened(recipes[1].id, 2);
    profile()->setRecipeOpened(recipes[4].id, 2);
    onWideAndSquareScreens([&](RecipeBook* book, const engine::Size&) {
        const std::vector<engine::Node*> slots = recipeSlots(book);
        // A failed ASSERT leaves only this lambda, so the helper still closes the book and puts
        // the window size back.
        ASSERT_EQ(slots.size(), 6u);
        // A pizza's disc is its crust; a locked slot is its picture.
        std::vector<engine::Rect> discs;
        for (engine::Node* slot : slots) {
            const auto* pizza = dynamic_cast<const Zuzuz*>(slot);
            // A slot that is no pizza, or a pizza without a crust, is measured by its own box.
            discs.push_back(test_support::worldBox(pizza && pizza->crust ? pizza->crust : slot));
        }
        const engine::Rect page = test_support::worldBox(book->getLeftPage());
        // Starting j after i compares each pair once, 15 pairs for six slots.
        for (size_t i = 0; i < discs.size(); ++i) {
            SCOPED_TRACE(slots[i]->getName() + " in slot " + std::to_string(i));
            EXPECT_TRUE(test_support::holds(page, discs[i]));
            for (size_t j = i + 1; j < discs.size(); ++j)
                EXPECT_FALSE(test_support::overlaps(discs[i], discs[j], 0.0f)) << "slot " << j;
        }
    });
}

TEST_F(RecipeBookTest, TheDetailListsToppingsButNoSauceOrCheeseAndAtMostFourteen) {
    // The rows fix three more rules: the list is sorted by id, not by the order in the text ("mu,
    // pe" gives 3, 5), the two halves are merged into one list, and a pizza with cheese alone
    // lists nothing.
    const struct {
        const char* codes;
        std::vector<int32_t> listed;
    } cases[] = {
        {"[tms, ch, pe]", {3}},
        {"[sa, ch, mu, pe]", {3, 5}},
        {"[pes, ch|tms, ch, ol]", {6}},
        {"[ch]", {}},
        // Sixteen toppings: the first fourteen by id.
        {"[tms, ch, pe, sg, mu, ol, on, bp, bn, pi, an, hm, bl, ep, sh, co, ck, ga]",
         {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    };
    for (const auto& c : cases) EXPECT_EQ(RecipeBook::listedIngredients(c.codes), c.listed) << c.codes;
}

// The longest recipe of a player who has every topping: its ingredient circles all lie whole inside the view
// that holds them and on the right page, on a wide and on a square screen.
TEST_F(RecipeBookTest, EveryIngredientCircleOfTheLongestRecipeLiesOnThePage) {
    GameManager* manager = GameManager::getInstance();
    // Every topping is unlocked before the catalogue is read, so that the recipes are those of a
    // player who has them all.
    for (const ToppingInfo& topping : manager->getToppingList())
        PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(topping.id);
    const std::vector<Recipe> recipes = RecipeCatalogue::of(*manager).all();
    size_t longest = 0;
    // The strict comparison keeps the first of several equally long recipes. Lengths are taken
    // from the list the detail shows, so they stop at fourteen.
    for (size_t i = 0; i < recipes.size(); ++i)
        if (RecipeBook::listedIngredients(recipes[i].codes).size() >
            RecipeBook::listedIngredients(recipes[longest].codes).size())
            longest = i;
    ASSERT_EQ(RecipeBook::listedIngredients(recipes[longest].codes).size(), 14u) << "a recipe that fills the detail";
    // The value 2 makes the recipe found, and so drawn as a pizza under its id, which the tap
    // below needs.
    profile()->setRecipeOpened(recipes[longest].id, 2);

    onWideAndSquareScreens([&](RecipeBook* book, const engine::Size&) {
        // The whole division gives the spread that holds the recipe: index 20 gives 20 / 6 = 3, so
        // three turns from the first spread. The book is opened anew for each screen and starts at
        // 0 again.
        for (size_t spread = 0; spread < longest / RecipeBook::RECIPES_PER_SPREAD; ++spread)
            pressAndWait(book, "rightArrow");
        engine::Node* pizza = named(book->getLeftPage(), "recipe_" + recipes[longest].id);
        ASSERT_TRUE(input().tapNode(pizza));
        stepFrames(1);
        // Confirms that the tap reached the right recipe before its circles are measured.
        ASSERT_EQ(book->getShownRecipeCodes(), recipes[longest].codes);

        const engine::Rect page = test_support::worldBox(book->getRightPage());
        auto* view = named<engine::ui::ScrollView>(book->getRightPage(), "ingredients");
        ASSERT_NE(view, nullptr);
        // This is the box of the view, not of its inner container, so a circle that could only be
        // reached by scrolling fails the test.
        const engine::Rect shown = test_support::worldBox(view);
        EXPECT_TRUE(test_support::holds(page, shown));
        int circles = 0, icons = 0;
        for (engine::Node* circle : view->getInnerContainer()->getChildren()) {
            // Hidden circles are passed over; the totals after the loop catch one that ought to
            // show and doesn't.
            if (!showing(circle)) continue;
            ++circles;
            EXPECT_TRUE(test_support::holds(shown, test_support::worldBox(circle))) << "circle " << circles;
            if (engine::Node* icon = circle->getChildByName("icon")) {
                // Icons are counted apart from circles, so a circle drawn without its picture
                // makes the two totals differ.
                ++icons;
                EXPECT_TRUE(test_support::holds(shown, test_support::worldBox(icon))) << "icon " << icons;
            }
        }
        EXPECT_EQ(circles, 14);
        EXPECT_EQ(icons, 14);
    });
}

TEST_F(RecipeBookTest, SecretToppingsStayOffTheirPageUntilHad) {
    constexpr int32_t kPorkBelly = 23;  // a meat the story keeps secret
    const std::vector<int32_t> before = RecipeBook::shownToppingsOfGroup(ToppingInfo::kMeats);
    EXPECT_EQ(std::count(before.begin(), before.end(), kPorkBelly), 0);
    EXPECT_EQ(std::count(before.begin(), before.end(), int32_t(3)), 1) << "pepperoni shows, known or not";
    PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).unlock(kPorkBelly);
    const std::vector<int32_t> after = RecipeBook::shownToppingsOfGroup(ToppingInfo::kMeats);
    // Exactly one more entry: unlocking one secret topping must not reveal others.
    EXPECT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), kPorkBelly), 1);
    // Rules for every tab group: no more than twelve toppings, no cheese among them, and ids in
    // rising order.
    for (int32_t group : RecipeBook::toppingTabGroups()) {
        const std::vector<int32_t> shown = RecipeBook::shownToppingsOfGroup(group);
        EXPECT_LE(shown.size(), 12u) << group;
        EXPECT_EQ(std::count(shown.begin(), shown.end(), ToppingInfo::kCheese), 0) << group;
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << group;
    }
}

TEST_F(RecipeBookTest, TwoGroupsASpreadKnownOnesInColour) {
    // Pepperoni is the known topping here; the meats never had serve as the contrast to it.
    PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).unlock(3);
    RecipeBook* book = openBook();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(pressAndWait(book, RecipeBook::TOPPINGS_TAB));
    EXPECT_NE(named(book->getLeftPage(), "group_34"), nullptr) << "meat on the left";
    EXPECT_NE(named(book->getRightPage(), "group_40"), nullptr) << "seafood on the right";

    engine::Node* pepperoni = named(book->getLeftPage(), "topping_3");
    ASSERT_NE(pepperoni, nullptr);
    EXPECT_EQ(named<AdvLabel>(pepperoni, "caption")->getString(), OrderWords::toppingName(3, false, false, false));
    EXPECT_EQ(named(pepperoni, "icon")->getOpacity(), 255);
    const std::vector<int32_t> meats = RecipeBook::shownToppingsOfGroup(ToppingInfo::kMeats);
    for (int32_t id : meats) {
        // Toppings the player has had are skipped, and the first one never had is checked for the
        // hidden name and the dim icon. One example is enough, so the loop then ends.
        if (PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).hasEverHad(id)) continue;
        engine::Node* unknown = named(book->getLeftPage(), "topping_" + std::to_string(id));
        ASSERT_NE(unknown, nullptr) << id;
        EXPECT_EQ(named<AdvLabel>(unknown, "caption")->getString(), "???");
        EXPECT_LT(named(unknown, "icon")->getOpacity(), 255) << "dim";
        break;
    }

    // Four turns lead from index 0 to 4, where two further groups stand, one on each page.
    for (int i = 0; i < 4; ++i) pressAndWait(book, "rightArrow");
    ASSERT_EQ(book->getPageIndex(), 4);
    EXPECT_NE(named(book->getLeftPage(), "group_43"), nullptr);
    EXPECT_NE(named(book->getRightPage(), "group_44"), nullptr);
}

}  // namespace recipe_book_test
