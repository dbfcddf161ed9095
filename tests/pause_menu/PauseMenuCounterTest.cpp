// The pause menu as the player meets it on a day-4 counter: the HUD's menu button opens it with its column
// already open over the frozen counter; the photo opens the share dialog with the counter's picture; home,
// then "Quit", goes to the title and drops the day.
#include "counter/CounterSceneFixture.h"
#include "game/money/DayLedger.h"
#include "ui/ExpandMenuButton.h"
#include "engine/scene/RenderTexture.h"
#include "title/ShareLayer.h"
#include "ui/PauseMenuLayer.h"

namespace pause_menu_counter_test {

using engine::testing::Harness;

// The menu is reached by tapping the counter's own button, and the title is replaced by an empty
// scene that counts how often it is opened, so leaving the counter can be checked without the
// title's content.
class PauseMenuCounterTest : public counter_test::CounterSceneTest {
protected:
    void SetUp() override {
        CounterSceneTest::SetUp();
        // The base fixture is set up first, and the slot is filled before apply() puts the links
        // into effect. The lambda holds this, which is valid because links_ is a member of the
        // same fixture.
        links_.slots.titleScene = [this] {
            ++titlesOpened;
            return engine::Scene::create();
        };
        links_.apply();
    }

    // The day-4 counter with the pause menu its HUD button opened; nullptr when either is missing.
    PauseMenuLayer* openMenuOnDayFour(CounterLayer*& counter) {
        // The counter is handed back through the reference even when the menu does not open, and
        // menuButton is kept for later comparisons.
        counter = openCounter(4);
        if (!counter) return nullptr;
        menuButton = Harness::findByName(counter, "menuButton");
        if (!menuButton || !input().tapNode(menuButton)) return nullptr;
        // The tap needs a frame to take effect. The menu is then searched among the scene's
        // children, as it is a sibling of the counter and not part of it.
        stepFrames(1);
        for (engine::Node* child : Harness::runningScene()->getChildren())
            if (auto* menu = dynamic_cast<PauseMenuLayer*>(child)) return menu;
        return nullptr;
    }

    // A missing button, a node of another type and a hidden button all give nullptr, so one check
    // covers the three.
    static AdvButton* shown(PauseMenuLayer* menu, const char* name) {
        auto* button = dynamic_cast<AdvButton*>(Harness::findByName(menu, name));
        return button && button->isVisible() ? button : nullptr;
    }

    engine::Node* menuButton = nullptr;
    int titlesOpened = 0;

private:
    test_support::ScopedScreenLinks links_;
};

TEST_F(PauseMenuCounterTest, TheHudMenuOpensTheListAtOnceOverTheFrozenCounter) {
    CounterLayer* counter = nullptr;
    PauseMenuLayer* menu = openMenuOnDayFour(counter);
    ASSERT_NE(menu, nullptr);
    // The expected mode is taken from the counter, so the test holds whether or not the day has
    // started by the time the menu opens.
    EXPECT_EQ(menu->getMode(), counter->isDayStarted() ? PauseMenuMode::Day : PauseMenuMode::DayNotStarted);
    EXPECT_TRUE(menu->getMenuButton()->isExpanded());
    for (const char* name : {PauseMenuLayer::SETTINGS_BUTTON, PauseMenuLayer::RECIPE_BOOK_BUTTON,
                             PauseMenuLayer::PHOTO_BUTTON, PauseMenuLayer::SHOP_BUTTON, PauseMenuLayer::HOME_BUTTON})
        EXPECT_NE(shown(menu, name), nullptr) << name;
    EXPECT_NE(menu->getChildByName("backdrop"), nullptr) << "the counter's picture behind the menu";
    EXPECT_TRUE(menuButton->isVisible()) << "the counter's own button is back after its picture";
    // The menu's button has to lie exactly over the HUD's, whose position is first converted from
    // its parent's space to the world.
    EXPECT_EQ(menu->getMenuButton()->getPosition(),
              menuButton->getParent()->convertToWorldSpace(menuButton->getPosition()));

    // Resume: the menu button folds the list and the counter carries on.
    input().tapNode(menu->getMenuButton()->getMainButton());
    // The fold takes ANIMATION_TIME, and the extra 0.2 seconds leave room for what follows it.
    step(ExpandMenuButton::ANIMATION_TIME + 0.2f);
    EXPECT_EQ(Harness::runningScene(), counter->getScene());
}

TEST_F(PauseMenuCounterTest, ThePhotoOpensTheShareDialogWithTheCountersPicture) {
    CounterLayer* counter = nullptr;
    PauseMenuLayer* menu = openMenuOnDayFour(counter);
    ASSERT_NE(menu, nullptr);
    input().tapNode(shown(menu, PauseMenuLayer::PHOTO_BUTTON));
    step(1.0f);
    ASSERT_NE(Harness::runningScene(), counter->getScene()) << "the share dialog comes in a scene of its own";
    auto* dialog = dynamic_cast<ShareLayer*>(Harness::findByName("share"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dynamic_cast<engine::RenderTexture*>(Harness::findByName(dialog, "photo")), nullptr)
        << "the counter's clean picture";
    EXPECT_NE(dialog->getShareButton(), nullptr);
    // Closing the dialog has to bring back the very same counter scene, not a new one.
    dialog->getCloseButton()->performClick();
    step(0.5f);
    EXPECT_EQ(Harness::runningScene(), counter->getScene()) << "closing returns to the counter";
}

TEST_F(PauseMenuCounterTest, HomeQuitGoesToTheTitleAndDropsTheDay) {
    CounterLayer* counter = nullptr;
    // The funds are noted before the counter opens, so they are the sum from before the day's
    // session.
    const int32_t morningFunds = profile->getFunds();
    PauseMenuLayer* menu = openMenuOnDayFour(counter);
    ASSERT_NE(menu, nullptr);
    // The day's changes can only be dropped while they are held in a provisional session, so one
    // has to be running.
    ASSERT_TRUE(profile->isInProvisionalSession());
    DayLedger::getInstance().adjustFunds(500);
    // The 500 show in the profile at once, which makes the final comparison proof that they were
    // taken back and not that they never arrived.
    ASSERT_EQ(profile->getFunds(), morningFunds + 500);

    input().tapNode(shown(menu, PauseMenuLayer::HOME_BUTTON));
    // The question needs a moment to appear, and it is a child of the menu itself.
    step(0.4f);
    engine::Node* question = menu->getChildByName(PauseMenuLayer::QUIT_POPUP);
    ASSERT_NE(question, nullptr);
    input().tapNode(buttonCaptioned(question, "Quit"));
    // Leaving runs over several frames, so the title, the session and the funds are checked only
    // after 2 seconds.
    step(2.0f);
    EXPECT_EQ(titlesOpened, 1);
    EXPECT_FALSE(profile->isInProvisionalSession());
    EXPECT_EQ(profile->getFunds(), morningFunds) << "the day's takings are dropped";
}

}  // namespace pause_menu_counter_test
