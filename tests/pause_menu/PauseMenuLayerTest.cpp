// The pause menu on its own: which sub-buttons, captions and badges each opener gets, the ways out (a second close
// ignored, the shop per opener, the photo), the quit question per opener, and settings over the open menu.
#include "pause_menu/PauseMenuFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/HUDLayer.h"
#include "ui/PopupView.h"
#include "ui/PromptLayer.h"
#include "ui/TextFit.h"

namespace pause_menu_test {

// Every row writes the profile, pushes the menu over the same running scene, reads the open column
// back and closes again, so a row must leave nothing behind for the next one. The garden and calm
// rows carry the same new character and new recipe as the second day row, which shows that the
// mode alone takes those buttons and badges away.
TEST_F(PauseMenuTest, EachOpenerGetsItsButtonsAndBadges) {
    struct Case {
        const char* what;
        PauseMenuMode mode;
        bool camera;  // the opener can take a photo
        // The collection button needs somebody met, and its badge needs more met than seen before:
        // 1 then 2 in day mode shows both, 2 then 2 shows the button without a badge, and 0 then 0
        // shows neither.
        uint32_t previousMet, met;
        bool newRecipe;
        // The shown names joined by single spaces, as column() builds them. Comparing the whole
        // string catches an extra button as well as a missing one.
        const char* column;
        bool pausedBadge, collectionBadge, recipeBadge;
    };
    const Case cases[] = {
        {"day, nobody met yet", PauseMenuMode::Day, true, 0, 0, false, "settings recipeBook photo shop home", true,
         false, false},
        {"day, someone new met, a new recipe", PauseMenuMode::Day, true, 1, 2, true,
         "settings collection recipeBook photo shop home", true, true, true},
        {"before the day, everyone met seen", PauseMenuMode::DayNotStarted, true, 2, 2, false,
         "settings collection recipeBook photo shop home", true, false, false},
        {"a counter without a camera", PauseMenuMode::Day, false, 0, 0, false, "settings recipeBook shop home", true,
         false, false},
        {"garden", PauseMenuMode::Garden, true, 1, 2, true, "settings shop home", false, false, false},
        {"calm counter", PauseMenuMode::Calm, true, 1, 2, true, "settings home", true, false, false},
    };
    // Only whether the menu is given a camera matters here: the pointer decides if the photo
    // button appears, and no photo is taken.
    CountingCamera camera;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for every row, because the rows share one profile and the values of the row before
        // would otherwise decide the badges.
        profile->setUInt("collectible_character_counter", c.met, false);
        profile->setUInt("prev_collectible_character_counter", c.previousMet, false);
        profile->setHasNewRecipe(c.newRecipe);
        PauseMenuLayer* menu = pushMenu(c.mode, c.camera ? &camera : nullptr);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->getMenuButton()->isExpanded()) << "open at once";
        EXPECT_EQ(column(menu), c.column);
        // The paused badge is looked for as a child of the dim layer, so that layer must have no
        // children at all in the garden.
        EXPECT_EQ(!menu->getMenuButton()->getDimLayer()->getChildren().empty(), c.pausedBadge);
        // badgeShown() asks about the badge's own visibility and not the button's, so a mode that
        // hides a button must leave its badge hidden or absent too.
        EXPECT_EQ(badgeShown(menu, PauseMenuLayer::COLLECTION_BUTTON), c.collectionBadge);
        EXPECT_EQ(badgeShown(menu, PauseMenuLayer::RECIPE_BOOK_BUTTON), c.recipeBadge);
        // Every shown button says what it does, readably, left of itself and clear of the next one; the game
        // behind is dimmed as behind a popup.
        EXPECT_EQ(menu->getMenuButton()->getDimLayer()->getOpacity(), PopupView::DIM_OPACITY);
        for (const char* name :
             {PauseMenuLayer::SETTINGS_BUTTON, PauseMenuLayer::COLLECTION_BUTTON, PauseMenuLayer::RECIPE_BOOK_BUTTON,
              PauseMenuLayer::PHOTO_BUTTON, PauseMenuLayer::SHOP_BUTTON, PauseMenuLayer::HOME_BUTTON}) {
            AdvButton* button = shownButton(menu, name);
            // A hidden button needs no caption; the column check above has already settled which
            // ones belong here.
            if (!button) continue;
            auto* caption = dynamic_cast<engine::Label*>(button->getChildByName("caption"));
            ASSERT_NE(caption, nullptr) << name;
            EXPECT_FALSE(caption->getString().empty()) << name;
            // The size that counts is the one on screen: a caption of size 40 drawn at half scale
            // is measured as 20.
            EXPECT_GE(TextFit::fontSize(caption) * TextFit::screenScale(caption), TextFit::kSmallestReadable) << name;
            // The box is in the button's own coordinates, since the caption is its child. A right
            // edge at or below 0 puts the text left of the button, and a bottom and top between 0
            // and the button's height keep it within that button's row.
            const engine::Rect box = caption->getBoundingBox();
            EXPECT_LE(box.getMaxX(), 0.0f) << name;
            EXPECT_GE(box.getMinY(), 0.0f) << name;
            EXPECT_LE(box.getMaxY(), button->getContentSize().height) << name;
        }
        // The frame lets the opener run again. This is an assertion that ends the test, since the
        // later rows would otherwise push their menus over the wrong scene.
        menu->close();
        stepFrames(1);
        ASSERT_EQ(Harness::runningScene(), scene_);
    }
}

// A quick second press (or a press after the menu was asked to leave) must not pop the opener as well, nor
// open a second shop or recipe book over it.
TEST_F(PauseMenuTest, ASecondCloseIsIgnored) {
    engine::Director* director = engine::Director::getInstance();
    PauseMenuLayer* menu = pushMenu(PauseMenuMode::Day);
    ASSERT_NE(menu, nullptr);
    // Two scenes: the opener at the bottom and the menu over it. One pop must bring this to 1.
    ASSERT_EQ(director->getSceneStackSize(), 2u);
    // All four calls come before the next frame, as from a player pressing faster than the scenes
    // change. The first close decides; the other three must find the menu already leaving and do
    // nothing.
    menu->close();
    menu->close();
    menu->openNightShop();
    menu->openRecipeBook();
    stepFrames(1);
    EXPECT_EQ(director->getSceneStackSize(), 1u);
    EXPECT_EQ(Harness::runningScene(), scene_);
    EXPECT_TRUE(shopsOpened.empty());

    // The same through the player's hands: the menu button folds the column, then leaves once.
    menu = pushMenu(PauseMenuMode::Day);
    ASSERT_NE(menu, nullptr);
    // The menu is pushed with its column open, so this tap folds it. The step covers the folding
    // animation and a little more, after which the menu must have left by itself, without a second
    // tap.
    input().tapNode(menu->getMenuButton()->getMainButton());
    step(ExpandMenuButton::ANIMATION_TIME + 0.2f);
    EXPECT_EQ(director->getSceneStackSize(), 1u);
    EXPECT_EQ(Harness::runningScene(), scene_);
}

// The shop button closes the menu and, where the opener allows it, puts the night shop in its
// place. The scene is only written down by the fixture's slot, so the test sees the flags and the
// tab the menu asked for without building a shop.
TEST_F(PauseMenuTest, TheShopOpensTheNightShopByOpener) {
    struct Case {
        const char* what;
        PauseMenuMode mode;
        bool gardenLearned;
        // In the form the fixture records: the flags as a number, a space, then the tab, so flags
        // 19 with the tab COUNTERS read "19 COUNTERS".
        const char* opened;  // the night scene's flags and tab, or empty
    };
    const Case cases[] = {
        {"day", PauseMenuMode::Day, false, "19 COUNTERS"},
        {"before the day", PauseMenuMode::DayNotStarted, false, "19 COUNTERS"},
        {"garden, its lesson done", PauseMenuMode::Garden, true, "3 GARDEN_SEEDS"},
        {"garden, not learned yet: only closes", PauseMenuMode::Garden, false, ""},
    };
    engine::Director* director = engine::Director::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture keeps adding to this list for the whole test, so each row has to start it
        // empty.
        shopsOpened.clear();
        profile->setChapter4GardenGarlicTutorialDone(c.gardenLearned);
        PauseMenuLayer* menu = pushMenu(c.mode);
        ASSERT_NE(menu, nullptr);
        AdvButton* shop = shownButton(menu, PauseMenuLayer::SHOP_BUTTON);
        // The button must be there in the garden that is not learned yet as well; only what its
        // press does differs.
        ASSERT_NE(shop, nullptr);
        input().tapNode(shop);
        input().tapNode(shop);  // a quick second press opens no second shop
        stepFrames(1);
        // Calling front() on an empty vector is undefined, so a press that opened nothing is read
        // as empty text, which is what the last row expects.
        EXPECT_EQ(shopsOpened.empty() ? "" : shopsOpened.front(), std::string(c.opened));
        EXPECT_LE(shopsOpened.size(), 1u);
        // The opener and the shop make 2; a menu left lying between them would make 3. When
        // nothing opens, only the opener remains.
        EXPECT_EQ(director->getSceneStackSize(), c.opened[0] ? 2u : 1u) << "the menu gone, the shop over the opener";
        // Drops the shop, if one was opened, so that the next row again pushes its menu straight
        // over the opener.
        director->popToRootScene();
        stepFrames(1);
    }
    // The calm counter stands outside the table because it has no shop button to press.
    PauseMenuLayer* calm = pushMenu(PauseMenuMode::Calm);
    ASSERT_NE(calm, nullptr);
    EXPECT_EQ(shownButton(calm, PauseMenuLayer::SHOP_BUTTON), nullptr);
}

// Quitting asks first; "Quit" leaves for the title. From a day it drops the day's unsaved progress.
TEST_F(PauseMenuTest, HomeAsksThenQuitsByOpener) {
    struct Case {
        const char* what;
        PauseMenuMode mode;
        bool detailedQuestion;  // the three-line question, else the simple prompt
    };
    const Case cases[] = {
        {"day", PauseMenuMode::Day, true},
        {"garden", PauseMenuMode::Garden, true},
        {"calm counter", PauseMenuMode::Calm, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        titlesOpened = 0;
        // Opens a session so that quitting has unsaved progress to drop; without it the check
        // after "Quit" would prove nothing.
        profile->beginProvisionalSession();
        PauseMenuLayer* menu = pushMenu(c.mode);
        ASSERT_NE(menu, nullptr);
        input().tapNode(shownButton(menu, PauseMenuLayer::HOME_BUTTON));
        stepFrames(1);
        engine::Node* question = menu->getChildByName(PauseMenuLayer::QUIT_POPUP);
        ASSERT_NE(question, nullptr);
        // Both types are tested, so a question of the wrong kind fails on both lines.
        EXPECT_EQ(dynamic_cast<CustomizedPopupLayer*>(question) != nullptr, c.detailedQuestion);
        EXPECT_EQ(dynamic_cast<PromptLayer*>(question) != nullptr, !c.detailedQuestion);
        EXPECT_TRUE(menu->isOpen()) << "the menu waits behind the question";
        // Gives the question time to come up before its buttons are pressed.
        step(0.4f);

        // The buttons are found by their English captions, which works because the fixture starts
        // the game in English.
        AdvButton* resume = test_support::buttonCaptioned(question, "Resume");
        ASSERT_NE(resume, nullptr);
        input().tapNode(resume);
        step(0.6f);
        EXPECT_EQ(menu->getChildByName(PauseMenuLayer::QUIT_POPUP), nullptr);
        EXPECT_EQ(titlesOpened, 0);

        // Asking again after "Resume" shows that the first question left the menu usable and that
        // its home button still answers.
        input().tapNode(shownButton(menu, PauseMenuLayer::HOME_BUTTON));
        step(0.4f);
        question = menu->getChildByName(PauseMenuLayer::QUIT_POPUP);
        ASSERT_NE(question, nullptr);
        input().tapNode(test_support::buttonCaptioned(question, "Quit"));
        step(2.0f);
        EXPECT_EQ(titlesOpened, 1);
        // Only the day and garden rows require the session to be over; for the calm counter the
        // test demands nothing either way.
        if (c.detailedQuestion) {
            EXPECT_FALSE(profile->isInProvisionalSession()) << "the day's progress dropped";
        }
        // A row that leaves its session open has it ended here, so no session passes to the next
        // row or out of the test.
        if (profile->isInProvisionalSession()) profile->endProvisionalSession(false);
        engine::Director::getInstance()->popToRootScene();
        stepFrames(1);
    }
}

TEST_F(PauseMenuTest, ThePhotoLeavesTheMenuThenAsksTheSceneBelow) {
    CountingCamera camera;
    PauseMenuLayer* menu = pushMenu(PauseMenuMode::Day, &camera);
    ASSERT_NE(menu, nullptr);
    AdvButton* photo = shownButton(menu, PauseMenuLayer::PHOTO_BUTTON);
    ASSERT_NE(photo, nullptr);
    // Two quick presses must make one photo, so the camera counts calls instead of keeping a flag.
    // The opener running again shows that the menu went away as well.
    input().tapNode(photo);
    input().tapNode(photo);
    stepFrames(1);
    EXPECT_EQ(camera.photos, 1);
    EXPECT_EQ(Harness::runningScene(), scene_);
}

TEST_F(PauseMenuTest, SettingsOpenOverTheOpenMenu) {
    PauseMenuLayer* menu = pushMenu(PauseMenuMode::Garden);
    ASSERT_NE(menu, nullptr);
    input().tapNode(shownButton(menu, PauseMenuLayer::SETTINGS_BUTTON));
    stepFrames(1);
    PopupView* settings = nullptr;
    // The settings popup is recognised by its type among the menu's children, as the test relies
    // on no name for it.
    for (engine::Node* child : menu->getChildren())
        if (auto* popup = dynamic_cast<PopupView*>(child)) settings = popup;
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->getDimLayer(), nullptr);
    // Out of 255, so about 70 percent dark.
    EXPECT_EQ(settings->getDimLayer()->getOpacity(), 178);
    EXPECT_TRUE(menu->isOpen());
    // Settings are a child of the menu and not a scene of their own, so the running scene must
    // still be the menu's.
    EXPECT_EQ(Harness::runningScene(), menu->getScene());
}

// The garden's HUD opens the garden's menu over a picture of the garden, where its button stands.
TEST_F(PauseMenuTest, TheGardenHudOpensTheGardenMenu) {
    // This menu is made by the HUD and not by pushMenu(), so the test covers the mode, the
    // backdrop and the button's place that the HUD passes on.
    HUDLayer* hud = HUDLayer::create();
    ASSERT_NE(hud, nullptr);
    scene_->addChild(hud);
    const engine::Vec2 topRight(1, 1);
    AdvButton* button = hud->addMenuButton(topRight);
    // Places the button in its corner. It has to come before the tap and before the position is
    // compared below.
    hud->layoutAnchor(topRight);
    stepFrames(1);
    input().tapNode(button);
    stepFrames(1);
    PauseMenuLayer* menu = nullptr;
    // The assignment in the condition sets the pointer back to null at every child of another
    // type, so it ends null when the scene holds no menu.
    for (engine::Node* child : Harness::runningScene()->getChildren())
        if ((menu = dynamic_cast<PauseMenuLayer*>(child))) break;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getMode(), PauseMenuMode::Garden);
    EXPECT_NE(menu->getChildByName("backdrop"), nullptr);
    // The HUD button's position is relative to its parent, so it is turned into world coordinates
    // first. The two match only when the menu's button stands exactly over the one pressed.
    EXPECT_EQ(menu->getMenuButton()->getPosition(), button->getParent()->convertToWorldSpace(button->getPosition()));
    // The column unfolds with an animation here, so its buttons are read only after that time has
    // passed.
    step(ExpandMenuButton::ANIMATION_TIME + 0.2f);
    EXPECT_EQ(column(menu), "settings shop home") << "unfolded as it entered";
}

}  // namespace pause_menu_test
