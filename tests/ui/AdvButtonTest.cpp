// The game's button: the click sound, the lock after a tap, tabs, the release override and the held look,
// played with taps through the harness.
#include "UiTestSupport.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/ChapterButton.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Vec2;
using TouchType = engine::ui::Widget::TouchEventType;

class AdvButtonTest : public ui_test::UiTest {
protected:
    // A green button at `position` whose callback writes "<name>:<phase>" into the test's log.
    AdvButton* addLoggedButton(const std::string& name, const Vec2& position, bool selectOnClick = false) {
        AdvButton* button = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed",
                                              "ui/greenbutton_disabled", selectOnClick);
        button->setName(name);
        button->setPosition(position);
        button->setClickCallback([this, name](engine::Ref*, TouchType type) {
            static const char* const phases[] = {"began", "moved", "ended", "cancelled"};
            log_.push_back(name + ":" + phases[int(type)]);
        });
        scene_->addChild(button);
        return button;
    }
    static void tapOn(const engine::Node* node) { engine::testing::Harness::input().tapNode(node); }
    static bool showsPressedLook(AdvButton* button) { return button->getRendererClicked()->isVisible(); }
};

TEST_F(AdvButtonTest, TheClickSoundPlaysOncePerPressEvenWhenThePressIsCancelled) {
    AdvButton* button = addLoggedButton("ok", Vec2(400, 400));
    AdvButton* silent = addLoggedButton("quiet", Vec2(800, 400));
    button->setClickSound("Audio/Button Forward", 0.5f);
    AudioManager::getInstance()->setEffectVolume(0.8f);

    tapOn(button);
    EXPECT_EQ(takeSounds(), "play Audio/Button Forward.mp3 0.4");
    // Pressed, then dragged away and let go outside: still one sound, and the callback hears the cancel.
    input().touchDown(Vec2(400, 400));
    input().touchMove(Vec2(700, 700));
    input().touchUp(Vec2(700, 700));
    input().touchDown(Vec2(400, 400));
    input().touchCancel();
    EXPECT_EQ(takeSounds(), "play Audio/Button Forward.mp3 0.4 | play Audio/Button Forward.mp3 0.4");
    tapOn(silent);
    EXPECT_EQ(takeSounds(), "");
    EXPECT_EQ(takeLog(),
              "ok:began ok:ended ok:began ok:moved ok:cancelled ok:began ok:cancelled quiet:began quiet:ended");
}

TEST_F(AdvButtonTest, TheAutoReleaseDelayLocksTheButtonAfterATap) {
    AdvButton* button = addLoggedButton("ok", Vec2(400, 400));
    button->autoReleaseDelay = 0.5f;
    tapOn(button);
    EXPECT_EQ(takeLog(), "ok:began ok:ended");
    step(0.3f);
    tapOn(button);
    EXPECT_EQ(takeLog(), "");  // locked
    EXPECT_FALSE(button->isEnabled());
    step(0.25f);
    EXPECT_TRUE(button->isEnabled());
    tapOn(button);
    EXPECT_EQ(takeLog(), "ok:began ok:ended");
}

TEST_F(AdvButtonTest, TabsSelectOnTapAndExclusiveOnesDeselectTheirSiblings) {
    for (bool exclusive : {true, false}) {
        SCOPED_TRACE(exclusive ? "exclusive" : "not exclusive");
        AdvButton* tabs[3];
        for (int i = 0; i < 3; ++i) {
            tabs[i] = addLoggedButton("tab" + std::to_string(i), Vec2(300 + 250 * i, 400), true);
            tabs[i]->exclusiveSelection = exclusive;
        }
        tapOn(tabs[0]);
        tapOn(tabs[1]);
        EXPECT_EQ(tabs[0]->isSelected(), !exclusive);
        EXPECT_TRUE(tabs[1]->isSelected());
        EXPECT_FALSE(tabs[2]->isSelected());
        // A selected tab shows its pressed look and is disabled: tapping it again does nothing.
        EXPECT_TRUE(showsPressedLook(tabs[1]));
        EXPECT_FALSE(tabs[1]->isEnabled());
        takeLog();
        tapOn(tabs[1]);
        EXPECT_EQ(takeLog(), "");
        for (AdvButton* tab : tabs) tab->removeFromParent();
    }
}

TEST_F(AdvButtonTest, TheReleaseOverrideTakesTheTapOverAfterThePress) {
    AdvButton* button = addLoggedButton("locked", Vec2(400, 400), true);
    int overrides = 0;
    button->setReleaseOverride([&] { ++overrides; });
    tapOn(button);
    EXPECT_EQ(overrides, 1);
    EXPECT_EQ(takeLog(), "locked:began");  // the press still reaches the callback, the release does not
    EXPECT_FALSE(button->isSelected());
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(AdvButtonTest, HoldPressedKeepsThePressedLookUntilCleared) {
    AdvButton* button = addLoggedButton("held", Vec2(400, 400));
    // Colours that read on the green button's face and on its pressed face, so the caption keeps them.
    const engine::Color4B normal(255, 236, 144, 255), pressed(255, 250, 240, 255);
    button->setTitle("Go", "ChalkboardSE-Regular.fnt", 0.5f, normal, pressed);
    const float normalY = button->getCaption()->getPositionY();
    button->holdPressed();
    tapOn(button);
    EXPECT_TRUE(showsPressedLook(button));
    EXPECT_LT(button->getCaption()->getPositionY(), normalY);  // the caption sinks with the picture
    EXPECT_EQ(button->getCaption()->getTextColor(), pressed);
    button->setHoldPressed(false);
    EXPECT_FALSE(showsPressedLook(button));
    EXPECT_FLOAT_EQ(button->getCaption()->getPositionY(), normalY);
    EXPECT_EQ(button->getCaption()->getTextColor(), normal);
}

// A white caption on the green button is edged in its dark shade; greyed, the caption turns dark and the dark edge
// would swallow it, so it goes while the grey picture shows and comes back with the green one. An edge the screen
// drew itself is left alone.
TEST_F(AdvButtonTest, TheCaptionsDarkEdgeLeavesAGreyedButtonAndComesBack) {
    AdvButton* button = addLoggedButton("claim", Vec2(400, 400));
    button->setTitle("Claim", "ChalkboardSE-Regular.fnt", 0.5f, engine::Color4B::WHITE, engine::Color4B::WHITE);
    AdvLabel* caption = button->getCaption();
    ASSERT_GT(caption->getOutlineSize(), 0);
    const engine::Color4B edge = caption->getOutlineColor();
    button->setEnabled(false);
    ASSERT_TRUE(button->getRendererDisabled()->isVisible());
    EXPECT_EQ(caption->getOutlineSize(), 0);
    button->setEnabled(true);
    EXPECT_GT(caption->getOutlineSize(), 0);
    EXPECT_EQ(caption->getOutlineColor(), edge);

    const engine::Color4B own(200, 40, 40, 255);
    caption->enableOutline(own, 3);
    button->setEnabled(false);
    EXPECT_EQ(caption->getOutlineColor(), own);
    EXPECT_EQ(caption->getOutlineSize(), 3);
}

TEST_F(AdvButtonTest, CaptionsOfEastAsianLanguagesSitLower) {
    AdvButton* english = addLoggedButton("en", Vec2(400, 400));
    english->setTitle("Go", "ChalkboardSE-Regular.fnt", 0.5f, engine::Color4B::WHITE, engine::Color4B::WHITE);
    setLanguage("ja");
    AdvButton* japanese = addLoggedButton("ja", Vec2(800, 400));
    japanese->setTitle("Go", "ChalkboardSE-Regular-ja.fnt", 0.5f, engine::Color4B::WHITE, engine::Color4B::WHITE);
    const float height = english->getContentSize().height;
    EXPECT_NEAR(english->getCaption()->getPositionY() - japanese->getCaption()->getPositionY(), 0.02f * height, 1e-3f);
}

// A reward button with an enlarged money icon beside its amount: the icon ends before the first digit.
TEST_F(AdvButtonTest, AnEnlargedIconLeavesTheCentredCaptionUncovered) {
    for (const float iconScale : {1.0f, 1.934f}) {
        SCOPED_TRACE(iconScale);
        AdvButton* button = addLoggedButton("claim", Vec2(400, 400));
        button->setScale9Enabled(true);
        const float h = button->getContentSize().height;
        button->setContentSize(engine::Size(2.4f * h, h));
        button->setIcon("ui/money_icon");
        button->setTitle("1,500", "ChalkboardSE-Regular.fnt", 0.6f, engine::Color4B::WHITE, engine::Color4B::WHITE);
        button->setIconScale(iconScale);
        button->centreIconAndCaption = true;
        button->updateLayout();
        engine::Sprite* icon = button->getIcon();
        AdvLabel* caption = button->getCaption();
        ASSERT_TRUE(icon && caption);
        const float iconRight = icon->convertToWorldSpace(Vec2(icon->getContentSize().width, 0)).x;
        const float captionLeft = caption->convertToWorldSpace(Vec2::ZERO).x;
        EXPECT_LE(iconRight, captionLeft);
        button->removeFromParent();
    }
}

TEST_F(AdvButtonTest, TheNotifyBadgePulsesAtTheTopRightCornerUntilRemoved) {
    AdvButton* button = addLoggedButton("news", Vec2(400, 400));
    button->setNotifyBadge(true);
    button->setNotifyBadge(true);  // one badge only
    engine::Sprite* badge = button->getNotifyBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getPosition(), Vec2(button->getContentSize().width, button->getContentSize().height));
    EXPECT_FLOAT_EQ(badge->getScale(), 0.8f);
    step(1.0f / 6 + 0.05f);
    EXPECT_GT(badge->getScale(), 0.85f);
    // Selecting the button takes the badge away.
    button->setSelected(true);
    EXPECT_EQ(button->getNotifyBadge(), nullptr);
}

TEST_F(AdvButtonTest, AChapterButtonStartsLockedAndItsPadlockOpens) {
    ChapterButton* chapter = ChapterButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed",
                                                   "ui/greenbutton_disabled", false, 0.1f);
    scene_->addChild(chapter);
    chapter->setTitle("Chapter 2", "ChalkboardSE-Regular.fnt", 0.4f, engine::Color4B::WHITE, engine::Color4B::WHITE);
    chapter->setSubtitle("The winter fair", "ChalkboardSE-Regular.fnt", engine::Color4B::WHITE, 0.9f);
    EXPECT_EQ(chapter->getCaption()->getString(), "Locked");
    // Pressed, the subtitle and the padlock sink with the caption.
    const float subtitleY = chapter->getSubtitle()->getPositionY();
    const float padlockY = chapter->getPadlock()->getPositionY();
    chapter->holdPressed();
    const float drop = 0.1f * chapter->getContentSize().height;
    EXPECT_FLOAT_EQ(chapter->getSubtitle()->getPositionY(), subtitleY - drop);
    EXPECT_FLOAT_EQ(chapter->getPadlock()->getPositionY(), padlockY - drop);
    chapter->setHoldPressed(false);
    EXPECT_FLOAT_EQ(chapter->getPadlock()->getPositionY(), padlockY);

    chapter->unlock(true);
    EXPECT_EQ(chapter->getCaption()->getString(), "Chapter 2");
    step(0.9f);
    EXPECT_TRUE(chapter->getPadlock()->isVisible());
    EXPECT_EQ(chapter->getPadlock()->getSpriteFrame()->getName(), "ui/unlock01");
    step(0.6f);  // halfway through the twelve frames
    EXPECT_NE(chapter->getPadlock()->getSpriteFrame()->getName(), "ui/unlock01");
    step(0.8f);
    EXPECT_FALSE(chapter->getPadlock()->isVisible());
    chapter->unlock(true);  // already open: nothing
    EXPECT_FALSE(chapter->isLocked());
}

}  // namespace
