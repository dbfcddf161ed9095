// Every ease against the standard curve values, driven through the ease actions themselves.
#include <functional>
#include <string>
#include <vector>

#include "ActionFixture.h"

namespace actions_test {
namespace {

using namespace engine;

// The simplest interval action a game can write (a duration and update): it records the time it is given.
class TimeProbe : public ActionInterval {
public:
    // The probe comes back autoreleased, so a caller that needs it beyond the current pool must
    // hold it in a RefPtr.
    static TimeProbe* create(float duration) {
        auto* probe = new TimeProbe();
        probe->initWithDuration(duration);
        probe->autorelease();
        return probe;
    }
    // Stores the time unclamped, so curves that leave 0..1, such as back and elastic, can be
    // checked as they are.
    void update(float t) override { last = t; }
    TimeProbe* clone() const override { return create(duration_); }
    // A probe has no direction, so its reverse is a plain copy; a reversed ease around it shows
    // only what the ease itself changed.
    TimeProbe* reverse() const override { return create(duration_); }
    // Lies far below every expected value (the lowest is about -0.1), so a check fails if no
    // update ever reached the probe.
    float last = -100;
};

struct EaseCase {
    std::string name;
    // Builds a new ease around the given action. The curve test calls it twice per case, so it
    // must not hand back a shared ease.
    std::function<ActionInterval*(ActionInterval*)> wrap;
    float at25, at50;  // expected eased time at t = 0.25 and 0.5 (0 -> 0 and 1 -> 1 for every curve)
};

std::vector<EaseCase> easeCases() {
    // Adapts a one-argument create to the common signature, turning its concrete return type into
    // ActionInterval*. Creates that can also take a rate, overshoot or period need their own
    // lambda: a function pointer loses default arguments, and an overloaded name could not be
    // deduced here.
    auto fixed = [](auto create) { return [create](ActionInterval* a) -> ActionInterval* { return create(a); }; };
    // The polynomial values can be worked out by hand. QuadraticIn at 0.25 is 0.25 * 0.25 =
    // 0.0625, its Out is 1 - 0.75 * 0.75 = 0.4375, and its InOut runs In at double speed and half
    // height: 0.5 * 0.5 / 2 = 0.125. EaseOut with rate 2 differs from QuadraticOut: it is t to the
    // power 1/2, giving 0.5.
    return {
        {"EaseIn2", [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2); }, 0.0625f, 0.25f},
        {"EaseOut2", [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 2); }, 0.5f, 0.70710678f},
        {"EaseInOut2", [](ActionInterval* a) -> ActionInterval* { return EaseInOut::create(a, 2); }, 0.125f, 0.5f},
        {"EaseInOut3", [](ActionInterval* a) -> ActionInterval* { return EaseInOut::create(a, 3); }, 0.0625f, 0.5f},
        {"SineIn", fixed(EaseSineIn::create), 0.07612047f, 0.29289322f},
        {"SineOut", fixed(EaseSineOut::create), 0.38268343f, 0.70710678f},
        {"SineInOut", fixed(EaseSineInOut::create), 0.14644661f, 0.5f},
        {"QuadraticIn", fixed(EaseQuadraticActionIn::create), 0.0625f, 0.25f},
        {"QuadraticOut", fixed(EaseQuadraticActionOut::create), 0.4375f, 0.75f},
        {"QuadraticInOut", fixed(EaseQuadraticActionInOut::create), 0.125f, 0.5f},
        {"CubicIn", fixed(EaseCubicActionIn::create), 0.015625f, 0.125f},
        {"CubicOut", fixed(EaseCubicActionOut::create), 0.578125f, 0.875f},
        {"CubicInOut", fixed(EaseCubicActionInOut::create), 0.0625f, 0.5f},
        {"QuarticIn", fixed(EaseQuarticActionIn::create), 0.00390625f, 0.0625f},
        {"QuarticOut", fixed(EaseQuarticActionOut::create), 0.68359375f, 0.9375f},
        {"QuarticInOut", fixed(EaseQuarticActionInOut::create), 0.03125f, 0.5f},
        {"QuinticIn", fixed(EaseQuinticActionIn::create), 0.0009765625f, 0.03125f},
        {"QuinticOut", fixed(EaseQuinticActionOut::create), 0.7626953125f, 0.96875f},
        {"QuinticInOut", fixed(EaseQuinticActionInOut::create), 0.015625f, 0.5f},
        {"ExponentialIn", fixed(EaseExponentialIn::create), 0.00552427f, 0.03125f},
        {"ExponentialOut", fixed(EaseExponentialOut::create), 0.82322330f, 0.96875f},
        {"ExponentialInOut", fixed(EaseExponentialInOut::create), 0.015625f, 0.5f},
        {"BackIn", [](ActionInterval* a) -> ActionInterval* { return EaseBackIn::create(a); }, -0.06413656f,
         -0.0876975f},
        {"BackOut", [](ActionInterval* a) -> ActionInterval* { return EaseBackOut::create(a); }, 0.81740969f,
         1.0876975f},
        {"BackInOut", [](ActionInterval* a) -> ActionInterval* { return EaseBackInOut::create(a); }, -0.09968184f,
         0.5f},
        // With no overshoot the back curve is a plain cubic.
        {"BackInNoOvershoot", [](ActionInterval* a) -> ActionInterval* { return EaseBackIn::create(a, 0); }, 0.015625f,
         0.125f},
        {"ElasticIn", [](ActionInterval* a) -> ActionInterval* { return EaseElasticIn::create(a); }, -0.00552427f,
         -0.015625f},
        {"ElasticOut", [](ActionInterval* a) -> ActionInterval* { return EaseElasticOut::create(a); }, 0.91161165f,
         1.015625f},
        {"ElasticInOut", [](ActionInterval* a) -> ActionInterval* { return EaseElasticInOut::create(a); }, -0.0078125f,
         0.5f},
        {"ElasticOutPeriod045", [](ActionInterval* a) -> ActionInterval* { return EaseElasticOut::create(a, 0.45f); },
         1.16611576f, 0.97606111f},
        {"BounceIn", fixed(EaseBounceIn::create), 0.02734375f, 0.234375f},
        {"BounceOut", fixed(EaseBounceOut::create), 0.47265625f, 0.765625f},
        {"BounceInOut", fixed(EaseBounceInOut::create), 0.1171875f, 0.5f},
    };
}

class EaseCurve : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

// Checks each curve twice: first by calling update directly at chosen times, then by letting
// frames drive a second ease.
TEST_P(EaseCurve, MatchesTheStandardCurve) {
    const EaseCase& c = GetParam();
    TimeProbe* probe = TimeProbe::create(2);
    RefPtr<ActionInterval> ease(c.wrap(probe));
    ASSERT_TRUE(ease);
    EXPECT_FLOAT_EQ(ease->getDuration(), 2);
    // No manager runs this ease, so it has to be started by hand before the direct updates.
    ease->startWithTarget(node_);
    // The ends matter as well: a bare 2^(10(t - 1)) gives about 0.00098 at t = 0, well outside the
    // tolerance.
    const float inputs[] = {0.0f, 0.25f, 0.5f, 1.0f};
    const float expected[] = {0.0f, c.at25, c.at50, 1.0f};
    for (int i = 0; i < 4; ++i) {
        ease->update(inputs[i]);
        EXPECT_NEAR(probe->last, expected[i], 2e-6f) << "t = " << inputs[i];
    }

    // Frame by frame through the manager the ease sees the same clock (first frame t = 0, then elapsed / 2).
    RefPtr<TimeProbe> running(TimeProbe::create(2));  // outlives the finished ease
    start(node_, c.wrap(running.get()));
    EXPECT_NEAR(running->last, 0.0f, 2e-6f);
    frame(1.0f);
    // One second of two is t = 0.5, so the midpoint value applies; 0.25 is covered only by the
    // direct updates above.
    EXPECT_NEAR(running->last, c.at50, 2e-6f);
    frame(1.0f);
    EXPECT_NEAR(running->last, 1.0f, 2e-6f);
}

// The case name becomes part of the test name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Eases, EaseCurve, ::testing::ValuesIn(easeCases()),
                         [](const ::testing::TestParamInfo<EaseCase>& info) { return info.param.name; });

// The shape of a game-made ease: a subclass of ActionEase with its own curve, clone and reverse.
class SquareEase : public ActionEase {
public:
    static SquareEase* create(ActionInterval* action) {
        auto* ease = new SquareEase();
        // A refused action leaves an object that is not yet in the autorelease pool, so it is
        // deleted directly; autorelease comes only after success.
        if (!ease->initWithAction(action)) {
            delete ease;
            return nullptr;
        }
        ease->autorelease();
        return ease;
    }
    // Only the time is reshaped; the inner action does the work. Halfway through, t = 0.5 reaches
    // it as 0.25.
    void update(float t) override { getInnerAction()->update(t * t); }
    // Clones the inner action too, so that the copy and the original do not drive the same one.
    SquareEase* clone() const override { return create(getInnerAction()->clone()); }
    // Keeps the t * t curve and reverses only the inner action, unlike EaseSineIn, whose reverse
    // is an EaseSineOut.
    SquareEase* reverse() const override { return create(getInnerAction()->reverse()); }

protected:
    SquareEase() = default;
};

using CustomEase = ActionTest;

// Runs a clone forwards and then the original's reverse on the same node, so both overrides are
// exercised through real movement.
TEST_F(CustomEase, SubclassDrivesItsInnerActionAndRefusesNone) {
    EXPECT_EQ(SquareEase::create(nullptr), nullptr);
    EXPECT_EQ(EaseSineOut::create(nullptr), nullptr);
    RefPtr<SquareEase> ease(SquareEase::create(MoveBy::create(2, Vec2(100, 0))));
    RefPtr<SquareEase> copy(ease->clone());
    start(node_, copy.get());
    frame(1.0f);
    // The node starts at x = 10. After one of two seconds t is 0.5, squared 0.25, so it has
    // covered 25 of the 100 units.
    EXPECT_NEAR(node_->getPositionX(), 10 + 25, 1e-3f);
    frame(1.0f);
    EXPECT_NEAR(node_->getPositionX(), 110, 1e-3f);
    // Starts from x = 110, where the clone left the node, and moves it back by 100. The original
    // ease was never run, so reversing it must not depend on that.
    start(node_, ease->reverse());
    frame(2.0f);
    EXPECT_NEAR(node_->getPositionX(), 10, 1e-3f);
}

TEST_F(CustomEase, ReversedNamedEasesMirrorTheCurve) {
    RefPtr<ActionInterval> in(EaseSineIn::create(TimeProbe::create(1)));
    RefPtr<ActionInterval> out(in->reverse());
    // The reverse is held as an ActionInterval, so the cast is what proves that In turned into
    // Out.
    EXPECT_NE(dynamic_cast<EaseSineOut*>(out.get()), nullptr);
    RefPtr<ActionInterval> backIn(EaseBackIn::create(TimeProbe::create(1), 3.0f));
    auto* backOut = dynamic_cast<EaseBackOut*>(backIn->reverse());
    ASSERT_NE(backOut, nullptr);
    // The overshoot of 3 differs from the default of about 1.70158 behind the back values in the
    // table, so a reverse that dropped the parameter would fail here.
    EXPECT_FLOAT_EQ(backOut->getOvershoot(), 3.0f);
}

}  // namespace
}  // namespace actions_test
