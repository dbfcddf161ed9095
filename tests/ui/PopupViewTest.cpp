// The popup base: it dims the scene, takes every touch, closes once on its close button or Escape, and
// shrinks to fit the screen.
#include "UiTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "ui/AdvButton.h"
#include "ui/PopupView.h"

namespace {

using engine::Vec2;
using Key = engine::EventKeyboard::KeyCode;

// A bare popup that writes "closed:<name>:<still in a scene>" when its on-closed hook runs.
class JournalPopup : public PopupView {
public:
    // Construction runs in two phases: createAndInit builds the popup from the config, and the log
    // and name are attached afterwards. log_ is therefore still null during init, and
    // onPopupClosed must not run before create returns.
    static JournalPopup* create(std::vector<std::string>* log, const std::string& name,
                                const engine::Size& size = engine::Size(500, 300), bool closeShown = true) {
        JournalPopup* popup =
            engine::createAndInit<JournalPopup>(PopupConfig{size, "Hello", closeShown, WINDOW_FRAME, RIBBON_FRAME});
        if (!popup) return nullptr;
        popup->log_ = log;
        popup->setName(name);
        return popup;
    }
    // The parent is read at the moment of the call, so the entry records whether the hook ran
    // before or after the popup left its scene.
    void onPopupClosed() override { log_->push_back("closed:" + getName() + ":" + (getParent() ? "shown" : "gone")); }

protected:
    JournalPopup() = default;
    // The constructor is protected, so the engine's factory template needs friendship to construct
    // the popup.
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    // Not owned. It points at the fixture's log, which has to outlive the popup.
    std::vector<std::string>* log_ = nullptr;
};

class PopupViewTest : public ui_test::UiTest {
protected:
    void TearDown() override {
        // The extra references go first, so that they do not keep popups alive past the base
        // fixture's own teardown.
        openedPopups_.clear();
        UiTest::TearDown();
    }
    // The test keeps a reference, so it can still ask a popup that has closed and left the scene.
    JournalPopup* openPopup(const std::string& name, bool closeShown = true) {
        JournalPopup* popup = JournalPopup::create(&log_, name, engine::Size(500, 300), closeShown);
        // Order 10 draws the popup above children added at the default order 0, such as the button
        // in the first test.
        scene_->addChild(popup, 10);
        openedPopups_.emplace_back(popup);
        return popup;
    }

private:
    std::vector<engine::RefPtr<JournalPopup>> openedPopups_;
};

TEST_F(PopupViewTest, NoTouchReachesTheSceneBelowInsideOrOutsideTheWindow) {
    AdvButton* below = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal");
    below->setPosition(Vec2(80, 80));  // a corner, far outside the popup's window
    below->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) log_.push_back("below");
    });
    scene_->addChild(below);
    // This tap shows that the button responds when uncovered; without it, the empty log expected
    // further down would prove nothing.
    input().tapNode(below);
    EXPECT_EQ(takeLog(), "below");

    JournalPopup* popup = openPopup("one");
    input().tapNode(below);
    // The window is 500 by 300, so (250, 150) is its centre. The tap before it covers the area
    // outside the window.
    input().tap(popup->getWindow()->convertToWorldSpace(Vec2(250, 150)));
    EXPECT_EQ(takeLog(), "");
    EXPECT_EQ(popup->getDimLayer()->getOpacity(), PopupView::DIM_OPACITY);
}

TEST_F(PopupViewTest, EscapeClosesOnlyTheTopPopupAndTheHookRunsWhileItIsStillShown) {
    JournalPopup* lower = openPopup("lower");
    JournalPopup* upper = openPopup("upper");
    input().pressKey(Key::KEY_ESCAPE);
    EXPECT_EQ(takeLog(), "closed:upper:shown");
    EXPECT_TRUE(upper->isClosing());
    EXPECT_FALSE(lower->isClosing());
    EXPECT_EQ(takeSounds(), "play Audio/Button Forward.mp3 0.75");
    // The fade-out has to end within this 0.3 s step, or the parent check after it fails.
    step(0.3f);
    EXPECT_EQ(upper->getParent(), nullptr) << "faded out and removed";
    EXPECT_EQ(lower->getParent(), scene_);

    // The lower one still closes on its own close button, once, however often it is tapped.
    input().tapNode(lower->getCloseButton());
    // No time passes between these four close requests, so the popup is still in the scene for
    // each one and has to ignore the repeats itself.
    input().tapNode(lower->getCloseButton());
    input().pressKey(Key::KEY_ESCAPE);
    lower->getCloseButton()->performClick();  // a caller closing it by hand as well
    EXPECT_EQ(takeLog(), "closed:lower:shown");
}

TEST_F(PopupViewTest, APopupWithoutAVisibleCloseButtonIgnoresEscape) {
    JournalPopup* hidden = openPopup("hidden", false);
    JournalPopup* later = openPopup("later");
    later->hideCloseButton();
    // The second press matters: if the top popup merely swallowed the first, the next could still
    // reach the one underneath.
    for (int i = 0; i < 2; ++i) input().pressKey(Key::KEY_ESCAPE);
    step(0.5f);
    EXPECT_EQ(takeLog(), "");
    EXPECT_EQ(hidden->getParent(), scene_);
    EXPECT_EQ(later->getParent(), scene_);
    EXPECT_EQ(takeSounds(), "");
}

TEST_F(PopupViewTest, TwoQuickEscapesOnAPushedPopupPopOneScene) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* own = engine::Scene::create();
    JournalPopup* popup = JournalPopup::create(&log_, "pushed");
    // With this set, closing pops the director's scene instead of only taking the popup out of its
    // parent.
    popup->shownAsScene = true;
    own->addChild(popup);
    director->pushScene(own);
    step(0.1f);
    ASSERT_EQ(director->getSceneStackSize(), 2u);

    input().pressKey(Key::KEY_ESCAPE);
    input().pressKey(Key::KEY_ESCAPE);
    // Three requests arrive before the next step, and a second pop would take the fixture's scene
    // too. The popup is not touched after that step, because popping may free it; the log holds
    // the result.
    popup->getCloseButton()->performClick();
    step(0.1f);
    EXPECT_EQ(director->getSceneStackSize(), 1u);
    EXPECT_EQ(director->getRunningScene(), scene_);
    EXPECT_EQ(takeLog(), "closed:pushed:shown");
}

TEST_F(PopupViewTest, FitToScreenShrinksATallOrWideWindowButNeverGrowsIt) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    struct Case {
        const char* name;
        engine::Size size;
        float extraWidth;
        float scale;
    };
    // The expected scale is the smallest of 1, the width ratio and the height ratio. "tall" gives
    // 0.9 / 1.2 = 0.75. "tall and wide" gives 0.9 / 2 = 0.45 across against 0.75 down, so 0.45
    // wins. An extra width of 100 takes up 150 in these cases, so a window 150 narrower than the
    // limit still keeps scale 1.
    const Case cases[] = {
        {"small", engine::Size(400, 300), 0, 1.0f},
        {"tall", engine::Size(400, visible.height * 1.2f), 0, 0.9f / 1.2f},
        {"wide", engine::Size(visible.width, 300), 0, 0.9f},
        {"decorations just fit", engine::Size(0.9f * visible.width - 150, 300), 100, 1.0f},
        {"decorations", engine::Size(0.9f * visible.width, 300), 100,
         0.9f * visible.width / (0.9f * visible.width + 150)},
        {"tall and wide", engine::Size(visible.width * 2, visible.height * 1.2f), 0, 0.45f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalPopup* popup = JournalPopup::create(&log_, c.name, c.size);
        popup->fitToScreen(0.9f, c.extraWidth);
        EXPECT_NEAR(popup->getWindow()->getScale(), c.scale, 1e-4f);
    }
}

TEST_F(PopupViewTest, TheRibbonFitsTheTitleAndStretchesOnlySideways) {
    JournalPopup* popup = openPopup("ribbon");
    engine::ui::Scale9Sprite* ribbon = popup->getRibbon();
    ASSERT_NE(ribbon, nullptr);
    // A centre slice of zero height leaves nothing to stretch vertically, so the ribbon must keep
    // its frame's original height.
    EXPECT_EQ(ribbon->getCapInsets().size.height, 0);
    const engine::Size frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(PopupView::RIBBON_FRAME)->getOriginalSize();
    EXPECT_FLOAT_EQ(ribbon->getContentSize().height, frame.height);
    EXPECT_GE(ribbon->getContentSize().width, 250.0f) << "at least half the window";
    // The upper limit leaves a close button's width free at both ends of the 500-wide window.
    EXPECT_LE(ribbon->getContentSize().width, 500.0f - 2 * popup->getCloseButton()->getContentSize().width);
}

}  // namespace
