// The later parts of a scene's build: steps run in order, a slice at a time, and all of them before a scene
// is shown. A popup built in steps opens on a tap with its first part and shows only once the rest is built;
// steps one a frame each take a frame of their own.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/InstantActions.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WorkBudget.h"
#include "engine/scene/BuildSteps.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShowWhenReady.h"
#include "engine/services/Director.h"
#include "engine/testing/HarnessTest.h"

namespace {

using engine::BuildSteps;

class BuildStepsTest : public engine::testing::HarnessTest {};

TEST_F(BuildStepsTest, StepsRunInOrderAQueueAtATimeAndStepsQueuedByAStepRunLast) {
    std::vector<std::string> ran;
    BuildSteps first, second;
    first.add([&] {
        ran.push_back("a1");
        first.add([&] { ran.push_back("a3"); });
    });
    first.add([&] { ran.push_back("a2"); });
    second.add([&] { ran.push_back("b1"); });
    first.add(nullptr);  // nothing to run is not a step
    EXPECT_EQ(first.pending(), 2u);
    EXPECT_TRUE(BuildSteps::anyPending());
    BuildSteps::finishAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "a2", "a3", "b1"}));
    EXPECT_FALSE(BuildSteps::anyPending());
}

TEST_F(BuildStepsTest, ASliceRunsAtLeastOneStepAndStopsOnceItsTimeIsSpent) {
    // Each step takes 3 ms of the work clock; reading it costs nothing here.
    static double clock = 0;
    clock = 0;
    engine::work_budget::setClock([] { return clock; });
    BuildSteps steps;
    int ran = 0;
    for (int i = 0; i < 5; ++i)
        steps.add([&ran] {
            ++ran;
            clock += 0.003;
        });
    EXPECT_TRUE(BuildSteps::runSlice(0.0));  // no time at all still moves on by one step
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(BuildSteps::runSlice(0.001));
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(BuildSteps::runSlice(0.005));  // 3 ms spent, 2 left: one more; 6 ms: done
    EXPECT_EQ(ran, 4);
    EXPECT_FALSE(BuildSteps::runSlice(1.0));
    EXPECT_EQ(ran, 5);
    EXPECT_FALSE(BuildSteps::runSlice(1.0));  // nothing queued: nothing to do
}

TEST_F(BuildStepsTest, UnderTheHarnessASliceRunsAFixedNumberOfSteps) {
    // The harness's work clock moves 1 ms a read, whatever a step costs: a fade's 12 ms slice is twelve steps.
    BuildSteps steps;
    int ran = 0;
    for (int i = 0; i < 30; ++i) steps.add([&ran] { ++ran; });
    EXPECT_TRUE(BuildSteps::runSlice(0.012));
    EXPECT_EQ(ran, 12);
    EXPECT_TRUE(BuildSteps::runSlice(0.012));
    EXPECT_EQ(ran, 24);
}

TEST_F(BuildStepsTest, AStepThatFinishesItsOwnQueueRunsEachStepOnce) {
    // A message reaching a half-built scene finishes its build before it is handled.
    std::vector<int> ran;
    BuildSteps steps;
    steps.add([&] {
        ran.push_back(1);
        steps.finish();
    });
    steps.add([&] { ran.push_back(2); });
    steps.add([&] { ran.push_back(3); });
    BuildSteps::runSlice(0.0);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(steps.pending(), 0u);
}

TEST_F(BuildStepsTest, AQueueDestroyedBeforeItsStepsRanDropsThem) {
    int ran = 0;
    {
        BuildSteps gone;
        gone.add([&ran] { ++ran; });
    }
    // A step that destroys a later queue: that queue's steps never run.
    BuildSteps first;
    auto other = std::make_unique<BuildSteps>();
    first.add([&other] { other.reset(); });
    other->add([&ran] { ++ran; });
    BuildSteps::finishAll();
    EXPECT_EQ(ran, 0);
    EXPECT_FALSE(BuildSteps::anyPending());
}

TEST_F(BuildStepsTest, NoSceneIsShownBeforeEveryQueuedStepHasRun) {
    engine::Scene* scene = engine::Scene::create();
    BuildSteps steps;
    bool builtWhenEntered = false;
    steps.add([scene] { scene->addChild(engine::Node::create()); });
    struct Probe : engine::Node {
        std::function<void()> onEnterCall;
        void onEnter() override {
            engine::Node::onEnter();
            onEnterCall();
        }
    };
    auto* probe = new Probe();
    probe->init();
    probe->autorelease();
    probe->onEnterCall = [&] { builtWhenEntered = steps.pending() == 0 && scene->getChildrenCount() == 2; };
    scene->addChild(probe);
    engine::testing::Harness::runScene(scene);
    EXPECT_TRUE(builtWhenEntered);
}

// A popup whose init builds its frame ("first") and queues four parts; entering, it notes how many parts it then
// has (what a refresh on entering would find).
class SteppedPopup : public engine::Node, public engine::BuiltInSteps {
public:
    int partsWhenEntered = -1;
    int parts = 0;

    bool init() override {
        addChild(engine::Node::create());
        for (int i = 0; i < 4; ++i)
            laterSteps().add([this] {
                ++parts;
                stepClock += 0.004;
            });
        return true;
    }
    void onEnter() override {
        engine::Node::onEnter();
        enterBuilt([this] { partsWhenEntered = parts; });
    }
    static double stepClock;
};
double SteppedPopup::stepClock = 0;

TEST_F(BuildStepsTest, APopupBuiltInStepsOpensWithItsFrameAndShowsOnlyOnceWholeAndEntered) {
    engine::Scene* scene = engine::Scene::create();
    engine::testing::Harness::runScene(scene);
    engine::work_budget::setWaitsForSideWork(false);  // as the game runs
    // Each part takes 4 ms of the work clock; reading it costs nothing: a frame's 6 ms slice builds two parts.
    SteppedPopup::stepClock = 0;
    engine::work_budget::setClock([] { return SteppedPopup::stepClock; });
    auto* popup = static_cast<SteppedPopup*>(
        engine::addWhenReady(scene, 1, [] { return engine::createAndInit<SteppedPopup>(); }));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->parts, 0);  // the tap's frame builds the frame alone
    EXPECT_EQ(popup->partsWhenEntered, -1);
    int frames = 0;
    while (!popup->isVisible() && frames < 40) {
        EXPECT_EQ(popup->partsWhenEntered, popup->builtWhole() ? 4 : -1);
        stepFrames(1);
        ++frames;
        EXPECT_LE(popup->parts, 2 * frames);
    }
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->parts, 4);
    EXPECT_EQ(popup->partsWhenEntered, 4);  // its entering work waited for the last part
    EXPECT_GE(frames, 3);
}

TEST_F(BuildStepsTest, APopupBuiltInStepsAddedAnyOtherWayIsWholeWhenItEnters) {
    engine::Scene* scene = engine::Scene::create();
    engine::testing::Harness::runScene(scene);
    for (const bool throughAddWhenReady : {false, true}) {
        SCOPED_TRACE(throughAddWhenReady ? "addWhenReady under a test" : "added plainly");
        SteppedPopup* popup = nullptr;
        if (throughAddWhenReady) {
            // A test waits for side work: the whole build runs at once.
            popup = static_cast<SteppedPopup*>(
                engine::addWhenReady(scene, 1, [] { return engine::createAndInit<SteppedPopup>(); }));
        } else {
            popup = engine::createAndInit<SteppedPopup>();
            scene->addChild(popup);
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->parts, 4);
        EXPECT_EQ(popup->partsWhenEntered, 4);
        EXPECT_TRUE(popup->builtWhole());
    }
}

TEST_F(BuildStepsTest, StepsOneAFrameRunEachInTheirOwnFrameUntilTheirHostIsGone) {
    engine::Scene* scene = engine::Scene::create();
    engine::testing::Harness::runScene(scene);
    std::vector<int> ran;
    const auto three = [&ran] {
        return std::vector<std::function<void()>>{[&ran] { ran.push_back(1); }, [&ran] { ran.push_back(2); },
                                                  [&ran] { ran.push_back(3); }};
    };
    engine::runOneAFrame(scene, three());  // a test waits for side work: all at once
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));

    engine::work_budget::setWaitsForSideWork(false);  // as the game runs
    for (const bool fromAnUpdate : {false, true}) {
        SCOPED_TRACE(fromAnUpdate ? "asked for in a frame's update" : "asked for between frames");
        ran.clear();
        if (fromAnUpdate) {
            // As the photo's flash asks at its end: the scheduler is going through this frame's callbacks.
            scene->runAction(engine::CallFunc::create([&] { engine::runOneAFrame(scene, three()); }));
            stepFrames(1);
        } else {
            engine::runOneAFrame(scene, three());
        }
        EXPECT_EQ(ran, (std::vector<int>{1}));
        for (int frame = 0; frame < 6; ++frame) {
            const size_t before = ran.size();
            stepFrames(1);
            EXPECT_LE(ran.size(), before + 1) << "one step a frame";
        }
        EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    }

    engine::RefPtr<engine::Node> host(engine::Node::create());
    scene->addChild(host.get());
    ran.clear();
    engine::runOneAFrame(host.get(), three());
    host->removeFromParent();
    host = nullptr;
    stepFrames(3);
    EXPECT_EQ(ran, (std::vector<int>{1}));
}

}  // namespace
