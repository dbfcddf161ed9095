// Where each action leaves its node: halfway, at the end, and with a zero duration (straight to the end).
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ActionFixture.h"

namespace actions_test {
namespace {

using namespace engine;
using Check = std::function<void(const Node*)>;

// Builds small check functions, pairs them with action factories in a table, and runs each table
// entry through one parameterised test. Each entry runs for 2 s with a check at the middle and at
// the end, then as a zero-length clone on a second node. Expected values are worked out from the
// fixture node's start state, so changing that state means recalculating the table. Separate tests
// cover instant actions and reversal, where the same check functions are called directly on the
// node.
Check pos(float x, float y) {
    return [=](const Node* n) {
        EXPECT_NEAR(n->getPositionX(), x, 1e-3f);
        EXPECT_NEAR(n->getPositionY(), y, 1e-3f);
    };
}
Check scale(float x, float y) {
    return [=](const Node* n) {
        EXPECT_NEAR(n->getScaleX(), x, 1e-4f);
        EXPECT_NEAR(n->getScaleY(), y, 1e-4f);
    };
}
// Compares the raw angle without folding whole turns, so a 720 degree turn from 30 must read 390
// halfway and 750 at the end.
Check rotation(float degrees) {
    return [=](const Node* n) { EXPECT_NEAR(n->getRotation(), degrees, 1e-3f); };
}
// The same direction, give or take whole turns.
Check heading(float degrees) {
    // remainder gives the distance to the nearest whole turn, so -10 passes for 350: their
    // difference of -360 leaves 0.
    return [=](const Node* n) { EXPECT_NEAR(std::remainder(n->getRotation() - degrees, 360.0f), 0.0f, 1e-3f); };
}
Check skew(float x, float y) {
    return [=](const Node* n) {
        EXPECT_NEAR(n->getSkewX(), x, 1e-3f);
        EXPECT_NEAR(n->getSkewY(), y, 1e-3f);
    };
}
Check opacity(int value) {
    // Compared exactly, so rounding matters: FadeIn from 200 to 255 is at 227.5 halfway and must
    // store 228.
    return [=](const Node* n) { EXPECT_EQ(n->getOpacity(), value); };
}
Check color(int r, int g, int b) {
    return [=](const Node* n) { EXPECT_EQ(n->getColor(), Color3B(r, g, b)); };
}
Check both(Check a, Check b) {
    // The two checks are copied into the result, so they stay valid after this function returns.
    return [=](const Node* n) {
        a(n);
        b(n);
    };
}

// One table row. The factory takes the duration so that the same row can build both the 2 s and
// the zero-length action, and the end check serves both. The name becomes part of the test's name,
// so it must be unique and use only letters and digits.
struct StateCase {
    std::string name;
    std::function<FiniteTimeAction*(float duration)> make;
    Check half;
    Check end;
};

PointArray* points(std::vector<Vec2> list) { return PointArray::create(list); }

// Every case starts from the fixture's node: (10, 20), scale 2, rotation 30, skew (5, 5), opacity 200,
// colour (100, 150, 200).
std::vector<StateCase> stateCases() {
    // Halfway values combine the start state with the action's shape. JumpBy is at the top of its
    // arc: y = 20 + half of 40 + height 50 = 90. RotateToNegative is midway between 30 and -60, at
    // -15. EaseBackOut has already passed its goal: 2 + 2 * 1.0877 is about 4.18, and it settles
    // back to 4.
    return {
        {"MoveTo", [](float d) { return MoveTo::create(d, Vec2(110, 220)); }, pos(60, 120), pos(110, 220)},
        {"MoveBy", [](float d) { return MoveBy::create(d, Vec2(100, -20)); }, pos(60, 10), pos(110, 0)},
        {"JumpTo", [](float d) { return JumpTo::create(d, Vec2(110, 20), 50, 1); }, pos(60, 70), pos(110, 20)},
        {"JumpBy", [](float d) { return JumpBy::create(d, Vec2(100, 40), 50, 1); }, pos(60, 90), pos(110, 60)},
        {"ScaleToUniform", [](float d) { return ScaleTo::create(d, 4); }, scale(3, 3), scale(4, 4)},
        {"ScaleToXY", [](float d) { return ScaleTo::create(d, 3, 6); }, scale(2.5f, 4), scale(3, 6)},
        {"ScaleByUniform", [](float d) { return ScaleBy::create(d, 2); }, scale(3, 3), scale(4, 4)},
        {"ScaleByXY", [](float d) { return ScaleBy::create(d, 2, 0.5f); }, scale(3, 1.5f), scale(4, 1)},
        {"RotateTo", [](float d) { return RotateTo::create(d, 90); }, rotation(60), rotation(90)},
        {"RotateToNegative", [](float d) { return RotateTo::create(d, -60); }, rotation(-15), rotation(-60)},
        // 30 -> 350 goes back through 0 (40 degrees), not forward through 180 (320 degrees).
        {"RotateToShortWay", [](float d) { return RotateTo::create(d, 350); }, rotation(10), heading(350)},
        {"RotateBy", [](float d) { return RotateBy::create(d, 720); }, rotation(390), rotation(750)},
        {"SkewTo", [](float d) { return SkewTo::create(d, 20, -10); }, skew(12.5f, -2.5f), skew(20, -10)},
        {"SkewBy", [](float d) { return SkewBy::create(d, 10, 20); }, skew(10, 15), skew(15, 25)},
        {"FadeIn", [](float d) { return FadeIn::create(d); }, opacity(228), opacity(255)},
        {"FadeOut", [](float d) { return FadeOut::create(d); }, opacity(100), opacity(0)},
        {"FadeTo", [](float d) { return FadeTo::create(d, 100); }, opacity(150), opacity(100)},
        {"TintTo", [](float d) { return TintTo::create(d, 200, 50, 0); }, color(150, 100, 100), color(200, 50, 0)},
        // Blue would pass 255: it stops there instead of wrapping round.
        {"TintByClamps", [](float d) { return TintBy::create(d, 100, -100, 100); }, color(150, 100, 250),
         color(200, 50, 255)},
        {"BezierBy",
         [](float d) {
             // The end point comes first, then the two control points, all relative to the start.
             // Halfway, a cubic curve weighs the controls 3/8 each and the end 1/8: x = 37.5 +
             // 12.5 = 50 and y = 37.5 + 37.5 = 75, which from (10, 20) gives (60, 95).
             return BezierBy::create(d, BezierConfig{Vec2(100, 0), Vec2(0, 100), Vec2(100, 100)});
         },
         pos(60, 95), pos(110, 20)},
        {"BezierTo",
         [](float d) {
             // The same curve in absolute coordinates, each point shifted by the start (10, 20),
             // so both checks match the relative case.
             return BezierTo::create(d, BezierConfig{Vec2(110, 20), Vec2(10, 120), Vec2(110, 120)});
         },
         pos(60, 95), pos(110, 20)},
        {"CardinalSplineTo",
         [](float d) {
             // With three points, half the time lands on the middle one. The first point equals
             // the node's own position.
             return CardinalSplineTo::create(d, points({{10, 20}, {60, 70}, {110, 20}}), 0);
         },
         pos(60, 70), pos(110, 20)},
        {"CardinalSplineBy",
         [](float d) {
             // Offsets from the start, with a different tension. Tension bends the path between
             // points but the curve still passes through them, so halfway is again (60, 70).
             return CardinalSplineBy::create(d, points({{0, 0}, {50, 50}, {100, 0}}), 0.5f);
         },
         pos(60, 70), pos(110, 20)},
        {"DelayTime", [](float d) { return DelayTime::create(d); }, pos(10, 20), both(pos(10, 20), opacity(200))},
        {"Sequence",
         [](float d) {
             // Each move takes half the time, so the halfway check falls on the boundary: the
             // first move is complete and the second has not shifted the node yet.
             return Sequence::create(MoveBy::create(d / 2, Vec2(100, 0)), MoveBy::create(d / 2, Vec2(0, 100)), nullptr);
         },
         pos(110, 20), pos(110, 120)},
        {"Spawn",
         [](float d) { return Spawn::create(MoveBy::create(d, Vec2(100, 0)), FadeTo::create(d / 2, 0), nullptr); },
         both(pos(60, 20), opacity(0)), both(pos(110, 20), opacity(0))},
        {"Repeat", [](float d) { return Repeat::create(MoveBy::create(d / 4, Vec2(10, 0)), 4); }, pos(30, 20),
         pos(50, 20)},
        {"EaseSineIn", [](float d) { return EaseSineIn::create(MoveBy::create(d, Vec2(100, 0))); },
         pos(10 + 100 * (1 - std::cos(3.14159265f / 4)), 20), pos(110, 20)},
        {"EaseBackOutOvershoots", [](float d) { return EaseBackOut::create(ScaleTo::create(d, 4)); },
         scale(2 + 2 * 1.0876975f, 2 + 2 * 1.0876975f), scale(4, 4)},
    };
}

// Combines the scene fixture with gtest's parameter interface; TestWithParam would bring in a
// second Test base.
class ActionEndState : public ActionTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ActionEndState, HalfwayEndAndZeroDuration) {
    const StateCase& c = GetParam();
    // The start frame does not count, so the next 1 s frame lands exactly on the middle of the 2 s
    // action.
    start(node_, c.make(2.0f));
    frame(1.0f);
    {
        SCOPED_TRACE("halfway");
        c.half(node_);
    }
    frame(1.0f);
    {
        SCOPED_TRACE("end");
        c.end(node_);
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    }

    // A zero duration lands on the end state in the first frame; a clone behaves like the original.
    Node* other = makeNode();
    // The reference holds the original for the length of the test. It never runs itself; only its
    // clone does.
    RefPtr<FiniteTimeAction> original(c.make(0.0f));
    other->runAction(original->clone());
    frame(0.1f);
    SCOPED_TRACE("zero duration");
    // The only frame so far was the start frame, so a zero-length action must reach its end there
    // instead of waiting for counted time.
    c.end(other);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionEndState, ::testing::ValuesIn(stateCases()),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return info.param.name; });

using InstantActions = ActionTest;

TEST_F(InstantActions, ActOnTheirFirstFrame) {
    start(node_, Place::create(Vec2(5, 6)));
    EXPECT_EQ(node_->getPosition(), Vec2(5, 6));
    start(node_, Hide::create());
    EXPECT_FALSE(node_->isVisible());
    start(node_, Show::create());
    EXPECT_TRUE(node_->isVisible());
    start(node_, ToggleVisibility::create());
    // Show left the node visible, so the toggle must hide it.
    EXPECT_FALSE(node_->isVisible());
    Node* seen = nullptr;
    start(node_, CallFuncN::create([&](Node* n) { seen = n; }));
    EXPECT_EQ(seen, node_);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

using Reverse = ActionTest;

// Running the "By" actions and then their reverse puts the node back where it was.
TEST_F(Reverse, ByActionsAndTheirReverseCancelOut) {
    // Mid-range channels keep the tint within 0 to 255, at (150, 50, 120). A clamped channel would
    // lose part of its change, and the reverse could not restore it.
    node_->setColor(Color3B(100, 100, 100));
    // Both sequences are held here because they run one after the other over several frames. The
    // nine steps take 0.5 s each, 4.5 s in all, since the spawn lasts as long as its longer half.
    RefPtr<Sequence> forward(Sequence::create(
        MoveBy::create(0.5f, Vec2(30, -40)), JumpBy::create(0.5f, Vec2(10, 10), 20, 2), RotateBy::create(0.5f, 45),
        ScaleBy::create(0.5f, 2, 4), SkewBy::create(0.5f, 10, -10), TintBy::create(0.5f, 50, -50, 20),
        BezierBy::create(0.5f, BezierConfig{Vec2(20, 0), Vec2(5, 30), Vec2(15, 30)}),
        CardinalSplineBy::create(0.5f, points({{0, 0}, {10, 30}, {40, 10}}), 0),
        Spawn::create(EaseSineIn::create(MoveBy::create(0.5f, Vec2(0, 25))), RotateBy::create(0.25f, 10), nullptr),
        nullptr));
    RefPtr<Sequence> backward(forward->reverse());
    ASSERT_TRUE(backward);
    EXPECT_FLOAT_EQ(backward->getDuration(), forward->getDuration());

    start(node_, forward.get());
    // One frame of 10 s carries the whole 4.5 s sequence to its end.
    frame(10);
    // Guards against an empty pass: if the forward run did nothing, the later checks would hold
    // anyway. The moves add up to (100, 5).
    EXPECT_NE(node_->getPosition(), Vec2(10, 20));
    start(node_, backward.get());
    frame(10);
    // Each property must return to its start value. The angle, for example, went from 30 to 85
    // through turns of 45 and 10.
    pos(10, 20)(node_);
    rotation(30)(node_);
    scale(2, 2)(node_);
    skew(5, 5)(node_);
    color(100, 100, 100)(node_);
}

TEST_F(Reverse, ToActionsHaveNone) {
    RefPtr<MoveTo> fixed(MoveTo::create(1, Vec2(1, 1)));
    EXPECT_EQ(fixed->reverse(), nullptr);
    RefPtr<Sequence> withFixed(Sequence::create(MoveBy::create(1, Vec2(1, 1)), fixed.get(), nullptr));
    // One step without a reverse makes the whole sequence return null, so callers must check the
    // result before running it.
    EXPECT_EQ(withFixed->reverse(), nullptr);
    RefPtr<Action> fadeIn(FadeIn::create(1));
    // FadeIn does have a reverse, but it is a fade to 0 and does not restore the earlier opacity:
    // the node goes from 200 to 0.
    RefPtr<Action> fadeOut(fadeIn->reverse());
    start(node_, fadeOut.get());
    frame(2);
    EXPECT_EQ(node_->getOpacity(), 0);
}

}  // namespace
}  // namespace actions_test
