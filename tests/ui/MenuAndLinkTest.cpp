// The expanding menu button's column and the hyperlink label's taps.
#include "UiTestSupport.h"
#include "engine/services/Application.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "ui/AdvButton.h"
#include "ui/ClipRectangleResize.h"
#include "ui/ExpandMenuButton.h"
#include "ui/TouchEffectManager.h"
#include "ui/HyperlinkLabel.h"

namespace {

using engine::Vec2;

// The menus here log their open and close calls, and the sub-buttons are plain nodes of a known
// size, so each expected position can be worked out by hand from the gap and the height.
class ExpandMenuButtonTest : public ui_test::UiTest {
protected:
    ExpandMenuButton* makeMenu(float availableHeight, float maxGap) {
        ExpandMenuButton* menu =
            ExpandMenuButton::create(availableHeight, maxGap, "ui/hudbutton_top_normal", "ui/hudbutton_top_pressed");
        menu->setPosition(Vec2(1300, 740));
        // The callbacks write to the fixture's log, so a test can check the order of opening and
        // closing as one string.
        menu->onExpand = [this] { log_.push_back("expand"); };
        menu->onCollapse = [this] { log_.push_back("collapse"); };
        scene_->addChild(menu);
        return menu;
    }
    static engine::Node* subButton() {
        engine::Node* node = engine::Node::create();
        node->setContentSize(engine::Size(50, 50));
        // With a centred anchor a sub-button's position is its middle, 25 below its own top edge;
        // that is the "- 25" in the expected positions.
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        return node;
    }
};

TEST_F(ExpandMenuButtonTest, OneSubButtonSitsTheLargestGapBelow) {
    // A room of 30 is less than the 40 + 50 one sub-button takes, and 300 is ample. Both must give
    // the same place, since a single sub-button uses the largest gap whatever the room.
    for (float room : {30.0f, 300.0f}) {
        SCOPED_TRACE(room);
        ExpandMenuButton* menu = makeMenu(room, 40);
        engine::Node* only = subButton();
        menu->addSubButton(only);
        menu->setExpanded(true, false);
        const float height = menu->getContentSize().height;
        EXPECT_TRUE(only->isVisible());
        // The middle lies 40 + 50 + 25 = 115 below the top of the menu's content.
        EXPECT_FLOAT_EQ(only->getPositionY(), height - (40 + 50) - 25);
        menu->removeFromParent();
    }
}

TEST_F(ExpandMenuButtonTest, AHiddenSubButtonGoesAtOnceAndTheOthersCloseUpNextTime) {
    ExpandMenuButton* menu = makeMenu(1000, 20);
    engine::Node* buttons[3] = {subButton(), subButton(), subButton()};
    for (engine::Node* b : buttons) menu->addSubButton(b);
    menu->setExpanded(true, false);
    const float height = menu->getContentSize().height;
    // Each place in the column takes 20 + 50 = 70, and three of them fit easily into 1000, so the
    // gap keeps its largest value. The third middle lies 3 * 70 + 25 = 235 below the top.
    EXPECT_FLOAT_EQ(buttons[2]->getPositionY(), height - 3 * 70 - 25);
    menu->setSubButtonVisible(buttons[1], false);
    EXPECT_FALSE(buttons[1]->isVisible());
    // The column closes up when the menu is opened again, so it is closed first, here with the
    // animation, which has ended after 0.6 s.
    menu->setExpanded(false, true);
    step(0.6f);
    for (engine::Node* b : buttons) EXPECT_FALSE(b->isVisible());
    menu->setExpanded(true, false);
    EXPECT_FALSE(buttons[1]->isVisible());
    // With the middle one hidden, the third sub-button takes the second place: 2 * 70 + 25 = 165
    // below the top.
    EXPECT_FLOAT_EQ(buttons[2]->getPositionY(), height - 2 * 70 - 25);
    EXPECT_EQ(takeLog(), "expand collapse expand");
}

TEST_F(ExpandMenuButtonTest, AskingForTheCurrentStateCallsNothingAndAClickToggles) {
    int after = 0;
    // Built directly because makeMenu does not pass the optional last callback, which this test
    // counts.
    ExpandMenuButton* menu =
        ExpandMenuButton::create(500, 20, "ui/hudbutton_top_normal", "ui/hudbutton_top_pressed", [&after] { ++after; });
    menu->setPosition(Vec2(1300, 740));
    scene_->addChild(menu);
    menu->onExpand = [this] { log_.push_back("expand"); };
    menu->onCollapse = [this] { log_.push_back("collapse"); };
    menu->addSubButton(subButton());
    // A new menu is already closed, so this request changes nothing and must not call onCollapse.
    menu->setExpanded(false, true);
    EXPECT_EQ(takeLog(), "");
    input().tapNode(menu->getMainButton());
    EXPECT_TRUE(menu->isExpanded());
    // The same rule while open: the log read next holds the single "expand" of the tap before.
    menu->setExpanded(true, true);
    EXPECT_EQ(takeLog(), "expand");
    input().tap(Vec2(100, 100));  // no dim layer: a tap outside leaves it open
    EXPECT_TRUE(menu->isExpanded());
    input().tapNode(menu->getMainButton());
    step(0.7f);
    EXPECT_EQ(takeLog(), "collapse");
    // One opening and one closing click together run the extra callback once, not once per click.
    EXPECT_EQ(after, 1);
}

// Links are tapped for real, but the function that would open a browser is replaced by one that
// logs the address, so a test can tell an opened address from a refused one by the log alone.
class HyperlinkLabelTest : public ui_test::UiTest {
protected:
    struct QuietApp : engine::Application {
        bool applicationDidFinishLaunching() override { return false; }
    };
    void SetUp() override {
        UiTest::SetUp();
        engine::Application::setUrlLauncher([this](const std::vector<std::string>& argv) {
            // The address is the last argument of the launch command, so the log does not depend
            // on which program the command names.
            log_.push_back("open " + argv.back());
            return true;
        });
    }
    void TearDown() override {
        // The launcher is static and holds a pointer to this fixture, so it must be cleared before
        // the fixture is destroyed.
        engine::Application::setUrlLauncher(nullptr);
        UiTest::TearDown();
    }
    HyperlinkLabel* addLink(const std::string& address, const std::function<void()>& callback = nullptr) {
        // The line break leaves a short last line, "here". With left alignment that gives an area
        // inside the label's box but right of any text.
        HyperlinkLabel* link = HyperlinkLabel::create("DejaVuSans", "Read the pizza oven's whole manual online\nhere",
                                                      address, 24, callback);
        link->setAlignment(engine::TextHAlignment::LEFT);
        link->setPosition(Vec2(600, 400));
        scene_->addChild(link);
        return link;
    }
    // A point on the first, long line of text.
    static Vec2 onFirstLine(HyperlinkLabel* link) {
        const engine::Rect box = link->getBoundingBox();
        return Vec2(box.getMinX() + 20, box.getMaxY() - 8);
    }
    QuietApp app_;
};

TEST_F(HyperlinkLabelTest, OnlyATapOnTheTextOpensAnHttpAddress) {
    HyperlinkLabel* link = addLink("https://example.org/manual");
    EXPECT_EQ(link->getColor(), HyperlinkLabel::LINK_COLOR);
    const engine::Rect box = link->getBoundingBox();
    ASSERT_EQ(link->getLinesWidth().size(), 2u);
    const float lastLine = link->getLinesWidth().back();
    // Makes sure that the tap 20 points right of the last line still falls inside the box, so that
    // it is refused for missing the text and not for missing the label.
    ASSERT_GT(box.size.width, lastLine + 40);

    const Vec2 onFirstLine(box.getMinX() + 20, box.getMaxY() - 8);
    // The drag starts and ends on the text, so its length of 6 points is the one thing that keeps
    // it from counting as a tap.
    input().drag({onFirstLine, onFirstLine + Vec2(6, 0)});
    EXPECT_EQ(takeLog(), "") << "a drag over 5 points";
    // 8 points above the bottom edge is the height of the last line; at the same x the first line
    // would have text.
    input().tap(Vec2(box.getMinX() + lastLine + 20, box.getMinY() + 8));
    EXPECT_EQ(takeLog(), "") << "right of the short last line";
    input().tap(onFirstLine);
    EXPECT_EQ(takeLog(), "open https://example.org/manual");
    EXPECT_EQ(link->getColor(), HyperlinkLabel::VISITED_COLOR);
}

TEST_F(HyperlinkLabelTest, OtherAddressesNeverReachTheBrowserAndACallbackWins) {
    // For each refused address the log stays empty while the colour still changes, so the address
    // is checked apart from the handling of the tap.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org"}) {
        HyperlinkLabel* link = addLink(address);
        input().tap(onFirstLine(link));
        EXPECT_EQ(takeLog(), "") << address;
        EXPECT_EQ(link->getColor(), HyperlinkLabel::VISITED_COLOR) << "the tap counted; the address was refused";
        // All links are placed at the same point, so the old one has to go before the next is
        // tapped.
        link->removeFromParent();
    }
    // The address is one that would open, so a log without "open" shows that the callback replaces
    // the launch and does not just come before it.
    HyperlinkLabel* link = addLink("https://example.org", [this] { log_.push_back("callback"); });
    input().tap(onFirstLine(link));
    EXPECT_EQ(takeLog(), "callback");
}

}  // namespace

namespace {

// Covers the touch ripple's attaching and the action that resizes a clipping region; both run in
// the test scene.
class TouchEffectTest : public ui_test::UiTest {};

TEST_F(TouchEffectTest, AttachingTwiceKeepsOneListenerAndOnTheDesktopTouchesStillReachThePopup) {
    AdvButton* button = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal");
    button->setPosition(Vec2(400, 400));
    button->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // A tap reports several touch stages; logging just ENDED gives one entry per completed
        // tap.
        if (type == engine::ui::Widget::TouchEventType::ENDED) log_.push_back("tapped");
    });
    scene_->addChild(button);
    TouchEffectManager* ripple = TouchEffectManager::getInstance();
    ripple->attach(scene_);
    ripple->attach(scene_);
    // Counted after both attach calls, so anything they add to the scene is included and just a
    // node created by the tap would change the number.
    const size_t children = scene_->getChildrenCount();
    input().tapNode(button);
    EXPECT_EQ(takeLog(), "tapped");
    EXPECT_EQ(scene_->getChildrenCount(), children) << "no ripple on the desktop";
    ripple->detach();
    // One detach undoes both attach calls, so attaching is not counted.
    EXPECT_FALSE(ripple->isAttached());
}

TEST_F(TouchEffectTest, AClipResizeMovesTheClippingRegionAndLeavesOtherNodesAlone) {
    engine::ClippingRectangleNode* clip = engine::ClippingRectangleNode::create(engine::Rect(0, 0, 100, 100));
    engine::Node* plain = engine::Node::create();
    scene_->addChild(clip);
    scene_->addChild(plain);
    clip->runAction(ClipRectangleResize::create(1.0f, engine::Rect(20, 40, 200, 50)));
    plain->runAction(ClipRectangleResize::create(1.0f, engine::Rect(20, 40, 200, 50)));
    step(0.5f);
    // Halfway from (0, 0, 100, 100) to (20, 40, 200, 50) the x is 10 and the width 150. One frame
    // changes the width by about 100 / 90 = 1.1, which the tolerance of 1.5 covers.
    const engine::Rect half = clip->getClippingRegion();
    EXPECT_NEAR(half.origin.x, 10, 0.5f);
    EXPECT_NEAR(half.size.width, 150, 1.5f);  // one frame of 1/90 s either way
    step(0.6f);
    // After 1.1 s the one-second action is over and has to land on the target itself, with no
    // rounding left from the last frame.
    EXPECT_TRUE(clip->getClippingRegion().equals(engine::Rect(20, 40, 200, 50)));
    // On a node without a clipping region the action still runs out and is removed.
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

}  // namespace
