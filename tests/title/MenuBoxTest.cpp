// The menu box in the title's corner: unfolding its enabled buttons into a column and folding them back.
#include "TitleTestSupport.h"
#include "game/SheetHolds.h"
#include "title/SettingsLayer.h"
#include "title/SocialCategoryButton.h"
#include "ui/AdvButton.h"

namespace {

using engine::testing::Harness;
using title_test::TitleTest;

// Presses a menu box and compares its buttons' places and visibility once the movement has ended.
// The first three tests build their own box with makeBox, one flag per button, while the last one
// uses the box of a real title and follows it to the settings and back. A tap flips the box
// between folded and unfolded, so each check depends on the taps before it.
class MenuBoxTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        SheetHolds::getInstance()->load("Intro Sprites");
    }
    // A box in the middle of the screen with `enabled.size()` buttons.
    SocialCategoryButton* makeBox(const std::vector<bool>& enabled) {
        SocialCategoryButton* box = SocialCategoryButton::create("mainmenu/menu_icon");
        box->setPosition(600, 600);
        for (bool on : enabled) {
            AdvButton* button = AdvButton::create("mainmenu/topbox", "mainmenu/topbox", "mainmenu/topbox");
            button->setEnabled(on);
            box->addSubButton(button);
        }
        scene_->addChild(box);
        return box;
    }
};

TEST_F(MenuBoxTest, EnabledButtonsUnfoldIntoRowsAndFoldBack) {
    SocialCategoryButton* box = makeBox({true, false, true});
    const engine::Size size = box->getContentSize();
    const auto& buttons = box->getSubButtons();
    input().tapNode(box);
    advance(1.0f);
    EXPECT_TRUE(box->isExpanded());
    // Rows run downwards, hence the minus. Row k has its top edge at height + k * row, and the
    // button's centre lies half a button lower. With a box 100 high, a step of 1 and buttons 80
    // high, the centres stand at -40 and -140.
    const float row = -SocialCategoryButton::ROW_STEP * size.height;
    const float half = buttons[0]->getContentSize().height / 2;
    EXPECT_TRUE(buttons[0]->isVisible());
    EXPECT_NEAR(buttons[0]->getPositionY(), size.height + row - half, 0.5f);
    EXPECT_FALSE(buttons[1]->isVisible()) << "a disabled button takes no row";
    EXPECT_TRUE(buttons[2]->isVisible());
    // The third button gets row 2, not 3, because rows are counted over the enabled buttons.
    EXPECT_NEAR(buttons[2]->getPositionY(), size.height + 2 * row - half, 0.5f);

    input().tapNode(box);
    advance(1.0f);
    EXPECT_FALSE(box->isExpanded());
    for (const auto& button : buttons) EXPECT_FALSE(button->isVisible());
    // Folding brings the button back to the middle of the box's height, where the next unfolding
    // starts.
    EXPECT_NEAR(buttons[0]->getPositionY(), size.height / 2, 0.5f);
}

TEST_F(MenuBoxTest, WithEveryButtonDisabledAPressOnlyFlipsTheState) {
    SocialCategoryButton* box = makeBox({false, false});
    input().tapNode(box);
    advance(1.0f);
    EXPECT_TRUE(box->isExpanded());
    for (const auto& button : box->getSubButtons()) EXPECT_FALSE(button->isVisible());
}

TEST_F(MenuBoxTest, APressGrowsTheBoxAboutItsCentre) {
    SocialCategoryButton* box = makeBox({true});
    engine::Sprite* sprite = box->getBoxSprite();
    const engine::Vec2 rest = sprite->getPosition();
    input().touchDown(input().nodeCentre(box));
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.05f);
    const engine::Size s = sprite->getContentSize();
    // Growing by 5 % adds 0.05 of the width, so the sprite moves left by half of that to keep its
    // centre: one 200 wide gains 10 and moves by 5.
    EXPECT_NEAR(sprite->getPositionX(), rest.x - 0.025f * s.width, 0.01f);
    input().touchUp(input().nodeCentre(box));
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.0f);
    // Compared exactly, so that repeated presses cannot make the box drift.
    EXPECT_EQ(sprite->getPosition(), rest);
}

TEST_F(MenuBoxTest, TheTitlesBoxOpensSettings) {
    // A known birth date, a finished intro and a day past the first make this a returning player.
    profile()->setPlayerBirthDate(int32_t(now_ - 30 * 365 * 86400LL));
    profile()->setIntroCompleted(true);
    profile()->setDay(4);
    IntroLayer* title = openTitle();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->getMenuBox(), nullptr);
    input().tapNode(title->getMenuBox());
    advance(1.0f);
    engine::Node* settings = Harness::findByName("settingsButton");
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(settings->isVisible());
    input().tapNode(settings);
    step(0.5f);
    auto* popup = dynamic_cast<SettingsLayer*>(Harness::findByName("settings"));
    ASSERT_NE(popup, nullptr);
    input().tapNode(popup->getCloseButton());
    step(0.5f);
    EXPECT_EQ(Harness::findByName("settings"), nullptr);
}

}  // namespace
