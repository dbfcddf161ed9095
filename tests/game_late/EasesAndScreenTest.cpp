// The game's own eases (the drawer's bounce, any curve) and the screen helpers' scale by the window's shape.
#include <gtest/gtest.h>

#include <cmath>

#include "core/EaseActionLambda.h"
#include "core/EaseDrawerBounceOut.h"
#include "core/ScreenHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/services/Director.h"

namespace {

class EasesAndScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        node_ = engine::Node::create();
        // The Director is shared by all tests, so its window size is kept here and put back in
        // TearDown.
        savedWin_ = engine::Director::getInstance()->getWinSize();
    }
    void TearDown() override {
        engine::Director::getInstance()->setWinSize(savedWin_);
        // The fixture lets go of the node before the pool is drained, so neither it nor the
        // autoreleased actions linger into the next test.
        node_ = nullptr;
        engine::AutoreleasePool::current().drain();
    }
    // Where the node stands after `action` has run to linear time t from x = `from`.
    float xAt(engine::ActionInterval* action, float t, float from = 0) {
        // The position is set before the start because a MoveBy counts from where its target
        // stands then. Each call starts the action afresh, so values of t can be tried in any
        // order.
        node_->setPosition(from, 0);
        action->startWithTarget(node_.get());
        action->update(t);
        return node_->getPosition().x;
    }
    // The move is 100 long, so x reads as a percentage of the eased value.
    static engine::MoveBy* moveRight() { return engine::MoveBy::create(1.0f, engine::Vec2(100, 0)); }

    engine::RefPtr<engine::Node> node_;
    engine::Size savedWin_;
};

TEST_F(EasesAndScreenTest, TheDrawerLandsAtThreeQuartersAndBouncesBackToTheEnd) {
    EaseDrawerBounceOut* ease = EaseDrawerBounceOut::create(moveRight(), 0.75f);
    ASSERT_NE(ease, nullptr);
    // The bounces share the quarter left after landing: the first ends at c, about 0.893, the
    // second at d, about 0.965.
    const float c = 0.75f + 0.25f * 0.571f;
    const float d = c + 0.25f * 0.287f;
    struct Case {
        float t, y;
    };
    // The fall is a parabola: halfway to landing, 0.375 / 0.75 = 0.5 gives 0.25. The first bounce
    // dips by 1/16 at its middle, the second by 1/64.
    for (const Case& k : {Case{0.0f, 0.0f}, Case{0.375f, 0.25f}, Case{0.75f, 1.0f}, Case{(0.75f + c) / 2, 0.9375f},
                          Case{c, 1.0f}, Case{(c + d) / 2, 1.0f - 0.015625f}, Case{d, 1.0f}, Case{1.0f, 1.0f}}) {
        EXPECT_NEAR(ease->curve(k.t), k.y, 1e-5f) << "t = " << k.t;
        // The tolerance is a hundred times wider than the curve's because x is a hundred times
        // larger.
        EXPECT_NEAR(xAt(ease, k.t), 100 * k.y, 1e-3f) << "the move follows the curve at t = " << k.t;
    }
    EaseDrawerBounceOut* copy = ease->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR(copy->curve(0.375f), 0.25f, 1e-6f) << "a copy keeps its landing point";
    // The landing point must lie strictly between 0 and 1, and an inner action is required;
    // otherwise create returns null.
    EXPECT_EQ(EaseDrawerBounceOut::create(moveRight(), 0.0f), nullptr);
    EXPECT_EQ(EaseDrawerBounceOut::create(moveRight(), 1.0f), nullptr);
    EXPECT_EQ(EaseDrawerBounceOut::create(nullptr, 0.75f), nullptr);
}

TEST_F(EasesAndScreenTest, ACurveEaseClonesWithItsCurveAndReversesTheInnerMove) {
    EaseActionLambda* ease = EaseActionLambda::create(moveRight(), [](float t) { return t * t; });
    ASSERT_NE(ease, nullptr);
    EXPECT_FLOAT_EQ(xAt(ease, 0.5f), 25.0f);
    EaseActionLambda* copy = ease->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(xAt(copy, 0.5f), 25.0f);
    EaseActionLambda* back = ease->reverse();
    ASSERT_NE(back, nullptr);
    // From 100 the reversed move covers -100 * 0.25 and stands at 75. Had the curve been turned
    // round too, it would stand at 25.
    EXPECT_FLOAT_EQ(xAt(back, 0.5f, 100.0f), 75.0f) << "the reversed move on the same curve";
    EXPECT_EQ(EaseActionLambda::create(moveRight(), nullptr), nullptr);
    EXPECT_EQ(EaseActionLambda::create(nullptr, [](float t) { return t; }), nullptr);
}

TEST_F(EasesAndScreenTest, TheAspectScaleIsAHalfAtFourToThreeAndGrowsWithTheWidth) {
    struct Case {
        float width, height, scale;
    };
    // The three cases lie on one straight line over width / height: 1.333 gives 0.5, 2.1 gives
    // 0.75, and 1.778 falls between them at 0.6449.
    for (const Case& c : {Case{1024, 768, 0.5f}, Case{1920, 1080, 0.6449f}, Case{2100, 1000, 0.75f}}) {
        engine::Director::getInstance()->setWinSize(engine::Size(c.width, c.height));
        EXPECT_NEAR(getAspectScale(), c.scale, 1e-4f) << c.width << "x" << c.height;
    }
}

}  // namespace
