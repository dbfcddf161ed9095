// The House Special editor as the player uses it: each run stores a House Special, opens the editor from the
// book's House Special tab, presses the named buttons (waiting out every page turn) and reads the stored text
// afterwards, and whether the editor is still open.
#include <vector>

#include "engine/services/Director.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/orders/OrderQueue.h"
#include "kitchen/KitchenHostScene.h"
#include "recipe_book/RecipeBookFixture.h"
#include "core/PlayerProfile.h"
#include "game/toppings/PlayerToppings.h"
#include "support/NodeBounds.h"
#include "ui/AdvButton.h"

namespace recipe_book_test {

namespace {

// Each case goes through one path: the text is stored in the profile, openEditor() pushes a book
// and walks to the editor's first spread, act() performs the presses one at a time, and the test
// reads the profile or the page nodes back. Page index 0 of the House Special tab is the overview,
// 1 the first editor spread, 2 the first half's toppings and 3 the second half's. The singletons
// and the profile last for a whole test, so table rows share them, and each row pops its own book
// before the next opens.
constexpr int32_t kPepperoni = 3;
// The bar parts the two halves: tomato sauce and cheese on both, pepperoni on the second only. The
// halves differ, so an edit that makes them equal shows as a text without a bar.
constexpr const char* kDefault = "[tms, ch|tms, ch, pe]";

class HouseSpecialEditorTest : public RecipeBookTest {
protected:
    // The base set-up comes first because it makes the fresh singletons and loads the profile that
    // the next lines write to.
    void SetUp() override {
        RecipeBookTest::SetUp();
        profile()->setBool(RecipeBook::HOUSE_SPECIAL_SEEN, true, true);
        KitchenHostScene::giveStartingKit();
        PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).unlock(kPepperoni);
    }

    // The book open on the editor's first spread over the stored text.
    RecipeBook* openEditor(const std::string& stored) {
        // The text goes into the profile before the book is built, so the editor starts from it.
        profile()->setHouseSpecialOrder(stored);
        RecipeBook* book = openBook();
        if (!book) return nullptr;
        // The order matters: "create" is pressed on the House Special overview, and only then does
        // the page index become 1. The results are dropped here, so callers check the page index
        // themselves.
        pressAndWait(book, RecipeBook::HOUSE_SPECIAL_TAB);
        pressAndWait(book, "create");
        return book;
    }

    // The topping button of the shown group for `id`, or nullptr.
    static AdvButton* toppingButton(RecipeBook* book, int32_t id) {
        auto* choices = named<engine::ui::ScrollView>(book->getRightPage(), "toppingChoices");
        if (!choices) return nullptr;
        // The topping buttons share one name and differ by their tag, which holds the topping id.
        // They are children of the scroll view's inner container, not of the view itself.
        for (engine::Node* child : choices->getInnerContainer()->getChildren())
            if (child->getName() == "select_topping" && child->getTag() == id) return dynamic_cast<AdvButton*>(child);
        return nullptr;
    }

    // One press: "select:<id>" a topping, "escape" the key, anything else the button of that name.
    void act(RecipeBook* book, const std::string& press) {
        // Finding the prefix at position 0 means the text starts with it; substr(7) then drops its
        // seven characters, so "select:3" gives id 3. The rest must be a number, as std::stoi
        // throws otherwise.
        if (press.rfind("select:", 0) == 0) {
            if (AdvButton* button = toppingButton(book, std::stoi(press.substr(7)))) button->performClick();
        } else if (press == "escape") {
            input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
        } else {
            // The class name is needed because the parameter `press` hides the inherited method. A
            // button that isn't there is passed over without a failure, which the run without
            // pesto relies on.
            RecipeBookTest::press(book, press);
        }
        // The wait follows each press, whether or not it turned a page, so that the next press
        // looks for its button on the page that has come to rest.
        finishTurn();
    }
};

TEST_F(HouseSpecialEditorTest, RunsOfPressesAndWhatTheyStore) {
    const struct {
        const char* label;
        const char* stored;
        // Whether pesto is unlocked by the time of the run. Nothing locks it again, so a row with
        // false has to stand before the rows with true.
        bool pesto;
        std::vector<std::string> presses;
        // The expected texts show how the half buttons work: "sauce_1" alone takes tomato off the
        // first half and leaves "[ch|tms, ch, pe]", while after "pesto" it puts pesto on the first
        // half only. Likewise "cheese_2" takes the cheese off the second half of a whole cheese
        // pizza.
        const char* saved;
        bool stillEditing;
    } runs[] = {
        // The player has no pesto until the first run is over.
        {"without pesto there is no sauce type to choose",
         kDefault,
         false,
         {"pesto", "sauce_1", "save"},
         "[ch|tms, ch, pe]",
         false},
        {"saving the default keeps it", kDefault, true, {"save"}, kDefault, false},
        {"pepperoni off the second half makes a whole pizza",
         kDefault,
         true,
         {"next", "next", "select:3", "save"},
         "[tms, ch]",
         false},
        {"pepperoni on the first half as well", kDefault, true, {"next", "select:3", "save"}, "[tms, ch, pe]", false},
        {"pesto on the first half", kDefault, true, {"pesto", "sauce_1", "save"}, "[pes, ch|ch, pe]", false},
        {"pesto on the second half", kDefault, true, {"pesto", "sauce_2", "save"}, "[ch|pes, ch, pe]", false},
        {"tomato on the second half", kDefault, true, {"sauce_1", "save"}, "[ch|tms, ch, pe]", false},
        {"a stored pesto pizza stays pesto", "[pes, ch]", true, {"save"}, "[pes, ch]", false},
        {"wheat dough and cheese on one half",
         "[tms, ch]",
         true,
         {"wheat", "cheese_2", "save"},
         "[tms, ch|tms, wt]",
         false},
        {"cancel without changes leaves", kDefault, true, {"cancel"}, kDefault, false},
        {"cancel with changes, then Back", kDefault, true, {"no_cheese", "cancel", "back"}, kDefault, true},
        {"cancel with changes, then Leave", kDefault, true, {"no_cheese", "cancel", "leave"}, kDefault, false},
        {"Escape with changes, then Leave", kDefault, true, {"no_sauce", "escape", "leave"}, kDefault, false},
        {"Escape without changes leaves", kDefault, true, {"escape"}, kDefault, false},
        {"prev on the first spread and next on the last do nothing",
         kDefault,
         true,
         {"prev", "next", "next", "next", "select:3", "save"},
         "[tms, ch]",
         false},
        {"reset empties both halves", kDefault, true, {"reset", "save"}, "[NONE]", false},
        {"reset is not saved until Save", kDefault, true, {"reset", "cancel", "leave"}, kDefault, false},
        {"a damaged text keeps the edit, which starts empty", "no pizza here", true, {"save"}, "[NONE]", false},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.label);
        GameManager* manager = GameManager::getInstance();
        if (run.pesto) PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(ToppingInfo::kPestoSauce);
        // Stops the test if the rows are put in an order that leaves pesto unlocked too early.
        ASSERT_EQ(PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(ToppingInfo::kPestoSauce),
                  run.pesto);
        RecipeBook* book = openEditor(run.stored);
        ASSERT_NE(book, nullptr);
        ASSERT_EQ(book->getPageIndex(), 1);
        EXPECT_EQ(named(book, "pesto") != nullptr, run.pesto);
        for (const std::string& press : run.presses) act(book, press);
        EXPECT_EQ(profile()->getHouseSpecialOrder(), run.saved);
        // The overview belongs to the same tab, so the tab alone doesn't tell; an index above 0
        // marks the editor.
        EXPECT_EQ(book->getCurrentTab() == RecipeBook::HOUSE_SPECIAL_TAB && book->getPageIndex() > 0, run.stillEditing);
        EXPECT_EQ(showing(book->getCloseButton()), !run.stillEditing);
        // The scene is popped directly because the close button is hidden in a run that ends
        // inside the editor. The frames after it let the change settle before the next book is
        // looked up by name.
        engine::Director::getInstance()->popScene();
        stepFrames(2);
    }
}

TEST_F(HouseSpecialEditorTest, TheDefaultShowsItsChoicesChecked) {
    // With pesto unlocked both sauce types are on offer, so the tomato mark is a real choice
    // between two.
    PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).unlock(ToppingInfo::kPestoSauce);
    RecipeBook* book = openEditor(kDefault);
    ASSERT_NE(book, nullptr);
    engine::Node* page = book->getRightPage();
    const struct {
        const char* check;
        const char* button;
    } checks[] = {{"sauceCheck", "sauce_full"},
                  {"cheeseCheck", "cheese_full"},
                  {"doughCheck", "regular"},
                  {"tomatoCheck", "tomato"}};
    for (const auto& c : checks) {
        engine::Node* check = named(page, c.check);
        ASSERT_TRUE(showing(check)) << c.check;
        // Positions are relative to the parent, so the comparison holds as long as a mark and its
        // button are placed in the same one.
        EXPECT_EQ(check->getPosition(), named(page, c.button)->getPosition()) << c.check;
    }
    EXPECT_FALSE(showing(named(page, "pestoCheck")));
    EXPECT_FALSE(book->getEdit().pestoChosen);
    EXPECT_FALSE(showing(named(book, RecipeBook::RECIPES_TAB))) << "the other tabs hide in the editor";
    EXPECT_FALSE(showing(book->getCloseButton()));

    // Two turns lead from index 1 to 3, the second half, where the default has its pepperoni.
    act(book, "next");
    act(book, "next");
    ASSERT_EQ(book->getPageIndex(), 3);
    AdvButton* pepperoni = toppingButton(book, kPepperoni);
    ASSERT_NE(pepperoni, nullptr);
    EXPECT_TRUE(showing(pepperoni->getChildByName("check")));
    EXPECT_TRUE(showing(named(book->getLeftPage(), "right_arrow"))) << "the second half is marked";
    EXPECT_FALSE(showing(named(book->getLeftPage(), "left_arrow")));
}

// The editor's left page is the board and its two buttons: the board takes most of the page's height, the
// buttons stand under it side by side, on the page, tall enough that their captions read at a glance.
TEST_F(HouseSpecialEditorTest, TheBoardAndItsButtonsFillTheLeftPage) {
    RecipeBook* book = openEditor(kDefault);
    ASSERT_NE(book, nullptr);
    engine::Node* left = book->getLeftPage();
    const engine::Rect page = test_support::worldBox(left);
    const engine::Rect board = test_support::worldBox(named(left, "pizzaboard"));
    EXPECT_GE(board.size.height, 0.55f * page.size.height);
    EXPECT_TRUE(test_support::holds(page, board));
    // The button height is measured against the window, not the page, since legibility depends on
    // pixels on the screen.
    const float screen = engine::Director::getInstance()->getWinSize().height;
    std::vector<engine::Rect> buttons;
    for (const char* name : {"reset", "save"}) {
        SCOPED_TRACE(name);
        auto* button = named<AdvButton>(left, name);
        ASSERT_NE(button, nullptr);
        const engine::Rect box = test_support::worldBox(button);
        EXPECT_TRUE(test_support::holds(page, box));
        EXPECT_FALSE(test_support::overlaps(board, box));
        // On a window 768 high the limit is 0.055 * 768 = 42.2, and 0.45 of that gives a caption
        // of about 19 px.
        EXPECT_GE(box.size.height, 0.055f * screen) << "a caption of 0.45 of the button reads at 18 px";
        buttons.push_back(box);
    }
    EXPECT_FALSE(test_support::overlaps(buttons[0], buttons[1]));
}

TEST_F(HouseSpecialEditorTest, SavingStampsTheDayNamesTheSpecialAndDrawsTheQueueAgain) {
    profile()->setDay(7);
    profile()->setHouseSpecialTitle("");
    // The queue is emptied first, so orders found in it after the save were drawn since.
    OrderQueue::getInstance()->setDayQueue({}, 0);
    RecipeBook* book = openEditor(kDefault);
    ASSERT_NE(book, nullptr);
    act(book, "save");
    EXPECT_EQ(profile()->getHouseSpecialLastChangedDay(), 7);
    EXPECT_EQ(profile()->getHouseSpecialTitle(), "House Special");
    EXPECT_FALSE(OrderQueue::getInstance()->dayQueue().empty()) << "the day's orders drawn again";

    profile()->setHouseSpecialTitle("Grandma's");
    // Saving went back to the overview, so the editor has to be opened again before the second
    // save.
    act(book, "create");
    act(book, "save");
    EXPECT_EQ(profile()->getHouseSpecialTitle(), "Grandma's") << "a title of the player's own stays";
}

TEST_F(HouseSpecialEditorTest, TheOverviewShowsTheStoredPizzaOrAnEmptyBoard) {
    const struct {
        const char* stored;
        bool pizza;
        // The caption and the pizza are decided separately: "[[[|||" can't be drawn as a pizza,
        // yet the button still says "Edit" because a text is stored.
        const char* caption;
    } cases[] = {{kDefault, true, "Edit"}, {"", false, "Create"}, {"[[[|||", false, "Edit"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        profile()->setHouseSpecialOrder(c.stored);
        RecipeBook* book = openBook();
        ASSERT_NE(book, nullptr);
        pressAndWait(book, RecipeBook::HOUSE_SPECIAL_TAB);
        EXPECT_EQ(named(book->getRightPage(), "housePizza") != nullptr, c.pizza);
        auto* create = dynamic_cast<AdvButton*>(book->getCreateRecipeButton());
        ASSERT_NE(create, nullptr);
        EXPECT_EQ(create->getCaption()->getString(), c.caption);
        EXPECT_FALSE(showing(named(book, "rightArrow"))) << "the House Special has no page arrows";
        engine::Director::getInstance()->popScene();
        stepFrames(2);
    }
}

}  // namespace
}  // namespace recipe_book_test
