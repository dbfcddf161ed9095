// Progress timers (radial and bar) by their pixels, and the actions that animate them.
#include <functional>

#include "DrawNodesSupport.h"
#include "engine/actions/ProgressTo.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HarnessTest.h"

namespace {

using namespace drawnodes_test;
using engine::ProgressTimer;

// Checks progress timers in two ways. The GL tests put a timer over a sprite, render its root and
// compare single pixels with white, black or a tint, covering the radial sweep, the bar, flipping
// and colour. The action tests draw nothing to compare: they run percentage actions on a timer in
// a live scene, step the Director by chosen times and read the percentage back.
class ProgressTimerGLTest : public DrawNodeGLTest {
protected:
    // A timer over a white 100x100 sprite, centred at (200, 200): it covers 150..250 both ways.
    ProgressTimer* makeTimer(engine::Node* root, ProgressTimer::Type type, float percent) {
        ProgressTimer* timer = ProgressTimer::create(solidSprite(100, 100, kWhite));
        timer->setType(type);
        timer->setPercentage(percent);
        timer->setPosition(200, 200);
        root->addChild(timer);
        return timer;
    }
};

// Which of the points 30 px from the centre towards each corner are shown.
struct Quadrants {
    // World y grows upwards, so ne is sampled at (230, 230) and se at (230, 170).
    bool ne, se, sw, nw;
};

TEST_F(ProgressTimerGLTest, RadialSweepsClockwiseFromTwelveOrBackwardsWhenReversed) {
    struct Case {
        float percent;
        bool reverse;
        Quadrants shown;
    };
    // A quarter of the percentage is one quadrant, so the sweep's edge lies on an axis, 45 degrees
    // from the nearest sample point. Forward 25 shows ne alone, backward 25 shows nw alone, and
    // backward 75 leaves just ne dark.
    const Case cases[] = {
        {0, false, {false, false, false, false}}, {25, false, {true, false, false, false}},
        {50, false, {true, true, false, false}},  {100, false, {true, true, true, true}},
        {25, true, {false, false, false, true}},  {75, true, {false, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << "% reverse " << c.reverse);
        engine::RefPtr<engine::Node> root(engine::Node::create());
        ProgressTimer* timer = makeTimer(root, ProgressTimer::Type::RADIAL, c.percent);
        timer->setReverseDirection(c.reverse);
        engine::Image shot = render(root);
        // Anything that is not near white counts as hidden. The bool() gives a plain flag to
        // compare with the expected one, true or false.
        auto shown = [&](int x, int y) { return bool(near(at(shot, x, y), kWhite)); };
        EXPECT_EQ(shown(230, 230), c.shown.ne);
        EXPECT_EQ(shown(230, 170), c.shown.se);
        EXPECT_EQ(shown(170, 170), c.shown.sw);
        EXPECT_EQ(shown(170, 230), c.shown.nw);
        EXPECT_TRUE(near(at(shot, 260, 200), kBlack));  // never outside the sprite
    }
}

// Unlike the quadrant cases, this puts the edge between the axes. Offset (10, 40) lies atan(10/40)
// past twelve, inside the 36 degrees, while (40, 15) lies atan(40/15) past it, beyond them.
TEST_F(ProgressTimerGLTest, RadialBoundaryFollowsThePercentage) {
    engine::RefPtr<engine::Node> root(engine::Node::create());
    makeTimer(root, ProgressTimer::Type::RADIAL, 10);  // 36 degrees past twelve
    engine::Image shot = render(root);
    EXPECT_TRUE(near(at(shot, 210, 240), kWhite));  // about 14 degrees
    EXPECT_TRUE(near(at(shot, 240, 215), kBlack));  // about 70 degrees
    EXPECT_TRUE(near(at(shot, 190, 240), kBlack));  // left of twelve
}

TEST_F(ProgressTimerGLTest, BarGrowsFromTheMidpointAlongTheChangeRate) {
    struct Case {
        const char* name;
        // The midpoint is a fraction of the sprite with y up, so (0.5, 1) is the middle of its top
        // edge. A rate of 1 on an axis makes the bar grow along that axis.
        Vec2 midpoint, rate;
        float percent;
        bool reverse;
        Vec2 shownPoint, hiddenPoint;
    };
    // On the sprite's 150..250, 25 percent from the right edge covers x 225..250, so 240 is shown
    // and 215 is not. From the centre, 50 percent on both axes covers 175..225, so 220 is shown
    // and 240 is not. Reversing swaps the two points of the same bar.
    const Case cases[] = {
        {"left to right", Vec2(0, 0.5f), Vec2(1, 0), 50, false, Vec2(175, 200), Vec2(225, 200)},
        {"right to left", Vec2(1, 0.5f), Vec2(1, 0), 25, false, Vec2(240, 200), Vec2(215, 200)},
        {"down from the top", Vec2(0.5f, 1), Vec2(0, 1), 50, false, Vec2(200, 240), Vec2(200, 160)},
        {"from the centre", Vec2(0.5f, 0.5f), Vec2(1, 1), 50, false, Vec2(220, 220), Vec2(240, 240)},
        {"reversed: what the bar leaves", Vec2(0, 0.5f), Vec2(1, 0), 50, true, Vec2(225, 200), Vec2(175, 200)},
        {"reversed vertical", Vec2(0.5f, 1), Vec2(0, 1), 50, true, Vec2(200, 160), Vec2(200, 240)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<engine::Node> root(engine::Node::create());
        ProgressTimer* timer = makeTimer(root, ProgressTimer::Type::BAR, c.percent);
        // These setters run after the percentage was set in makeTimer, so the shape has to follow
        // them as well.
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setReverseDirection(c.reverse);
        engine::Image shot = render(root);
        EXPECT_TRUE(near(at(shot, int(c.shownPoint.x), int(c.shownPoint.y)), kWhite));
        EXPECT_TRUE(near(at(shot, int(c.hiddenPoint.x), int(c.hiddenPoint.y)), kBlack));
    }
}

TEST_F(ProgressTimerGLTest, FlippedSpriteMirrorsThePictureNotTheSweepAndColourTints) {
    // Quadrant picture: red top-left, green top-right, blue bottom-left, yellow bottom-right.
    struct Case {
        bool flipX;
        Color4B topRight;
    };
    // Flipping brings the picture's red top-left quarter to the top right, where the sweep still
    // begins.
    for (const Case& c : {Case{false, kGreen}, Case{true, kRed}}) {
        SCOPED_TRACE(c.flipX ? "flipped" : "plain");
        engine::RefPtr<engine::Node> root(engine::Node::create());
        engine::Sprite* sprite =
            engine::Sprite::createWithTexture(render_test::crispTexture(render_test::quadrantImage()));
        sprite->setFlippedX(c.flipX);
        // No type is set here: a new timer has to be radial for 25 percent to show the top-right
        // quarter.
        ProgressTimer* timer = ProgressTimer::create(sprite);
        timer->setPercentage(25);  // the top-right quarter
        timer->setScale(5);        // 100x100 over 150..250
        timer->setPosition(200, 200);
        root->addChild(timer);
        engine::Image shot = render(root);
        EXPECT_TRUE(near(at(shot, 230, 230), c.topRight));
        // If the sweep were mirrored along with the picture, this top-left point would be lit and
        // the one above dark.
        EXPECT_TRUE(near(at(shot, 170, 230), kBlack));
    }

    engine::RefPtr<engine::Node> root(engine::Node::create());
    // White multiplied by a tint gives the tint itself, so the centre pixel can be compared with
    // the timer's colour directly.
    ProgressTimer* sun = makeTimer(root, ProgressTimer::Type::RADIAL, 100);
    sun->setColor(engine::Color3B(250, 210, 104));
    engine::Image shot = render(root);
    EXPECT_TRUE(near(at(shot, 200, 200), Color4B(250, 210, 104, 255)));
}

class ProgressActionTest : public engine::testing::HarnessTest {
protected:
    void SetUp() override {
        // The override replaces the harness's own set-up, so that has to be called by hand, ahead
        // of runScene.
        HarnessTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        engine::testing::Harness::runScene(scene);
        // The sprite stays empty because these tests read the percentage and no pixels.
        timer_ = ProgressTimer::create(engine::Sprite::create());
        scene->addChild(timer_);
    }
    // Starts `action` and takes its first frame (which only shows the start).
    void start(engine::Action* action) {
        timer_->runAction(action);
        // The 0.25 s does not count towards the action: the test below still reads 100 after it,
        // and the halfway value after another 0.5 s of 1 s.
        engine::Director::getInstance()->stepFrame(0.25f);
    }
    static void frame(float dt) { engine::Director::getInstance()->stepFrame(dt); }
    // Not an owning pointer: the timer lives as a child of the running scene.
    ProgressTimer* timer_ = nullptr;
};

TEST_F(ProgressActionTest, ProgressToGoesFromTheCurrentPercentage) {
    timer_->setPercentage(100);
    start(engine::ProgressTo::create(1.0f, 25));
    EXPECT_FLOAT_EQ(timer_->getPercentage(), 100);
    frame(0.5f);
    // Halfway from 100 to 25 is 100 - 75 * 0.5 = 62.5.
    EXPECT_NEAR(timer_->getPercentage(), 62.5f, 1e-3);
    // The total of 1.1 s overshoots the 1 s duration. The value must stop at 25, and the finished
    // action must be gone after the same frame.
    frame(0.6f);
    EXPECT_FLOAT_EQ(timer_->getPercentage(), 25);
    EXPECT_EQ(timer_->getNumberOfRunningActions(), 0u);
}

TEST_F(ProgressActionTest, ProgressFromToAndItsReverseEndOnTheirValuesWithinRange) {
    // Made inside the loop: actions are autoreleased at the end of the frame they were made in.
    struct Case {
        std::function<engine::ActionInterval*()> make;
        float end;
    };
    // The reversed action runs from 100 down to 0. A target of 150 ends at 100, the top of the
    // range.
    const Case cases[] = {
        {[] { return engine::ProgressFromTo::create(0.5f, 0, 100); }, 100},
        {[] { return engine::ProgressFromTo::create(0.5f, 0, 100)->reverse(); }, 0},
        {[] { return engine::ProgressTo::create(0.5f, 150); }, 100},
    };
    for (const Case& c : cases) {
        // 40 is none of the expected ends, so a case cannot pass on a value left by the one
        // before.
        timer_->setPercentage(40);
        start(c.make());
        frame(1.0f);
        EXPECT_FLOAT_EQ(timer_->getPercentage(), c.end);
    }
}

}  // namespace
