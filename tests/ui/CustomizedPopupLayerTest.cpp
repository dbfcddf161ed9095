// The configurable popup: its layout from rows, the countdown row, and the button pairs; the prompt's
// answers.
#include <functional>

#include "UiTestSupport.h"
#include "core/NumberFormat.h"
#include "core/RemoteConfig.h"
#include "engine/base/RefPtr.h"
#include "engine/services/Director.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/PromptLayer.h"

namespace {

using engine::Size;
using engine::Vec2;
using Key = engine::EventKeyboard::KeyCode;

// Long enough that a layout measuring it unwrapped would widen the window, which is what the size
// cases check for.
const std::string kLongText =
    "A very long text that goes on and on about the dough, the sauce, the cheese and every topping the shop "
    "has ever sold, so that it would never fit on one line of any window.";

// Tests here may replace the process-wide clock through fixClock(), so TearDown() clears it and a
// frozen time does not leak into the next test.
class CustomizedPopupLayerTest : public ui_test::UiTest {
protected:
    void TearDown() override {
        setLocalClock({});
        UiTest::TearDown();
    }
    // A plain node of known size standing in for a button or picture, so the expected window sizes
    // can be worked out from the numbers passed in.
    static engine::Node* box(float width, float height) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(Size(width, height));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        return node;
    }
    // Freezes the time at `now`. The server offset is set to zero as well, so none left from
    // before shifts the result. The lambda copies `now`, since it is called long after this
    // function has returned.
    static void fixClock(int64_t now) {
        setServerClockOffset(0);
        setLocalClock([now] { return now; });
    }
};

// Sizes are written as multiples of the close button's width, so the expectations hold whatever
// size its picture has. With cw = 100, the "node row and button" case expects 150 + 100 + 40 + 60
// = 350 wide and 60 + 75 + 80 + 20 + 40 = 275 high.
TEST_F(CustomizedPopupLayerTest, TheWindowTakesItsSizeFromTheRowsAndTextsNeverWidenIt) {
    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    struct Case {
        const char* name;
        std::function<void(CustomizedPopupLayer*)> build;
        // Expected width and height from the close button's width cw (height 0: not checked); expected scale.
        std::function<Size(float cw)> size;
        std::function<float(float cw)> scale;
    };
    // The scale of a window that needs no shrinking to fit the screen.
    auto one = [](float) { return 1.0f; };
    const Case cases[] = {
        {"title and text",
         [](CustomizedPopupLayer* p) {
             p->setTitle("News");
             p->addText(engine::TextHAlignment::CENTER, kLongText);
         },
         [](float) { return Size(0, 0); }, one},  // as wide as its title needs: checked below
        {"a long text beside a button",
         [](CustomizedPopupLayer* p) {
             // The text adds nothing to the width: the expected 1.5 cw + 200 comes from the side
             // margins and the 200-wide box alone.
             p->addText(engine::TextHAlignment::LEFT, kLongText);
             p->addContentNode(box(200, 50));
         },
         [](float cw) { return Size(1.5f * cw + 200, 0); }, one},
        {"node row and button",
         [](CustomizedPopupLayer* p) {
             // The row is as wide as its boxes plus a gap of 0.4 cw, and as high as the taller
             // one, 80. It is wider than the 150 box below, so it decides the window's width.
             p->addContentRow({box(100, 50), box(60, 80)});
             p->addContentNode(box(150, 40));
         },
         [](float cw) { return Size(1.5f * cw + 100 + 0.4f * cw + 60, 0.6f * cw + 0.75f * cw + 80 + 0.2f * cw + 40); },
         one},
        {"minimum width",
         [](CustomizedPopupLayer* p) {
             // The minimum counts for the whole window, margins included: 640 is expected, not 640
             // + 1.5 cw.
             p->minimumWidth = 640;
             p->addContentNode(box(100, 50));
             p->addText(engine::TextHAlignment::CENTER, kLongText);
         },
         [](float) { return Size(640, 0); }, one},
        {"very tall", [visibleHeight](CustomizedPopupLayer* p) { p->addContentNode(box(100, 2 * visibleHeight)); },
         [visibleHeight](float cw) { return Size(1.5f * cw + 100, 1.35f * cw + 2 * visibleHeight); },
         [visibleHeight](float cw) { return 0.75f * visibleHeight / (1.35f * cw + 2 * visibleHeight); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
        ASSERT_NE(popup, nullptr);
        c.build(popup);
        // The rows have to be in place before this call, and the sizes read below are its result.
        popup->layout();
        scene_->addChild(popup);
        const float cw = popup->getCloseButton()->getContentSize().width;
        const Size expected = c.size(cw);
        const Size window = popup->getWindow()->getContentSize();
        // A zero in the expected size means that side is not checked.
        if (expected.width > 0) {
            EXPECT_NEAR(window.width, expected.width, 0.01f);
        }
        if (expected.height > 0) {
            EXPECT_NEAR(window.height, expected.height, 0.01f);
        }
        // The scale sits on the window node and leaves its content size as it was, so the two are
        // checked apart. The very tall window is shrunk to three quarters of the visible height:
        // with 1000 visible and cw = 100, that is 750 / 2135, about 0.35.
        EXPECT_NEAR(popup->getWindow()->getScale(), c.scale(cw), 1e-4f);
        // Every row lies inside the window, and every text wraps inside the side margins; a text in the first row
        // of a window without a title keeps clear of the close button in its corner.
        const bool besideClose = std::string(c.name) == "a long text beside a button";
        for (engine::Node* child : popup->getWindow()->getChildren()) {
            if (auto* label = dynamic_cast<AdvLabel*>(child)) {
                // Beside the close button the text gives up another half cw. With cw = 100 that
                // window is 350 wide and its text wraps at 150 instead of 200.
                EXPECT_NEAR(label->getDimensions().width, window.width - (besideClose ? 2.0f : 1.5f) * cw, 0.01f);
                // In a window no wider than its margins there is no positive wrap width to hold
                // the text to, so the check is skipped.
                if (window.width - 1.5f * cw > 0) {
                    EXPECT_LE(label->getContentSize().width, window.width);
                }
            }
        }
        EXPECT_EQ(popup->getRibbon()->isVisible(), std::string(c.name) == "title and text");
        if (popup->getRibbon()->isVisible()) {
            // The title keeps its whole width on the ribbon: a narrow window once squeezed it to a dot.
            AdvLabel* title = popup->getTitleLabel();
            // Read before the next line overwrites it: zero dimensions lift the limit, and the
            // content size then gives the title's natural width.
            const float shown = title->getDimensions().width;
            title->setDimensions(0, 0);
            EXPECT_GE(shown + 0.5f, title->getContentSize().width);
        }
        popup->removeFromParent();
    }
}

// Both limits are tested at their edge: nothing left hides the row, while exactly
// LONGEST_COUNTDOWN still shows it and one second more does not. In the last case the time left
// goes from 10 to -1 without ever being 0, so a check for exactly zero would miss the end.
TEST_F(CustomizedPopupLayerTest, TheCountdownHidesAtItsEndBeyondAYearAndWhenTheClockSkipsPastTheEnd) {
    const int64_t now = 1800000000;
    struct Case {
        const char* name;
        int64_t end;
        int64_t clockAfter;  // the clock half a second later
        bool shownAtOnce;
        bool shownLater;
    };
    const Case cases[] = {
        {"running", now + 100, now + 1, true, true},
        {"ends now", now, now, false, false},
        {"beyond 364 days", now + CustomizedPopupLayer::LONGEST_COUNTDOWN + 1, now, false, false},
        {"exactly 364 days", now + CustomizedPopupLayer::LONGEST_COUNTDOWN, now + 1, true, true},
        {"clock skips past the end", now + 10, now + 11, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock is fixed before the popup exists, so the first text is already worked out from
        // `now`.
        fixClock(now);
        CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
        popup->countdownPrefix = "Ends in";
        AdvLabel* countdown = popup->addCountdown(c.end, 0.5f);
        popup->layout();
        scene_->addChild(popup);
        EXPECT_EQ(countdown->isVisible(), c.shownAtOnce);
        if (c.shownAtOnce) {
            EXPECT_EQ(countdown->getString(), "Ends in " + formatCountdown(c.end - now, false));
        }
        fixClock(c.clockAfter);
        // Slightly over half a second, so a refresh due at the half second has run by the time the
        // row is checked.
        step(0.55f);
        EXPECT_EQ(countdown->isVisible(), c.shownLater);
        if (!c.shownLater) {
            EXPECT_EQ(countdown->getString(), "");
            // Stopped for good: turning the clock back does not bring it back.
            fixClock(now + 1);
            // At now + 1 two of the hidden rows would qualify again: the skipped one has 9 seconds
            // left, the one beyond the limit exactly LONGEST_COUNTDOWN. They stay hidden only
            // because the countdown has stopped.
            advance(1.0f);
            EXPECT_FALSE(countdown->isVisible());
        }
        popup->removeFromParent();
    }
}

// The lock belongs to the tapped button, not to the pair: 0.2 s after the first tap the green
// button ignores a second one, yet the red button still answers.
TEST_F(CustomizedPopupLayerTest, AGreenAndRedPairIgnoresASecondTapWithinHalfASecondAndGreenAndYellowDoesNot) {
    for (bool red : {true, false}) {
        SCOPED_TRACE(red ? "green and red" : "green and yellow");
        CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
        auto green = [this] { log_.push_back("green"); };
        auto other = [this] { log_.push_back("other"); };
        auto pair = red ? popup->addGreenAndRedButtons("Yes", green, "No", other)
                        : popup->addGreenAndYellowButtons("Yes", green, "Maybe", other);
        popup->layout();
        scene_->addChild(popup);
        input().tapNode(pair.first);
        step(0.2f);
        input().tapNode(pair.first);
        input().tapNode(pair.second);
        EXPECT_EQ(takeLog(), red ? "green other" : "green green other");
        // Brings the time since the first green tap to 0.8 s, past the half-second lock, so the
        // green button answers again in both pairs.
        step(0.6f);
        input().tapNode(pair.first);
        EXPECT_EQ(takeLog(), "green");
        EXPECT_EQ(popup->isClosing(), false) << "buttons leave closing to the caller";
        popup->removeFromParent();
    }
}

// The two callbacks run at different moments: closeCallback as soon as Escape starts the closing,
// the one from setCallback() once the popup has gone. The popup pointer is not used after the
// step, as the popup may no longer exist.
TEST_F(CustomizedPopupLayerTest, TheCloseAndDismissCallbacksRunOnClosingAndOnDestruction) {
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    popup->addText(engine::TextHAlignment::CENTER, "Bye");
    popup->closeCallback = [this] { log_.push_back("closed"); };
    popup->closeCallbackEnabled = true;
    popup->setCallback([this] { log_.push_back("dismissed"); });
    popup->layout();
    scene_->addChild(popup);
    input().pressKey(Key::KEY_ESCAPE);
    EXPECT_EQ(takeLog(), "closed");
    step(0.5f);
    EXPECT_EQ(takeLog(), "dismissed");
}

class PromptLayerTest : public ui_test::UiTest {
protected:
    // Shows a 600 by 400 prompt, the size the position checks below are worked out from, and logs
    // its answer as "true" or "false".
    PromptLayer* ask(const std::string& accept, const std::string& decline) {
        PromptLayer* prompt = PromptLayer::create(
            "Throw this pizza away?", accept, decline,
            [this](bool answer) { log_.push_back(answer ? "true" : "false"); }, "", Size(600, 400));
        scene_->addChild(prompt);
        return prompt;
    }
};

TEST_F(PromptLayerTest, AcceptAnswersTrueDeclineFalseAndClosingAnswersNothing) {
    struct Case {
        const char* name;
        std::function<void(PromptLayer*)> act;
        const char* answers;
    };
    const Case cases[] = {
        {"accept", [](PromptLayer* p) { engine::testing::Harness::input().tapNode(p->getAcceptButton()); }, "true"},
        {"decline", [](PromptLayer* p) { engine::testing::Harness::input().tapNode(p->getDeclineButton()); }, "false"},
        {"close button", [](PromptLayer* p) { engine::testing::Harness::input().tapNode(p->getCloseButton()); }, ""},
        {"escape", [](PromptLayer*) { engine::testing::Harness::input().pressKey(Key::KEY_ESCAPE); }, ""},
        {"escape with the close button hidden",
         [](PromptLayer* p) {
             // Escape has to close the prompt even when there is no close button to tap.
             p->hideCloseButton();
             engine::testing::Harness::input().pressKey(Key::KEY_ESCAPE);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PromptLayer* prompt = ask("Yes", "No");
        const engine::RefPtr<PromptLayer> kept(prompt);  // still ours to ask once it has left the scene
        c.act(prompt);
        EXPECT_TRUE(prompt->isClosing());
        // While it fades, the other button and a second tap answer nothing more.
        input().tapNode(prompt->getAcceptButton());
        input().tapNode(prompt->getDeclineButton());
        // The log is read after the extra taps, so a second answer given during the fade would
        // show up here.
        EXPECT_EQ(takeLog(), c.answers);
        step(0.5f);
        EXPECT_EQ(prompt->getParent(), nullptr);
    }
}

// Positions are fractions of the window's size. A single button sits at half of 600; in a pair,
// decline is at 174 and accept at 426, equally far from the middle. The button's height is also
// derived from the width: 1.3 * 0.1292 * 600 is about 100.8.
TEST_F(PromptLayerTest, OneCaptionGivesOneCentredButtonAndNoCaptionGivesTheTextTheWindow) {
    PromptLayer* single = ask("OK", "");
    ASSERT_NE(single->getAcceptButton(), nullptr);
    EXPECT_EQ(single->getDeclineButton(), nullptr);
    EXPECT_FLOAT_EQ(single->getAcceptButton()->getPositionX(), 300);
    EXPECT_FLOAT_EQ(single->getAcceptButton()->getPositionY(), 1.3f * 0.1292f * 600);

    PromptLayer* both = ask("Yes", "No");
    EXPECT_FLOAT_EQ(both->getDeclineButton()->getPositionX(), 0.29f * 600);
    EXPECT_FLOAT_EQ(both->getAcceptButton()->getPositionX(), 0.71f * 600);

    PromptLayer* none = ask("", "");
    const float ch = none->getCloseButton()->getContentSize().height;
    // Without buttons the text keeps half the close button's height free at the bottom and at the
    // top: with ch = 80 it runs from 40 to 360, which is 320 high.
    EXPECT_FLOAT_EQ(none->getTextArea().getMinY(), ch / 2);
    EXPECT_FLOAT_EQ(none->getTextArea().size.height, 400 - ch);

    // Adding a title to a finished prompt must update the text area too, not just draw the title
    // over it.
    none->addTitle("Careful", 0.7f);
    EXPECT_LT(none->getTextArea().size.height, 400 - ch) << "the title takes the top of the text's room";
}

}  // namespace
