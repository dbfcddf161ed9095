// The recipe book played by taps from the night menu: the menu's book button, a new recipe, the arrows, the
// toppings, the House Special made in the editor and saved, and the close button back to the night; the same
// book from the counter's pause menu; and a topping's look chosen in the night shop's chooser.
#include "core/ToppingInfo.h"
#include "counter/CounterSceneFixture.h"
#include "game/orders/OrderWords.h"
#include "night/NMVItemToppings.h"
#include "night/SkinsMenuPopup.h"
#include "ui/PauseMenuLayer.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "night/NightTestSupport.h"
#include "kitchen/RecipeBook.h"
#include "ui/AdvLabel.h"
#include "ui/ExpandMenuButton.h"
#include "game/orders/RecipeCatalogue.h"
#include "core/PlayerProfile.h"
#include "game/toppings/PlayerToppings.h"
#include "game/toppings/ToppingSkins.h"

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
    PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(3);
    PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(ToppingInfo::kPestoSauce);
    PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(ToppingInfo::kWheatDough);
    const std::vector<Recipe> recipes = RecipeCatalogue::of(*manager).all();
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
              OrderWords::toppingName(3, false, false, false));
    ASSERT_TRUE(tapIn(book->getLeftPage(), "save"));
    EXPECT_EQ(profile()->getHouseSpecialOrder(), "[pes, ch, pe|ch, pe, wt]");
    EXPECT_EQ(book->getPageIndex(), 0) << "back on the overview";

    ASSERT_TRUE(tap(book->getCloseButton()));
    step(1.0f);
    EXPECT_NE(named("night"), nullptr) << "the night again";
}

// The topping looks of the night shop, tried with the mouse: pepperoni's Select opens the chooser on its own
// look, the right arrow shows the star look and Select keeps it (the row shows it); opened again, the left
// arrow and the close button change nothing.
TEST_F(RecipeBookPlay, AToppingLookChosenInTheNightShopAndLeftAlone) {
    constexpr int32_t kPepperoni = 3, kStarPepperoni = 2;
    GameManager* manager = GameManager::getInstance();
    profile()->setDay(20);
    profile()->setFunds(1000000);
    openNight(DayReceipt(), NightLayer::FLAG_SHOP_ONLY | NightLayer::FLAG_FROM_CALLER, "TOPPINGS");
    ASSERT_TRUE(click("DECORATIONS"));
    // The looks' tab lies far down the column: the wheel brings it into view.
    engine::Node* column = named("categoryColumn");
    engine::Node* looks = named("TOPPING_SKIN");
    ASSERT_NE(looks, nullptr);
    input().mouseMove(engine::InputSimulator::nodeCentre(column));
    for (int turn = 0; turn < 60 && !test_support::holds(test_support::worldBox(column), test_support::worldBox(looks));
         ++turn) {
        input().wheel(1.0f);
        step(0.1f);
    }
    ASSERT_TRUE(click("TOPPING_SKIN"));
    auto* list = named<engine::ui::ScrollView>("panel_TOPPING_SKIN");
    ASSERT_TRUE(showing(list));
    NMVItemToppings* row = nullptr;
    for (engine::Node* child : list->getInnerContainer()->getChildren())
        if (auto* item = dynamic_cast<NMVItemToppings*>(child); item && item->getToppingId() == kPepperoni) row = item;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getNameLabel()->getString(), OrderWords::toppingName(kPepperoni, false, false, false));
    // The chooser's title keeps the name's capital, as the looks' names have theirs.
    const std::string ownName = OrderWords::toppingName(kPepperoni, false, true, false);

    ASSERT_TRUE(tap(row->getBuyButton()));
    auto* chooser = named<SkinsMenuPopup>("skinsMenu");
    ASSERT_TRUE(showing(chooser));
    EXPECT_EQ(chooser->getTitleLabel()->getString(), ownName);
    ASSERT_TRUE(tapIn(chooser, "right"));
    EXPECT_EQ(chooser->getTitleLabel()->getString(), "Star Pepperoni");
    ASSERT_TRUE(tapIn(chooser, "select"));
    EXPECT_FALSE(showing(named("skinsMenu"))) << "Select closes the chooser";
    EXPECT_EQ(PlayerToppings(*manager, *PlayerProfile::getInstance()).itemSkinId(kPepperoni), kStarPepperoni);
    EXPECT_EQ(ToppingSkins::getInstance()->get(kPepperoni), "pe_star");
    EXPECT_EQ(row->getNameLabel()->getString(), "Star Pepperoni") << "the row shows the look kept";

    ASSERT_TRUE(tap(row->getBuyButton()));
    chooser = named<SkinsMenuPopup>("skinsMenu");
    ASSERT_TRUE(showing(chooser));
    EXPECT_EQ(chooser->getTitleLabel()->getString(), "Star Pepperoni") << "it opens on the look kept";
    ASSERT_TRUE(tapIn(chooser, "left"));
    EXPECT_EQ(chooser->getTitleLabel()->getString(), ownName);
    ASSERT_TRUE(tap(chooser->getCloseButton()));
    EXPECT_FALSE(showing(named("skinsMenu")));
    EXPECT_EQ(PlayerToppings(*manager, *PlayerProfile::getInstance()).itemSkinId(kPepperoni), kStarPepperoni)
        << "closing keeps the look";
    EXPECT_EQ(row->getNameLabel()->getString(), "Star Pepperoni");
}

}  // namespace

namespace recipe_book_test {

// The same book from the counter's pause menu, by mouse: the menu button, the menu's book, a page turned and
// the Toppings tab, then the close button back to the counter.
class RecipeBookFromPauseMenu : public counter_test::CounterSceneTest {};

TEST_F(RecipeBookFromPauseMenu, TheMenusBookOpensOverTheCounterAndClosesBackToIt) {
    profile->setHasNewRecipe(true);
    CounterLayer* counter = openCounter(4);
    ASSERT_NE(counter, nullptr);
    ASSERT_TRUE(input().tapNode(Harness::findByName(counter, "menuButton")));
    stepFrames(1);
    PauseMenuLayer* menu = nullptr;
    for (engine::Node* child : Harness::runningScene()->getChildren())
        if (auto* found = dynamic_cast<PauseMenuLayer*>(child)) menu = found;
    ASSERT_NE(menu, nullptr) << "the pause menu over the counter";
    engine::Node* bookButton = Harness::findByName(menu, PauseMenuLayer::RECIPE_BOOK_BUTTON);
    ASSERT_TRUE(test_support::shownOnScreen(bookButton));
    input().tapNode(bookButton);
    stepFrames(3);  // the picture under the book, the book built and drawn out of sight, then shown

    auto* book = dynamic_cast<RecipeBook*>(Harness::findByName("recipeBook"));
    ASSERT_NE(book, nullptr) << "the book runs";
    EXPECT_EQ(Harness::findByName(Harness::runningScene(), "menuButton"), nullptr) << "the counter lies under it";
    EXPECT_FALSE(profile->hasNewRecipe()) << "opening the book clears the menu's mark";
    const auto tap = [this](engine::Node* node) {
        if (!test_support::shownOnScreen(node)) return false;
        input().tapNode(node);
        advance(1.0f);
        return true;
    };
    ASSERT_TRUE(tap(Harness::findByName(book, "rightArrow")));
    EXPECT_EQ(book->getPageIndex(), 1);
    ASSERT_TRUE(tap(Harness::findByName(book, RecipeBook::TOPPINGS_TAB)));
    EXPECT_EQ(book->getCurrentTab(), RecipeBook::TOPPINGS_TAB);
    ASSERT_TRUE(tap(book->getCloseButton()));
    stepFrames(2);
    EXPECT_EQ(Harness::findByName("recipeBook"), nullptr);
    EXPECT_EQ(Harness::findByName("menuButton"), Harness::findByName(counter, "menuButton")) << "the counter again";
}

}  // namespace recipe_book_test
