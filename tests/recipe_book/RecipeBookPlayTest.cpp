// The recipe book played by taps from the night menu: the menu's book button, a new recipe, the arrows, the
// toppings, the House Special made in the editor and saved, and the close button back to the night.
#include "core/ToppingInfo.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "night/NightTestSupport.h"
#include "kitchen/RecipeBook.h"
#include "ui/AdvLabel.h"
#include "ui/ExpandMenuButton.h"

namespace {

using night_test::Harness;

class RecipeBookPlay : public night_test::NightTest {
protected:
    // Taps the node the player sees and lets the book react (a page turn runs out).
    bool tap(engine::Node* node) {
        if (!showing(node)) return false;
        input().tapNode(node);
        advance(1.0f);
        return true;
    }
    bool tapIn(engine::Node* root, const std::string& name) { return tap(named(root, name)); }
};

TEST_F(RecipeBookPlay, FromTheNightMenuToASavedHouseSpecialAndBack) {
    GameManager* manager = GameManager::getInstance();
    manager->unlockTopping(3);
    manager->unlockTopping(ToppingInfo::kPestoSauce);
    manager->unlockTopping(ToppingInfo::kWheatDough);
    const std::vector<Recipe> recipes = manager->getRecipes();
    ASSERT_FALSE(recipes.empty());
    profile()->setRecipeOpened(recipes[0].id, 1);
    profile()->setBool(RecipeBook::HOUSE_SPECIAL_SEEN, true, true);
    endDayOn(5, 1000);
    openNight(DayReceipt(), 2);

    auto* menu = named<ExpandMenuButton>("menu");
    ASSERT_NE(menu, nullptr);
    input().tapNode(menu->getMainButton());
    step(ExpandMenuButton::ANIMATION_TIME + 0.1f);
    ASSERT_TRUE(click("recipeBook"));
    stepFrames(2);
    auto* book = named<RecipeBook>("recipeBook");
    ASSERT_NE(book, nullptr) << "the book over the night";
    EXPECT_EQ(named("night"), nullptr);

    engine::Node* fresh = named(book->getLeftPage(), "recipe_" + recipes[0].id);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh->getChildByName("exclamation"), nullptr);
    ASSERT_TRUE(tap(fresh));
    EXPECT_EQ(fresh->getChildByName("exclamation"), nullptr);
    EXPECT_EQ(book->getShownRecipeCodes(), recipes[0].codes);

    ASSERT_TRUE(tapIn(book, "rightArrow"));
    EXPECT_EQ(book->getPageIndex(), 1);
    ASSERT_TRUE(tapIn(book, RecipeBook::TOPPINGS_TAB));
    EXPECT_NE(named(book->getLeftPage(), "group_34"), nullptr);
    ASSERT_TRUE(tapIn(book, RecipeBook::HOUSE_SPECIAL_TAB));
    ASSERT_EQ(book->getCurrentTab(), RecipeBook::HOUSE_SPECIAL_TAB);
    ASSERT_TRUE(tap(book->getCreateRecipeButton()));
    ASSERT_EQ(book->getPageIndex(), 1) << "the editor";
    for (const char* choice : {"wheat", "pesto", "sauce_1"}) ASSERT_TRUE(tapIn(book->getRightPage(), choice)) << choice;
    ASSERT_TRUE(tapIn(book->getRightPage(), "next"));
    auto* choices = named<engine::ui::ScrollView>(book->getRightPage(), "toppingChoices");
    ASSERT_NE(choices, nullptr);
    engine::Node* pepperoni = nullptr;
    for (engine::Node* child : choices->getInnerContainer()->getChildren())
        if (child->getName() == "select_topping" && child->getTag() == 3) pepperoni = child;
    ASSERT_TRUE(tap(pepperoni));
    EXPECT_EQ(named<AdvLabel>(book->getRightPage(), "toppingName")->getString(),
              manager->getToppingName(3, false, false, false));
    ASSERT_TRUE(tapIn(book->getLeftPage(), "save"));
    EXPECT_EQ(profile()->getHouseSpecialOrder(), "[pes, ch, pe|ch, pe, wt]");
    EXPECT_EQ(book->getPageIndex(), 0) << "back on the overview";

    ASSERT_TRUE(tap(book->getCloseButton()));
    step(1.0f);
    EXPECT_NE(named("night"), nullptr) << "the night again";
}

}  // namespace
