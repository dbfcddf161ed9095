// Moving the view along the kitchen: the arrow keys (and the delegate's say over them), the wheel, the window
// edges, and the clamp that keeps the kitchen filling the window.
#include <cmath>

#include "KitchenLayoutFixture.h"
#include "engine/events/EventKeyboard.h"

namespace kitchen_layout_test {
namespace {

using Key = engine::EventKeyboard::KeyCode;

// Gives each test one built kitchen, parked halfway between its two scroll limits, so a test only
// has to compare x() before and after its input.
class KitchenScroll : public KitchenLayoutTest {
protected:
    void SetUp() override {
        KitchenLayoutTest::SetUp();
        kitchen = build();
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use
        // `kitchen` without a null check.
        ASSERT_NE(kitchen, nullptr);
        // Start in the middle so both directions have room.
        kitchen->setPositionX(0.5f * (window->getContentSize().width - kitchen->getBoundingBox().size.width));
    }
    // Grows when the view moves left, toward the trash can, because the layer itself then slides
    // right.
    float x() const { return kitchen->getPositionX(); }

    KitchenLayer* kitchen = nullptr;
};

TEST_F(KitchenScroll, LeftThenRightReversesAndReleasingStops) {
    const float start = x();
    input().keyDown(Key::KEY_LEFT_ARROW);
    engine::testing::Harness::step(0.2f);
    const float afterLeft = x();
    EXPECT_GT(afterLeft, start) << "Left moves the view toward the trash can";
    input().keyDown(Key::KEY_RIGHT_ARROW);  // Left still held
    engine::testing::Harness::step(0.2f);
    EXPECT_LT(x(), afterLeft) << "Right reverses it";
    input().keyUp(Key::KEY_LEFT_ARROW);
    // Read after the key goes up and before any time passes, so movement from the held key isn't
    // counted.
    const float released = x();
    engine::testing::Harness::step(0.2f);
    EXPECT_FLOAT_EQ(x(), released) << "releasing either key stops the view";
    input().keyUp(Key::KEY_RIGHT_ARROW);
}

TEST_F(KitchenScroll, TheLettersScrollLikeTheArrows) {
    const float start = x();
    input().keyDown(Key::KEY_D);
    engine::testing::Harness::step(0.2f);
    EXPECT_LT(x(), start);
    input().keyUp(Key::KEY_D);
    const float stopped = x();
    input().keyDown(Key::KEY_A);
    engine::testing::Harness::step(0.2f);
    EXPECT_GT(x(), stopped);
    input().keyUp(Key::KEY_A);
}

// The speed is checked as well as the position, so a refused key must not leave motion waiting for
// a later frame.
TEST_F(KitchenScroll, KeysTheDelegateRefusesDoNothing) {
    delegate.keysOn = false;
    const float start = x();
    input().keyDown(Key::KEY_RIGHT_ARROW);
    engine::testing::Harness::step(0.3f);
    EXPECT_FLOAT_EQ(x(), start);
    EXPECT_FLOAT_EQ(kitchen->getScrollSpeed(), 0.0f);
    input().keyUp(Key::KEY_RIGHT_ARROW);
}

TEST_F(KitchenScroll, TheViewStopsAtBothEndsOfTheKitchen) {
    // Lowest x the clamp allows. With a window 1000 wide and a scaled kitchen 1500 wide it is
    // -500, so x stays between -500 and 0.
    const float room = window->getContentSize().width - kitchen->getContentSize().width * kitchen->getScaleX();
    ASSERT_LT(room, 0.0f) << "the kitchen is wider than the window";
    input().keyDown(Key::KEY_LEFT_ARROW);
    // Ten seconds must outlast the trip from the middle to the end, so that the clamp and not the
    // release stops the view.
    engine::testing::Harness::step(10.0f);
    input().keyUp(Key::KEY_LEFT_ARROW);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    input().keyDown(Key::KEY_RIGHT_ARROW);
    engine::testing::Harness::step(10.0f);
    input().keyUp(Key::KEY_RIGHT_ARROW);
    EXPECT_FLOAT_EQ(x(), room);
}

TEST_F(KitchenScroll, TheWheelStepsAndTheWindowEdgesScroll) {
    const float start = x();
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    // The pointer rests mid-window first, so edge scrolling adds nothing to the wheel's step.
    input().mouseMove(engine::Vec2(0.5f * width, 300.0f));
    input().wheel(1.0f);
    // Twice the content height, cut to a whole number, then 3 percent of it: a height of 640.3
    // gives 1280 and a step of 38.4.
    const float step = std::trunc(2.0f * kitchen->getContentSize().height) * 0.03f;
    EXPECT_NEAR(x(), start - step, 0.01f);

    // No time is stepped from here on: the mouse move itself has to set the speed, and moving back
    // to the middle has to clear it.
    input().mouseMove(engine::Vec2(1.0f, 300.0f));
    EXPECT_GT(kitchen->getScrollSpeed(), 0.0f) << "the left edge scrolls toward the trash can";
    input().mouseMove(engine::Vec2(width - 1.0f, 300.0f));
    EXPECT_LT(kitchen->getScrollSpeed(), 0.0f);
    input().mouseMove(engine::Vec2(0.5f * width, 300.0f));
    EXPECT_FLOAT_EQ(kitchen->getScrollSpeed(), 0.0f);
}

}  // namespace
}  // namespace kitchen_layout_test
