// The book around its pages: the arrows wrap round each tab's spreads, the House Special tab shows only once its
// lesson is due or seen, nothing the player presses during a page turn acts, the dim under the book, the banner
// in the tall scripts, a book without its pictures staying closed, and the House Special lesson from the book's
// opening to its end at the counter.
#include "counter/CounterSceneFixture.h"
#include "engine/scene/LayerColor.h"
#include "game/GameManager.h"
#include "quests/TutorialHints.h"
#include "recipe_book/RecipeBookFixture.h"

namespace recipe_book_test {

TEST_F(RecipeBookTest, TheArrowsWrapRoundEveryTab) {
    RecipeBook* book = openBook();
    ASSERT_NE(book, nullptr);
    const int recipeSpreads = book->getPageCount();
    ASSERT_GT(recipeSpreads, 1);
    EXPECT_TRUE(pressAndWait(book, "leftArrow"));
    EXPECT_EQ(book->getPageIndex(), recipeSpreads - 1) << "left from the first spread shows the last";
    pressAndWait(book, "rightArrow");
    EXPECT_EQ(book->getPageIndex(), 0) << "right from the last shows the first";

    ASSERT_TRUE(pressAndWait(book, RecipeBook::TOPPINGS_TAB));
    EXPECT_EQ(book->getCurrentTab(), RecipeBook::TOPPINGS_TAB);
    std::vector<int> visited;
    for (int i = 0; i < 5; ++i) {
        pressAndWait(book, "leftArrow");
        visited.push_back(book->getPageIndex());
    }
    EXPECT_EQ(visited, (std::vector<int>{4, 3, 2, 1, 0}));
    visited.clear();
    for (int i = 0; i < 5; ++i) {
        pressAndWait(book, "rightArrow");
        visited.push_back(book->getPageIndex());
    }
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 0}));
}

TEST_F(RecipeBookTest, TheHouseSpecialTabWaitsForItsLesson) {
    const struct {
        bool seen;
        int step;
        std::vector<std::string> tabs;
    } cases[] = {
        {false, 0, {"recipes", "toppings"}},
        {false, 80, {"recipes", "toppings"}},
        {false, 81, {"recipes", "toppings", "housespecial"}},
        {true, 0, {"recipes", "toppings", "housespecial"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + (c.seen ? " seen" : ""));
        profile()->setBool(RecipeBook::HOUSE_SPECIAL_SEEN, c.seen, true);
        lesson()->step = c.step;
        lesson()->active = c.step != 0;
        RecipeBook* book = RecipeBook::create();
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->getTabNames(), c.tabs);
        EXPECT_EQ(book->getCurrentTab(), RecipeBook::RECIPES_TAB);
        EXPECT_FALSE(named<AdvButton>(book, RecipeBook::RECIPES_TAB)->isVisible()) << "drawn on the page instead";
        lesson()->clearOverlayNodes();
    }
}

TEST_F(RecipeBookTest, PressesTabsAndEscapeDuringATurnAreDropped) {
    profile()->setBool(RecipeBook::HOUSE_SPECIAL_SEEN, true, true);
    RecipeBook* book = openBook();
    ASSERT_NE(book, nullptr);
    press(book, "rightArrow");
    ASSERT_TRUE(book->isTurning());
    press(book, "rightArrow");
    press(book, RecipeBook::TOPPINGS_TAB);
    finishTurn();
    EXPECT_FALSE(book->isTurning());
    EXPECT_EQ(book->getPageIndex(), 1) << "one turn only";
    EXPECT_EQ(book->getCurrentTab(), RecipeBook::RECIPES_TAB);

    // In the editor: a second Save, a choice and Escape while the book turns back to the overview do nothing.
    pressAndWait(book, RecipeBook::HOUSE_SPECIAL_TAB);
    pressAndWait(book, "create");
    ASSERT_EQ(book->getPageIndex(), 1);
    ASSERT_TRUE(press(book, "save"));
    ASSERT_TRUE(book->isTurning());
    press(book, "save");
    press(book, "create");
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    finishTurn();
    EXPECT_EQ(book->getPageIndex(), 0);
    EXPECT_EQ(book->getCurrentTab(), RecipeBook::HOUSE_SPECIAL_TAB);
    EXPECT_TRUE(showing(book->getCloseButton())) << "the overview, with the way out back";
    EXPECT_EQ(Harness::findByName("discardPrompt"), nullptr);
    int pages = 0;
    for (engine::Node* child : book->getSpread()->getChildren())
        pages += child->getName() == "leftPage" || child->getName() == "rightPage";
    EXPECT_EQ(pages, 2) << "no page left over from a second turn";
}

TEST_F(RecipeBookTest, ThePictureOfTheOpenerLiesUnderALighterDim) {
    const struct {
        bool backdrop;
        int dim;
    } cases[] = {{true, RecipeBook::BACKDROP_DIM_OPACITY}, {false, PopupView::DIM_OPACITY}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backdrop ? "backdrop" : "none");
        engine::Node* picture = c.backdrop ? engine::Sprite::createWithSpriteFrameName("RecipeBook/page") : nullptr;
        engine::Scene* scene = RecipeBook::createScene(picture);
        ASSERT_NE(scene, nullptr);
        auto* book = named<RecipeBook>(scene, "recipeBook");
        ASSERT_NE(book, nullptr);
        if (picture) {
            // A picture is darkened itself, as the lighter dim would darken it, and the dim layer is not drawn.
            EXPECT_EQ(picture->getParent(), scene);
            EXPECT_EQ(picture->getColor(), engine::Color3B(255 - c.dim, 255 - c.dim, 255 - c.dim));
            EXPECT_FALSE(book->getDimLayer()->isVisible());
        } else {
            EXPECT_EQ(book->getDimLayer()->getOpacity(), c.dim);
            EXPECT_TRUE(book->getDimLayer()->isVisible());
        }
    }
}

// On a wide and on a square screen the book's buttons (arrows, tabs, close) all lie on the screen and none lies
// over another.
TEST_F(RecipeBookTest, TheBooksButtonsStayOnScreenAndApart) {
    profile()->setBool(RecipeBook::HOUSE_SPECIAL_SEEN, true, true);
    onWideAndSquareScreens([this](RecipeBook* book, const engine::Size& screen) {
        std::vector<std::string> names = book->getTabNames();
        names.insert(names.end(), {"leftArrow", "rightArrow", "close"});
        std::vector<std::pair<std::string, engine::Rect>> buttons;
        for (const std::string& name : names)
            if (engine::Node* button = named(book, name); showing(button))
                buttons.emplace_back(name, test_support::worldBox(button));
        ASSERT_EQ(buttons.size(), names.size() - 1) << "every button but the open tab's shows";
        const engine::Rect window(0, 0, screen.width, screen.height);
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_TRUE(test_support::holds(window, buttons[i].second)) << buttons[i].first;
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(test_support::overlaps(buttons[i].second, buttons[j].second))
                    << buttons[i].first << " and " << buttons[j].first;
        }
    });
}

TEST_F(RecipeBookTest, TheBannerSitsSmallerAndLowerInTheTallScripts) {
    const struct {
        const char* language;
        float scale, lowered;
    } cases[] = {
        {"en", 1.0f, 0.0f}, {"ja", 0.8f, 0.05f}, {"ko", 0.8f, 0.05f}, {"zh-TW", 0.8f, 0.05f}, {"zh-CN", 0.8f, 0.02f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        profile()->setCurrentLanguage(c.language);
        RecipeBook* book = RecipeBook::create();
        ASSERT_NE(book, nullptr);
        auto* banner = named<engine::Sprite>(book->getLeftPage(), "banner");
        auto* title = named<AdvLabel>(banner, "bannerTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_FLOAT_EQ(title->getScale(), c.scale);
        EXPECT_NEAR(title->getPositionY(), (0.6f - c.lowered) * banner->getContentSize().height, 1e-3f);
    }
}

TEST_F(RecipeBookTest, ABookWithoutItsPicturesStaysClosed) {
    CsvRows sheets = GameManager::getInstance()->spriteSheetCounts();
    sheets.erase(std::remove_if(sheets.begin(), sheets.end(),
                                [](const CsvRow& row) { return !row.empty() && row.front() == RecipeBook::SHEET; }),
                 sheets.end());
    GameManager::getInstance()->setSpriteSheetTable(sheets);
    EXPECT_EQ(RecipeBook::createScene(nullptr), nullptr);
    EXPECT_EQ(RecipeBook::create(), nullptr);
}

// ---- the House Special lesson --------------------------------------------------------------------------------

class HouseSpecialLessonTest : public counter_test::CounterSceneTest {
protected:
    // The words in the customer's speech bubble; empty when no bubble shows.
    static std::string bubbleWords(Character* customer) {
        engine::Node* bubble = customer ? customer->getBubble() : nullptr;
        if (!test_support::shownOnScreen(bubble)) return "";
        for (engine::Node* child : bubble->getChildren())
            if (auto* label = dynamic_cast<AdvLabel*>(child); label && !label->getString().empty())
                return label->getString();
        return "";
    }
    // Revovure at the counter on her chapter-4 visit with this line, speaking in the shop's bubbles as a customer
    // the counter brings in does.
    static Character* placeRevovure(CounterLayer* counter, const char* dialogue) {
        CustomerVisit visit;
        visit.auxText = "Revovure_Ch4";
        visit.dialogueId = dialogue;
        visit.characterName = "Revovure";
        Character* customer = placeCustomer(counter, {}, visit);
        if (customer) customer->setBubbleLayer(counter->getShopInterior());
        return customer;
    }
    // The book pushed over the counter as its openers push it; nullptr when it did not open.
    static RecipeBook* pushBook() {
        engine::Director::getInstance()->pushScene(RecipeBook::createScene(nullptr));
        stepFrames(2);
        return dynamic_cast<RecipeBook*>(Harness::findByName("recipeBook"));
    }
    static constexpr const char* kThanks = "So that's your House Special!";
};

TEST_F(HouseSpecialLessonTest, TheLessonRunsFromTheBookToTheCounter) {
    auto* counter = openCounter(30);
    ASSERT_NE(counter, nullptr);
    holdArrivals(counter);
    Character* customer = placeRevovure(counter, "CH4_Revovure_Visit2");
    ASSERT_NE(customer, nullptr);
    step(3.0f);

    TutorialSystem* lesson = TutorialSystem::getInstance();
    lesson->active = true;
    lesson->step = 81;
    RecipeBook* book = pushBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(lesson->step, 82) << "opening the book moves on to its tab";
    EXPECT_GT(lesson->getOverlayNodeCount(), 0u) << "a hand and a cut-out on the House Special tab";
    EXPECT_NE(Harness::findByName(book->getHouseSpecialButton(), tutorial_hints::kSlidingHandName), nullptr);

    dynamic_cast<AdvButton*>(book->getHouseSpecialButton())->performClick();
    EXPECT_EQ(lesson->step, 83) << "turning to the tab points at Create";
    ASSERT_NE(book->getCreateRecipeButton(), nullptr);
    advance(1.0f);
    dynamic_cast<AdvButton*>(book->getCreateRecipeButton())->performClick();
    EXPECT_EQ(lesson->step, 84);
    advance(1.0f);
    // The editor hides the book's close button: the lesson's hand shows the way on, Save, then the close button.
    auto* save = dynamic_cast<AdvButton*>(Harness::findByName(book->getLeftPage(), "save"));
    ASSERT_NE(save, nullptr);
    const engine::RefPtr<AdvButton> keepSave(save);  // its page goes as the book turns back
    EXPECT_FALSE(book->getCloseButton()->isVisible());
    EXPECT_NE(Harness::findByName(save, tutorial_hints::kTappingHandName), nullptr) << "a hand on Save";
    save->performClick();
    advance(1.0f);
    EXPECT_EQ(lesson->step, 84);
    ASSERT_TRUE(book->getCloseButton()->isVisible()) << "saved, the book can be closed";
    EXPECT_EQ(Harness::findByName(save, tutorial_hints::kTappingHandName), nullptr);
    EXPECT_NE(Harness::findByName(book->getCloseButton(), tutorial_hints::kTappingHandName), nullptr)
        << "a hand on the close button";
    book->getCloseButton()->performClick();
    advance(4.0f);

    EXPECT_EQ(lesson->step, 0) << "the counter's entry check ends the lesson";
    EXPECT_TRUE(profile->getBool(RecipeBook::HOUSE_SPECIAL_SEEN, false));
    EXPECT_NE(bubbleWords(customer).find(kThanks), std::string::npos) << bubbleWords(customer);
}

// Back at the counter at step 84, whoever stands there marks the lesson seen, and only the customer of the
// House Special visit thanks the player; the lesson moves on in every case.
TEST_F(HouseSpecialLessonTest, BackAtTheCounterOnlyTheAskingCustomerSaysThanks) {
    const struct {
        const char* name;
        const char* dialogue;  // null: nobody at the counter
        bool thanks;
        bool seen;
    } cases[] = {
        {"the asking visit", "CH4_Revovure_Visit2", true, true},
        {"her visit with another line", "revovure_day2", false, true},
        {"nobody at the counter", nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        profile->setBool(RecipeBook::HOUSE_SPECIAL_SEEN, false, true);
        auto* counter = openCounter(30);
        ASSERT_NE(counter, nullptr);
        holdArrivals(counter);
        Character* customer = c.dialogue ? placeRevovure(counter, c.dialogue) : nullptr;
        step(3.0f);
        const std::string before = bubbleWords(customer);

        TutorialSystem* lesson = TutorialSystem::getInstance();
        lesson->active = true;
        lesson->step = 84;
        // The player comes back from the book.
        RecipeBook* book = pushBook();
        ASSERT_NE(book, nullptr);
        book->getCloseButton()->performClick();
        advance(1.0f);

        EXPECT_NE(lesson->step, 84) << "the lesson moves on";
        EXPECT_EQ(profile->getBool(RecipeBook::HOUSE_SPECIAL_SEEN, false), c.seen);
        const std::string words = bubbleWords(customer);
        EXPECT_EQ(words.find(kThanks) != std::string::npos, c.thanks) << words;
        if (!c.thanks && customer) {
            EXPECT_EQ(words, before) << "she says nothing new";
        }
        lesson->active = false;
        lesson->step = 0;
    }
}

}  // namespace recipe_book_test
