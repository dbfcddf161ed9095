/*
 * Checks that Harness::advance() moves the game clock by the requested seconds in a few large
 * frames, and that scheduled callbacks and actions behave sensibly under them. The fixture puts a
 * node on a running scene, and a per-frame callback records each dt it is given. Tests compare
 * those frame times, the seconds clock and the millisecond clock with readings taken beforehand,
 * since time keeps adding up within a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Utils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/HarnessTest.h"

namespace {

using engine::Node;
using engine::Vec2;
using engine::testing::Harness;

// A running scene with one node, and the frame times its update() saw.
class HarnessAdvanceTest : public engine::testing::HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        Harness::runScene(engine::Scene::create());
        node_ = Node::create();
        Harness::runningScene()->addChild(node_);
        // With no interval given the callback runs once per frame, so the size of frames_ is also
        // a frame count.
        node_->schedule([this](float dt) { frames_.push_back(dt); }, "frames");
        startSeconds_ = Harness::elapsedSeconds();
        startMs_ = engine::utils::getTimeInMilliseconds();
    }

    // Not owned here: the running scene holds the node as its child.
    Node* node_ = nullptr;
    std::vector<float> frames_;
    double startSeconds_ = 0;
    int64_t startMs_ = 0;
};

TEST_F(HarnessAdvanceTest, MovesTimeByExactlyTheSecondsInLargeFrames) {
    struct Case {
        float seconds, step;
        std::vector<float> frames;
    };
    for (const Case& c : {
             Case{1.0f, Harness::ADVANCE_STEP_SECONDS, std::vector<float>(10, 0.1f)},
             Case{0.25f, 0.1f, {0.1f, 0.1f, 0.05f}},          // the rest as a last, shorter frame
             Case{1.0f, 0.5f, {0.25f, 0.25f, 0.25f, 0.25f}},  // never longer than the game's longest frame
             Case{0.05f, 0.1f, {0.05f}},
             Case{0.0f, 0.1f, {}},
         }) {
        // The clocks are not reset between cases, only the recorded frames, hence the differences
        // below.
        frames_.clear();
        const double before = Harness::elapsedSeconds();
        const int64_t beforeMs = engine::utils::getTimeInMilliseconds();
        EXPECT_EQ(Harness::advance(c.seconds, c.step), int(c.frames.size())) << c.seconds << " by " << c.step;
        // Must stop the test on a mismatch, because the loop below indexes both vectors by the
        // same i.
        ASSERT_EQ(frames_.size(), c.frames.size()) << c.seconds << " by " << c.step;
        for (size_t i = 0; i < c.frames.size(); ++i) EXPECT_NEAR(frames_[i], c.frames[i], 1e-6) << i;
        EXPECT_NEAR(Harness::elapsedSeconds() - before, c.seconds, 1e-6);
        // Adding 0.5 before the cast rounds to the nearest millisecond instead of cutting the
        // fraction off.
        EXPECT_EQ(engine::utils::getTimeInMilliseconds() - beforeMs, int64_t(c.seconds * 1000 + 0.5f))
            << "the millisecond clock follows";
    }
}

TEST_F(HarnessAdvanceTest, MixesWithFrameAccurateSteps) {
    Harness::step(1.0f);
    Harness::advance(1.0f);
    Harness::stepFrames(9);
    EXPECT_NEAR(Harness::elapsedSeconds() - startSeconds_, 2.1, 1e-6);
    EXPECT_EQ(engine::utils::getTimeInMilliseconds() - startMs_, 2100);
    // One second of step() is 90 frames, one second of advance() is 10, and 9 single frames add
    // the last 0.1 s.
    EXPECT_EQ(frames_.size(), 90u + 10u + 9u);
}

TEST_F(HarnessAdvanceTest, ActionsEndClampedWithinOneFrameOfTheirDuration) {
    node_->setPosition(0, 0);
    node_->runAction(engine::Sequence::create(
        engine::MoveTo::create(1.0f, Vec2(100, 0)),
        engine::CallFunc::create([this] { node_->setName(node_->getName() + "done"); }), nullptr));
    // The action's first frame only shows its start; the next ten take it to its end.
    Harness::advance(1.0f);
    // Nine of the ten frames count towards the move: 9 * 0.1 s of 1 s gives 90 of 100.
    EXPECT_NEAR(node_->getPositionX(), 90.0f, 1e-3);
    EXPECT_EQ(node_->getName(), "");
    Harness::advance(0.1f);
    EXPECT_EQ(node_->getPosition(), Vec2(100, 0));
    EXPECT_EQ(node_->getName(), "done");
    Harness::advance(1.0f);
    EXPECT_EQ(node_->getPosition(), Vec2(100, 0)) << "no overshoot";
    // The callback appends to the name, so a second run would show as "donedone".
    EXPECT_EQ(node_->getName(), "done") << "the callback ran once";
}

TEST_F(HarnessAdvanceTest, ScheduledCallbacksRunAtMostOnceAFrame) {
    int every50ms = 0, every500ms = 0, twiceThenStop = 0;
    node_->schedule([&](float) { ++every50ms; }, 0.05f, "fast");
    node_->schedule([&](float) { ++every500ms; }, 0.5f, "slow");
    // The fourth argument counts repeats after the first run, so 1 means two runs in total.
    node_->schedule([&](float) { ++twiceThenStop; }, 0.05f, 1, 0.0f, "twice");
    Harness::advance(1.0f);
    EXPECT_EQ(every50ms, 10) << "due twice a frame, run once a frame";
    EXPECT_EQ(every500ms, 2);
    EXPECT_EQ(twiceThenStop, 2);
}

}  // namespace
