// The kitchen drawer over the real kitchen: its slide in and out with their timing and callbacks, and the pan
// of the kitchen inside it (the rubber band, the fling, the spring, the lock, and taps that reach the kitchen).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "counter/DrawerKitchenHost.h"
#include "engine/services/Device.h"
#include "engine/testing/InputSimulator.h"

namespace drawer_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST_F(DrawerTest, StartsParkedBeyondTheRightEdgeWithTheKitchenInside) {
    EXPECT_FLOAT_EQ(drawer->getPositionX(), size.width);
    EXPECT_FALSE(drawer->isOpen());
    EXPECT_EQ(kitchen->getParent(), static_cast<engine::Node*>(drawer->getLayout()));
    EXPECT_FALSE(drawer->getTab()->isVisible());
    EXPECT_EQ(DrawerLayer::create(size, nullptr), nullptr);
}

TEST_F(DrawerTest, OpensInOneAndAQuarterSecondsFromClosedWithTheBonkAtTheEnd) {
    int opened = 0;
    drawer->open(false, [&] { ++opened; });
    EXPECT_TRUE(drawer->isOpen());
    EXPECT_TRUE(drawer->getTab()->isVisible());
    EXPECT_THAT(takeSounds(), HasSubstr("Audio/Closing the kitchen tab - slide"));
    step(1.22f);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(kitchen->isKitchenHidden());
    step(0.06f);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(drawer->getPositionX(), size.width - drawer->getContentSize().width);
    EXPECT_TRUE(kitchen->isKitchenOpen());
    EXPECT_FALSE(kitchen->isKitchenHidden());
    EXPECT_EQ(takeLog(), "tutorials");
    const std::string sounds = takeSounds();
    EXPECT_THAT(sounds, HasSubstr("stop "));
    EXPECT_THAT(sounds, HasSubstr("Audio/Closing the kitchen tab - bonk"));

    // Opening an open drawer does nothing, and its callback never runs.
    drawer->open(true, [&] { ++opened; });
    settle();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(kitchen->isArrangeAllowed());
}

TEST_F(DrawerTest, OpensFromHalfWayInLessTime) {
    drawer->setPositionX(size.width * 0.5f);
    int opened = 0;
    drawer->open(true, [&] { ++opened; });
    EXPECT_TRUE(kitchen->isArrangeAllowed());
    step(0.85f);
    EXPECT_EQ(opened, 0);
    step(0.05f);
    EXPECT_EQ(opened, 1);
}

TEST_F(DrawerTest, ClosingWhileOpeningAbandonsTheOpeningAndTellsOnce) {
    int opened = 0, closed = 0;
    drawer->open(false, [&] { ++opened; });
    step(0.8f);
    takeSounds();
    drawer->close([&] { ++closed; });
    EXPECT_FALSE(drawer->isOpen());
    // The opening's slide sound plays on: only the new slide starts, nothing is stopped yet.
    const std::string atClose = takeSounds();
    EXPECT_THAT(atClose, HasSubstr("Audio/Closing the kitchen tab - slide"));
    EXPECT_THAT(atClose, Not(HasSubstr("stop ")));
    step(0.7f);
    EXPECT_EQ(closed, 0);
    step(0.1f);
    EXPECT_EQ(closed, 1);
    settle();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(closedEvents, 1);
    EXPECT_FLOAT_EQ(drawer->getPositionX(), size.width);
    EXPECT_FALSE(drawer->getTab()->isVisible());
    EXPECT_TRUE(kitchen->isKitchenHidden());
    EXPECT_FALSE(kitchen->isKitchenOpen());
    EXPECT_THAT(takeSounds(), Not(HasSubstr("bonk")));

    // Closing a closed drawer answers at once and tells nobody.
    drawer->close([&] { ++closed; });
    EXPECT_EQ(closed, 2);
    settle();
    EXPECT_EQ(closedEvents, 1);
}

// The drawer open and at rest, so drags land on it. It is half the window wide, so a new shop's kitchen (a
// little wider than the window) has room to pan both ways.
class DrawerPanTest : public DrawerTest {
protected:
    engine::Size drawerSize(const engine::Size& window) const override {
        return engine::Size(window.width * 0.5f, window.height);
    }
    void SetUp() override {
        DrawerTest::SetUp();
        if (HasFatalFailure()) return;
        drawer->open(false, nullptr);
        settle();
        takeLog();
        // High on the back wall, where no button of the kitchen is.
        centre = engine::Vec2(size.width * 0.5f, size.height * 0.92f);
        visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    }
    engine::InputSimulator& hand() { return input(); }
    // Drags by `dx` in `moves` equal moves, one frame apart, after a first move that only passes the
    // tap threshold; does not release.
    void dragBy(float dx, int moves) {
        hand().touchDown(centre);
        stepFrames(1);
        engine::Vec2 at = centre + engine::Vec2(dx > 0 ? 20.0f : -20.0f, 0.0f);
        hand().touchMove(at);
        stepFrames(1);
        for (int i = 0; i < moves; ++i) {
            at.x += dx / moves;
            hand().touchMove(at);
            stepFrames(1);
        }
        last = at;
    }
    float kitchenWidth() const { return kitchen->getBoundingBox().size.width; }
    float drawerWidth() const { return drawer->getContentSize().width; }

    engine::Vec2 centre;
    engine::Vec2 last;
    float visibleWidth = 0.0f;
};

TEST_F(DrawerPanTest, AShortTouchIsAKitchenTapAndADragIsNot) {
    const float restX = kitchen->getPositionX();
    hand().touchDown(centre);
    hand().touchMove(centre + engine::Vec2(5.0f, 0.0f));
    hand().touchUp(centre + engine::Vec2(5.0f, 0.0f));
    EXPECT_EQ(takeLog(), "began ended");
    EXPECT_FLOAT_EQ(kitchen->getPositionX(), restX);

    dragBy(-60.0f, 3);
    hand().touchUp(last);
    EXPECT_EQ(takeLog(), "began");
    EXPECT_FALSE(drawer->isPanning());
}

TEST_F(DrawerPanTest, ATouchOutsideTheDrawerStillReachesTheKitchenButIsDeclined) {
    drawer->close(nullptr);
    settle();
    takeLog();
    hand().touchDown(centre);
    hand().touchUp(centre);
    EXPECT_EQ(takeLog(), "began");
}

TEST_F(DrawerPanTest, TheKitchenFollowsTheFingerInsideItsRange) {
    ASSERT_GT(kitchenWidth(), drawerWidth() + 200.0f) << "the kitchen is wider than the drawer";
    const float restX = kitchen->getPositionX();
    dragBy(-150.0f, 3);
    EXPECT_TRUE(drawer->isPanning());
    // The move that crossed the tap threshold pans by its own delta too.
    EXPECT_NEAR(kitchen->getPositionX(), restX - 170.0f, 0.01f);
}

TEST_F(DrawerPanTest, AFastReleaseFlingsNoFasterThanFiveScreensASecondAndFrictionStopsIt) {
    ASSERT_GT(kitchenWidth(), drawerWidth() + 500.0f) << "the kitchen is wider than the drawer";
    dragBy(-400.0f, 2);  // 200 points a frame: 18,000 points a second
    hand().touchUp(last);
    EXPECT_FLOAT_EQ(drawer->getVelocity(), -5.0f * visibleWidth);
    // Friction slows it while it is inside its range; it never turns round by itself.
    float previous = drawer->getVelocity();
    for (int i = 0; i < 300; ++i) {
        stepFrames(1);
        if (kitchen->getPositionX() + kitchenWidth() < drawerWidth()) break;  // the spring's business now
        EXPECT_LE(drawer->getVelocity(), 0.0f);
        EXPECT_GE(drawer->getVelocity(), previous);
        previous = drawer->getVelocity();
    }
}

TEST_F(DrawerPanTest, ASlowReleaseComesToRestInsideTheRange) {
    dragBy(-60.0f, 6);  // 10 points a frame
    hand().touchUp(last);
    EXPECT_NEAR(drawer->getVelocity(), -600.0f, 0.5f);  // two steps of 900 over three samples
    settle();
    EXPECT_EQ(drawer->getVelocity(), 0.0f);
    EXPECT_LE(kitchen->getPositionX(), 0.0f);
    EXPECT_GE(kitchen->getPositionX() + kitchenWidth(), drawerWidth());
}

TEST_F(DrawerPanTest, PastAnEndTheDragIsDampedAndTheSpringBringsItBack) {
    // Pulled a tenth of the width past the left end: a drag follows at f(0.1) only.
    kitchen->setPositionX(drawerWidth() * 0.1f);
    const float startX = kitchen->getPositionX();
    hand().touchDown(centre);
    hand().touchMove(centre + engine::Vec2(20.0f, 0.0f));
    const float damped = kitchen->getPositionX() - startX;
    EXPECT_NEAR(damped, 20.0f * DrawerLayerMotion::panDamping(0.1f), 0.01f);
    hand().touchUp(centre + engine::Vec2(20.0f, 0.0f));
    EXPECT_EQ(drawer->getVelocity(), 0.0f) << "no samples are kept past an end";
    // The spring eases it back to the end and never past it.
    for (int i = 0; i < 270; ++i) {
        stepFrames(1);
        ASSERT_GE(kitchen->getPositionX(), 0.0f);
    }
    EXPECT_NEAR(kitchen->getPositionX(), 0.0f, 0.5f);

    // And from beyond the other end.
    const float otherEnd = drawerWidth() - kitchenWidth();
    kitchen->setPositionX(otherEnd - drawerWidth() * 0.3f);
    for (int i = 0; i < 270; ++i) {
        stepFrames(1);
        ASSERT_LE(kitchen->getPositionX(), otherEnd + 1e-3f);
    }
    EXPECT_NEAR(kitchen->getPositionX(), otherEnd, 0.5f);
}

TEST_F(DrawerPanTest, TheSpringPullsAtTheScreensDensity) {
    const float K = engine::Device::getDPI() * 25.0f;
    kitchen->setPositionX(drawerWidth() * 0.05f);
    stepFrames(1);
    EXPECT_NEAR(drawer->getVelocity(), -0.955f * K * 0.05f, 0.5f);
}

TEST_F(DrawerPanTest, WhileLockedDragsDoNothing) {
    const float restX = kitchen->getPositionX();
    drawer->lock();
    EXPECT_TRUE(kitchen->isTouchMoveLocked());
    dragBy(-150.0f, 3);
    hand().touchUp(last);
    EXPECT_FLOAT_EQ(kitchen->getPositionX(), restX);
    EXPECT_EQ(drawer->getVelocity(), 0.0f);

    drawer->unlock();
    EXPECT_FALSE(kitchen->isTouchMoveLocked());
    dragBy(-150.0f, 3);
    EXPECT_LT(kitchen->getPositionX(), restX);
    hand().touchUp(last);
}

}  // namespace
}  // namespace drawer_test
