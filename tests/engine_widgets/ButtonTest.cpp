/*
 * Drives buttons with simulated touches and compares what they report with a short text log. A
 * table of cases covers presses, releases and the states in which a button must stay silent; the
 * other tests look at its pictures, its size, its children and how it shares touches with nodes
 * behind it. The usual order is to add a button, hook up the log, send the touch and then take the
 * log. In the log, B is a press, M a move, E a release inside and C a release outside, with
 * "click" following E.
 */
#include <functional>

#include "WidgetTestSupport.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/services/Director.h"

namespace widgets_test {
namespace {

using engine::ui::Button;

// The button sits at (300, 300), 100x40: inside is (300, 300), outside (600, 600).
struct PressCase {
    // Also becomes the test's name, so labels must still differ once spaces are turned into
    // underscores.
    const char* label;
    // May be null when the button is used as it was added; otherwise it runs after the log is
    // hooked up and before the touch.
    std::function<void(Button*)> setup;
    std::vector<Vec2> path;  // down at the first point, moves, up at the last
    const char* expected;
};

// GoogleTest finds this by argument lookup and prints the label in failures instead of the raw
// bytes of the struct.
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.label; }

// WidgetTest is already a test fixture, so only the parameter interface is mixed in; TestWithParam
// would bring in a second Test base.
class ButtonPress : public WidgetTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPress, ReportsTouchEventsAndClicks) {
    const PressCase& c = GetParam();
    Button* button = addButton({300, 300});
    logTouches(button);
    if (c.setup) c.setup(button);
    input().drag(c.path);
    EXPECT_EQ(takeLog(), c.expected);
    // Holds for every path, so a button must not stay highlighted after a cancel either.
    EXPECT_FALSE(button->isHighlighted());
}

// Each point after the first counts as a move, so three points give two M before the release. In
// the scaled case the button reaches 50 to each side of x = 300, or 100 at scale 2, so x = 380 is
// hit only if the scale is taken into account.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonPress,
    ::testing::Values(
        PressCase{"tap inside clicks once", nullptr, {{300, 300}}, "B E click"},
        PressCase{"release outside cancels", nullptr, {{300, 300}, {600, 600}}, "B M C"},
        PressCase{"back inside before release clicks", nullptr, {{300, 300}, {600, 600}, {310, 305}}, "B M M E click"},
        PressCase{"press outside is ignored", nullptr, {{600, 600}, {300, 300}}, ""},
        PressCase{"disabled ignores touches", [](Button* b) { b->setEnabled(false); }, {{300, 300}}, ""},
        PressCase{"touch disabled ignores touches", [](Button* b) { b->setTouchEnabled(false); }, {{300, 300}}, ""},
        PressCase{"hidden ignores touches", [](Button* b) { b->setVisible(false); }, {{300, 300}}, ""},
        PressCase{"hidden parent hides it",
                  [](Button* b) {
                      engine::Node* holder = engine::Node::create();
                      b->getParent()->addChild(holder);
                      // Holds a reference while the button has no parent, since the old parent's
                      // may be the last one. Only the new holder is hidden, so the button's own
                      // visible flag stays set.
                      b->retain();
                      b->removeFromParent();
                      holder->addChild(b);
                      b->release();
                      holder->setVisible(false);
                  },
                  {{300, 300}},
                  ""},
        PressCase{"scaled button hits its scaled area", [](Button* b) { b->setScale(2); }, {{380, 300}}, "B E click"}),
    [](const ::testing::TestParamInfo<PressCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here: "tap inside clicks once"
        // becomes "tap_inside_clicks_once".
        std::string name = info.param.label;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(WidgetTest, ButtonShowsThePictureOfItsState) {
    Button* withFrames = addButton({300, 300}, true);
    Button* normalOnly = Button::create(frame("t/plain", 100, 40), "", "", Widget::TextureResType::PLIST);
    normalOnly->setPosition({300, 500});
    scene_->addChild(normalOnly);

    input().touchDown({300, 300});
    EXPECT_TRUE(withFrames->getRendererClicked()->isVisible());
    EXPECT_FALSE(withFrames->getRendererNormal()->isVisible());
    input().touchUp({300, 300});
    EXPECT_TRUE(withFrames->getRendererNormal()->isVisible());
    EXPECT_FALSE(withFrames->getRendererClicked()->isVisible());

    // Without a pressed picture the normal one grows by the zoom scale while held.
    input().touchDown({300, 500});
    EXPECT_FLOAT_EQ(normalOnly->getRendererNormal()->getScale(), 1.1f);
    input().touchUp({300, 500});
    EXPECT_FLOAT_EQ(normalOnly->getRendererNormal()->getScale(), 1.0f);

    withFrames->setEnabled(false);
    EXPECT_TRUE(withFrames->getRendererDisabled()->isVisible());
    EXPECT_FALSE(withFrames->getRendererNormal()->isVisible());
    // No disabled picture: the normal one stays, greyed.
    normalOnly->setEnabled(false);
    EXPECT_TRUE(normalOnly->getRendererNormal()->isVisible());
    // Only a difference from white is asked for, so the exact shade of grey can change without
    // breaking the test.
    EXPECT_NE(normalOnly->getRendererNormal()->getColor(), engine::Color3B::WHITE);
    normalOnly->setEnabled(true);
    EXPECT_EQ(normalOnly->getRendererNormal()->getColor(), engine::Color3B::WHITE);
}

TEST_F(WidgetTest, NineSlicedButtonKeepsTheSizeAskedForInEitherOrder) {
    Button* sizeFirst = addButton({300, 300});
    // The size has no visible effect yet but must be remembered, because switching on slicing
    // below has to bring it out.
    sizeFirst->setContentSize(Size(250, 60));
    EXPECT_EQ(sizeFirst->getContentSize(), Size(100, 40)) << "a plain button keeps its picture's size";
    sizeFirst->setScale9Enabled(true);
    EXPECT_EQ(sizeFirst->getContentSize(), Size(250, 60));

    Button* sliceFirst = addButton({300, 500});
    sliceFirst->setScale9Enabled(true);
    EXPECT_EQ(sliceFirst->getContentSize(), Size(100, 40)) << "no size given yet: the picture's";
    sliceFirst->setContentSize(Size(250, 60));
    EXPECT_EQ(sliceFirst->getContentSize(), Size(250, 60));
    EXPECT_EQ(sliceFirst->getRendererNormal()->getContentSize(), Size(250, 60));
    // Half of 250x60: the picture is centred in the enlarged button.
    EXPECT_EQ(sliceFirst->getRendererNormal()->getPosition(), Vec2(125, 30));

    // The enlarged button takes presses over its whole area.
    logTouches(sliceFirst);
    // 110 to the right of the centre is outside the picture's own half width of 50 but within the
    // enlarged 125.
    input().tap({300 + 110, 500});
    EXPECT_EQ(takeLog(), "B E click");
}

TEST_F(WidgetTest, RemovingAllChildrenKeepsTheButtonsOwnPictures) {
    Button* button = addButton({300, 300});
    button->setTitleText("OK");
    button->addChild(engine::Node::create());
    button->removeAllChildren();
    EXPECT_EQ(button->getRendererNormal()->getParent(), button);
    EXPECT_EQ(button->getTitleRenderer()->getParent(), button);
    EXPECT_EQ(button->getTitleText(), "OK");
    // The plain node added above would make five, so four also shows that it was removed.
    EXPECT_EQ(button->getChildrenCount(), 4u) << "three pictures and the title";
}

TEST_F(WidgetTest, ButtonAddedAgainAfterRemovalStillReacts) {
    Button* button = addButton({300, 300});
    logTouches(button);
    // Keeps the button alive between leaving the scene and being added again.
    button->retain();
    button->removeFromParent();  // the cleanup drops its touch listener
    scene_->addChild(button);
    button->release();
    input().tap({300, 300});
    EXPECT_EQ(takeLog(), "B E click");
}

TEST_F(WidgetTest, SwallowingDecidesWhetherNodesBehindHearTheTouch) {
    for (bool swallow : {true, false}) {
        engine::Node* behind = engine::Node::create();
        scene_->addChild(behind);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Writes to the same log as the button, so the log shows not only whether the node behind
        // heard the touch but also that it heard it after the button.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            log_.push_back("behind");
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, behind);
        Button* button = addButton({300, 300});
        button->setSwallowTouches(swallow);
        logTouches(button);

        input().tap({300, 300});
        EXPECT_EQ(takeLog(), swallow ? "B E click" : "B behind E click") << "swallow " << swallow;
        // Both nodes go before the next round; otherwise the first round's listener and button
        // would still be in the scene at the same spot.
        behind->removeFromParent();
        button->removeFromParent();
    }
}

}  // namespace
}  // namespace widgets_test
