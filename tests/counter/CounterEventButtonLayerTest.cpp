// The counter's column of event buttons: lookup by id, showing and hiding, the badge question and the column
// layout.
#include <gtest/gtest.h>

#include "counter/CounterEventButtonLayer.h"
#include "engine/scene/Node.h"
#include "engine/services/Director.h"
#include "support/RunningSceneTest.h"

namespace {

// Lays out, searches and slides a column of plain nodes that stand for event buttons. Each test
// gets a fresh column in a running scene, with its top at (1200, 700), and fills it through
// addButton. Adding alone is not relied on for placing: the tests call layoutButtons() or a slide
// before they check positions. Visibility is the state that ties the checks together, since the
// layout, the button count and the badge question all go by it.
class EventColumnTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        column = CounterEventButtonLayer::create();
        scene_->addChild(column);
        column->setColumnTop(engine::Vec2(1200.0f, 700.0f));
    }
    // The centre anchor makes each position the middle of the button, so its edges lie half the
    // height above and below. The expected numbers in the tests rest on this.
    engine::Node* addButton(const std::string& id, float height) {
        engine::Node* button = engine::Node::create();
        button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        button->setContentSize(engine::Size(80.0f, height));
        column->addEventButton(id, button);
        return button;
    }
    CounterEventButtonLayer* column = nullptr;
};

TEST_F(EventColumnTest, LaysOutOnlyVisibleButtonsDownFromTheTop) {
    engine::Node* garden = addButton("GARDEN", 80.0f);
    engine::Node* hidden = addButton("EXTRA_TIP", 80.0f);
    engine::Node* tip = addButton("THREE_DAY_EVENT", 40.0f);
    hidden->setVisible(false);
    // An odd place that no layout would choose, so the check below shows that a hidden button is
    // neither moved nor given a gap.
    hidden->setPosition(engine::Vec2(5.0f, 5.0f));
    column->layoutButtons();
    EXPECT_EQ(garden->getPosition(), engine::Vec2(1200.0f, 660.0f));  // centre half its height below the top
    // The 100 is the first button's height of 80 plus a quarter of it as a gap: 700 - 100 - 20 =
    // 580.
    EXPECT_EQ(tip->getPosition(), engine::Vec2(1200.0f, 580.0f));     // the point dropped by 100, then 20
    EXPECT_EQ(hidden->getPosition(), engine::Vec2(5.0f, 5.0f));
    EXPECT_EQ(column->getVisibleButtonCount(), 2);
}

TEST_F(EventColumnTest, ACountdownUnderAButtonPushesTheNextDownAndButtonsKeepOffTheRightEdge) {
    const float right = engine::Director::getInstance()->getVisibleSize().width;
    // Centred here, an 80 wide button would reach 30 past the right edge, so the layout has to
    // move it left.
    column->setColumnTop(engine::Vec2(right - 10.0f, 700.0f));
    engine::Node* chick = addButton("RECURRING", 80.0f);
    engine::Node* countdown = engine::Node::create();
    countdown->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    countdown->setContentSize(engine::Size(70.0f, 20.0f));
    countdown->setPosition(engine::Vec2(40.0f, -6.0f));  // hangs 16 below the button
    chick->addChild(countdown);
    engine::Node* egg = addButton("EASTER_EGG_HUNT", 80.0f);
    column->layoutButtons();
    // With the top at 700 the chick's button ends at 620 and its countdown at 604, which puts the
    // egg's upper edge at 584.
    const float chickBottom = chick->getPositionY() - 40.0f, eggTop = egg->getPositionY() + 40.0f;
    EXPECT_FLOAT_EQ(chickBottom - 16.0f - eggTop, 20.0f) << "a quarter of the height under the countdown";
    for (engine::Node* button : {chick, egg})
        EXPECT_LE(button->getPositionX() + 40.0f, right - CounterEventButtonLayer::kEdgeMarginShare * 80.0f + 0.01f);
}

TEST_F(EventColumnTest, FindsRemovesShowsAndHidesByIdAndAnswersForBadges) {
    engine::Node* garden = addButton("GARDEN", 80.0f);
    addButton("START_BUNDLE", 80.0f);
    EXPECT_EQ(column->findButton("GARDEN"), garden);
    EXPECT_EQ(column->findButton("WINTER_22"), nullptr);
    EXPECT_TRUE(column->removeButton("START_BUNDLE"));
    EXPECT_EQ(column->findButton("START_BUNDLE"), nullptr);
    EXPECT_FALSE(column->removeButton("START_BUNDLE"));

    engine::Node* badge = engine::Node::create();
    badge->setTag(CounterEventButtonLayer::kBadgeTag);
    // A hidden badge is no notification, so the tag alone must not be enough for a yes.
    badge->setVisible(false);
    garden->addChild(badge);
    EXPECT_FALSE(column->hasNotification());
    badge->setVisible(true);
    EXPECT_TRUE(column->hasNotification());

    column->hideAll();
    EXPECT_EQ(column->getVisibleButtonCount(), 0);
    column->showAll();
    EXPECT_TRUE(garden->isVisible());
}

TEST_F(EventColumnTest, SlidesInToTheColumnAndOutAboveTheScreen) {
    engine::Node* garden = addButton("GARDEN", 80.0f);
    garden->setPosition(engine::Vec2(1200.0f, 900.0f));
    column->slideIn(0.5f);
    column->slideIn(0.5f);  // a second slide replaces the first
    // Runs a little longer than the slide's 0.5 seconds, so the button is at rest when it is
    // checked.
    step(0.6f);
    EXPECT_NEAR(garden->getPositionY(), 660.0f, 0.01f);
    column->slideOut(0.5f);
    step(0.6f);
    // The centre rests 160 above the screen, so the lower edge of an 80 high button is 120 clear
    // of it.
    EXPECT_NEAR(garden->getPositionY(), engine::Director::getInstance()->getVisibleSize().height + 160.0f, 0.01f);
}

}  // namespace
