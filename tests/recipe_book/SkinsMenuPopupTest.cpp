// The chooser of a topping's look: paging wraps both ways over the topping's own look and its offered looks,
// "Select" keeps the shown look (the own look as id 0 and the topping's code), closing any other way keeps the
// stored one, the ribbon fits the look's name, and a stored look the list does not hold opens the own look.
#include "core/ProfileWriteMode.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "game/orders/OrderWords.h"
#include "night/SkinsMenuPopup.h"
#include "recipe_book/RecipeBookFixture.h"
#include "core/PlayerProfile.h"
#include "game/toppings/PlayerToppings.h"
#include "game/toppings/ToppingSkins.h"

namespace recipe_book_test {

namespace {

// The topping the fixture's choosers open for; its own look goes by the code "pe", which the
// selecting test expects back.
constexpr int32_t kLooksTopping = 3;

// Fills just the three fields these tests rely on: the id kept as the player's choice, the sprite
// name that stands as the look's code, and the label shown as the title. The rest of the item
// keeps its defaults.
DecorItemInfo look(int32_t id, const std::string& sprite, const std::string& name) {
    DecorItemInfo item;
    item.id = id;
    item.spriteName = sprite;
    item.label = name;
    return item;
}

// Each test gets a fresh fixture, so the count of selections starts at 0. A test pages by button
// name through pressIn and reads the result from the title, the page or the stored look.
class SkinsMenuTest : public RecipeBookTest {
protected:
    // The pepperoni chooser with a heart look (1) and a star look (2), on the running scene.
    SkinsMenuPopup* openChooser(std::vector<DecorItemInfo> looks = {look(1, "pe_heart", "Heart Pepperoni"),
                                                                    look(2, "pe_star", "Star Pepperoni")}) {
        SkinsMenuPopup* chooser = SkinsMenuPopup::create(kLooksTopping, std::move(looks));
        if (!chooser) return nullptr;
        // The callback writes to the fixture, so the chooser must not report a selection after the
        // test has ended.
        chooser->onSelected = [this] { ++selections; };
        Harness::runningScene()->addChild(chooser, 10);
        stepFrames(1);
        return chooser;
    }
    static std::string title(SkinsMenuPopup* chooser) { return chooser->getTitleLabel()->getString(); }
    static void pressIn(SkinsMenuPopup* chooser, const std::string& name) {
        named<AdvButton>(chooser, name)->performClick();
    }

    int selections = 0;
};

// Page 0 is the own look, 1 the heart and 2 the star. Three presses make a full round: right
// visits 1, 2, 0 and left visits 2, 1, 0, so each direction crosses the wrap once.
TEST_F(SkinsMenuTest, TheArrowsPageBothWaysOverTheLooks) {
    SkinsMenuPopup* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    // The own look is not in the list handed to the chooser, so its expected title comes from the
    // order words instead of a label.
    const std::string own = OrderWords::toppingName(kLooksTopping, false, true, false);
    EXPECT_EQ(title(chooser), own);
    std::vector<std::string> right, left;
    for (int i = 0; i < 3; ++i) {
        pressIn(chooser, "right");
        right.push_back(title(chooser));
    }
    EXPECT_EQ(right, (std::vector<std::string>{"Heart Pepperoni", "Star Pepperoni", own}));
    for (int i = 0; i < 3; ++i) {
        pressIn(chooser, "left");
        left.push_back(title(chooser));
    }
    EXPECT_EQ(left, (std::vector<std::string>{"Star Pepperoni", "Heart Pepperoni", own}));
    EXPECT_NE(chooser->getPreviewZuzuz(), nullptr);
}

TEST_F(SkinsMenuTest, SelectingTheOwnLookStoresNothingButTheCode) {
    GameManager* manager = GameManager::getInstance();
    // A look is kept in two places, its id in the player's toppings and its code in ToppingSkins.
    // Both are set to the star here so that the test can see both go back.
    PlayerToppings(*manager, *PlayerProfile::getInstance()).setItemSkinId(kLooksTopping, 2, WriteMode::Active);
    ToppingSkins::getInstance()->set(kLooksTopping, "pe_star");
    SkinsMenuPopup* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->getPage(), 2) << "opens on the stored look";
    EXPECT_TRUE(chooser->getSelectButton()->isBright());
    // From page 2 of 0 to 2, right wraps to page 0, the own look.
    pressIn(chooser, "right");
    // Brightness marks the stored look and does not gate the press: the click on the dim button
    // below still selects.
    EXPECT_FALSE(chooser->getSelectButton()->isBright()) << "not the stored look";
    chooser->getSelectButton()->performClick();
    EXPECT_EQ(PlayerToppings(*manager, *PlayerProfile::getInstance()).itemSkinId(kLooksTopping), 0);
    EXPECT_EQ(ToppingSkins::getInstance()->get(kLooksTopping), "pe");
    EXPECT_EQ(selections, 1);
    EXPECT_TRUE(chooser->isClosing());
}

TEST_F(SkinsMenuTest, ClosingAnyOtherWayKeepsTheStoredLook) {
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "close button");
        PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance())
            .setItemSkinId(kLooksTopping, 1, WriteMode::Active);
        // A failed expectation does not end the loop, so without this a selection counted in the
        // first round would also fail the second.
        selections = 0;
        SkinsMenuPopup* chooser = openChooser();
        ASSERT_NE(chooser, nullptr);
        // Moves from the stored heart, page 1, to the star, page 2. A close that wrongly kept the
        // shown look would leave 2 in the profile, not 1.
        pressIn(chooser, "right");
        if (escape) input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
        else chooser->getCloseButton()->performClick();
        EXPECT_TRUE(chooser->isClosing());
        step(0.5f);
        EXPECT_EQ(PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).itemSkinId(kLooksTopping),
                  1);
        EXPECT_EQ(selections, 0);
    }
}

TEST_F(SkinsMenuTest, TheRibbonFitsTheNameWithinItsBounds) {
    const std::string longName(200, 'W');
    SkinsMenuPopup* chooser = openChooser({look(1, "pe_heart", "Hi"), look(2, "pe_star", longName)});
    ASSERT_NE(chooser, nullptr);
    // With a window 600 wide and a close button 60 wide, the ribbon must be at least 299.5 for
    // "Hi" and at most 480.5 for the long name; the half unit allows for rounding.
    const float W = chooser->getWindow()->getContentSize().width;
    const float closeWidth = chooser->getCloseButton()->getContentSize().width;
    pressIn(chooser, "right");
    EXPECT_GE(chooser->getRibbon()->getContentSize().width, 0.5f * W - 0.5f) << "a short name keeps half the window";
    pressIn(chooser, "right");
    EXPECT_LE(chooser->getRibbon()->getContentSize().width, W - 2 * closeWidth + 0.5f) << "a long one stops short";
}

// Id 99 matches neither look, so page 0 opens. Select stays dim there because the stored id is
// still 99, not the own look's 0.
TEST_F(SkinsMenuTest, AStoredLookTheListDoesNotHoldOpensTheOwnLook) {
    PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance())
        .setItemSkinId(kLooksTopping, 99, WriteMode::Active);
    SkinsMenuPopup* chooser = openChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->getPage(), 0);
    EXPECT_FALSE(chooser->getSelectButton()->isBright());
}

TEST_F(SkinsMenuTest, AsASceneItPopsAndThenTellsItsOpener) {
    int closed = 0;
    engine::Scene* scene = SkinsMenuPopup::createScene(nullptr, [&closed] { ++closed; });
    ASSERT_NE(scene, nullptr) << "the shop offers looks";
    // Taken before the push, as afterwards the running scene is the chooser's own.
    engine::Scene* under = Harness::runningScene();
    engine::Director::getInstance()->pushScene(scene);
    stepFrames(2);
    auto* chooser = named<SkinsMenuPopup>(scene, "skinsMenu");
    ASSERT_NE(chooser, nullptr);
    chooser->getCloseButton()->performClick();
    stepFrames(2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Harness::runningScene(), under);
}

}  // namespace
}  // namespace recipe_book_test
