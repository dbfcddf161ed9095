// Composite counts, speed, tags, self-removal, and the manager's safety when actions change the actions and
// nodes around them while they step.
#include <stdexcept>
#include <string>
#include <vector>

#include "ActionFixture.h"
#include "engine/base/AutoreleasePool.h"

namespace actions_test {
namespace {

using namespace engine;

using Composites = ActionTest;

// Runs actions on nodes frame by frame and checks the results through node state, callback
// counters and the manager's totals. An action's first frame only sets its start state, so most
// tests spend one frame before they count time; instant actions already fire in it. The first
// tests cover composites, whose leftover time must pass from step to step. The later ones cover
// the manager: removal, pausing, and callbacks that change its lists while it steps them. Live
// object counts taken before and after show that nodes and actions are released.
TEST_F(Composites, RepeatRunsItsActionExactlyNTimes) {
    int fired = 0;
    start(node_,
          Repeat::create(
              Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::create([&] { ++fired; }), nullptr), 5));
    // 20 frames of 0.03 s make 0.6 s, past the 0.5 s that five rounds need, so a sixth round would
    // show. Five moves of 10 from x = 10 end at 60.
    for (int i = 0; i < 20; ++i) frame(0.03f);
    EXPECT_EQ(fired, 5);
    EXPECT_NEAR(node_->getPositionX(), 60, 1e-3f);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);

    // A repeat of an instant action happens all at once.
    fired = 0;
    start(node_, Repeat::create(CallFunc::create([&] { ++fired; }), 3));
    EXPECT_EQ(fired, 3);
}

TEST_F(Composites, OneLongFrameRunsEveryStepOnceAndInOrder) {
    std::string journal;
    // The letter is captured by value because the parameter is gone once note returns; the journal
    // is captured by reference so that all callbacks write to one string.
    auto note = [&](char c) { return CallFunc::create([&journal, c] { journal += c; }); };
    start(node_,
          Sequence::create(note('a'), DelayTime::create(0.2f), note('b'), MoveBy::create(0.2f, Vec2(5, 0)), note('c'),
                           Spawn::create(note('d'), DelayTime::create(0.1f), nullptr), note('e'), nullptr));
    EXPECT_EQ(journal, "a");
    // The timed steps last 0.2 + 0.2 + 0.1 = 0.5 s, so this one frame must pass its spare time
    // through every remaining step, instant ones included, without skipping or reordering.
    frame(5.0f);
    EXPECT_EQ(journal, "abcde");
    EXPECT_NEAR(node_->getPositionX(), 15, 1e-3f);
    frame(1.0f);
    EXPECT_EQ(journal, "abcde");
}

TEST_F(Composites, RepeatForeverKeepsItsRhythmAcrossUnevenFrames) {
    int fired = 0;
    start(node_, RepeatForever::create(
                     Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++fired; }), nullptr)));
    // 0.3 s frames do not divide 0.5 s: leftover time carries into the next round.
    for (int i = 0; i < 10; ++i) frame(0.3f);
    // Ten frames give 3.0 s, which is six rounds of 0.5 s. If the leftover were dropped, each
    // round would take two frames and only five would finish.
    EXPECT_EQ(fired, 6);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
}

TEST_F(Composites, SpeedRateCanChangeWhileRunning) {
    Speed* speed = Speed::create(MoveBy::create(2, Vec2(100, 0)), 1);
    speed->setTag(42);
    start(node_, speed);
    frame(1.0f);
    EXPECT_NEAR(node_->getPositionX(), 60, 1e-3f);
    auto* found = dynamic_cast<Speed*>(node_->getActionByTag(42));
    ASSERT_EQ(found, speed);
    // The new rate applies from here on and keeps the progress made: 1 s plus 0.25 * 3 = 1.75 s of
    // the 2 s move, so x = 10 + 87.5. The next frame adds 0.3 s and passes the end.
    found->setSpeed(3);
    frame(0.25f);  // 0.75 s of action time
    EXPECT_NEAR(node_->getPositionX(), 97.5f, 1e-3f);
    frame(0.1f);
    EXPECT_NEAR(node_->getPositionX(), 110, 1e-3f);
    EXPECT_EQ(node_->getActionByTag(42), nullptr);
}

using Manager = ActionTest;

TEST_F(Manager, RemovesByTagAndStopsTheRemovedAction) {
    auto tagged = [](Action* action, int tag) {
        action->setTag(tag);
        return action;
    };
    Action* first = node_->runAction(tagged(MoveBy::create(1, Vec2(100, 0)), 1));
    node_->runAction(tagged(RotateBy::create(1, 90), 1));
    Action* fade = node_->runAction(tagged(FadeOut::create(1), 2));
    node_->runAction(tagged(ScaleBy::create(1, 2), 3));
    // Two actions carry tag 1, and the lookup returns the one added first.
    EXPECT_EQ(node_->getActionByTag(1), first);
    EXPECT_EQ(node_->getActionByTag(Action::INVALID_TAG), nullptr);

    // This removes one of the two actions with tag 1, so four become three; stopAllActionsByTag
    // then takes the other.
    node_->stopActionByTag(1);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 3u);
    node_->stopAllActionsByTag(1);
    node_->stopAction(fade);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node_->getActionByTag(2), nullptr);
    frame(0.1f);
    frame(2.0f);
    // The removed move, turn and fade must leave no trace, while the surviving ScaleBy doubles the
    // scale from 2 to 4.
    EXPECT_EQ(node_->getPosition(), Vec2(10, 20));
    EXPECT_FLOAT_EQ(node_->getRotation(), 30);
    EXPECT_EQ(node_->getOpacity(), 200);
    EXPECT_FLOAT_EQ(node_->getScaleX(), 4);
}

TEST_F(Manager, PausedTargetWaits) {
    node_->runAction(MoveBy::create(1, Vec2(100, 0)));
    frame(0.1f);
    node_->pause();
    // If paused time counted, these 5 s would finish the move. After resume, 0.5 s gives exactly
    // half of it, x = 60.
    frame(5.0f);
    EXPECT_EQ(node_->getPosition(), Vec2(10, 20));
    node_->resume();
    frame(0.5f);
    EXPECT_NEAR(node_->getPositionX(), 60, 1e-3f);
}

TEST_F(Manager, RemoveSelfTakesTheNodeAndItsOtherActionsAway) {
    const long before = Ref::liveObjectCount();
    // Our own reference keeps the node alive after RemoveSelf, so the test can still look at its
    // parent, its actions and its reference count.
    RefPtr<Node> doomed(makeNode());
    int ticks = 0;
    doomed->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++ticks; }), nullptr)));
    doomed->runAction(Sequence::create(FadeOut::create(0.2f), RemoveSelf::create(), nullptr));
    frame(0.1f);
    frame(0.1f);
    // The first frame starts the fade and the next two complete its 0.2 s, so RemoveSelf runs
    // here, inside the manager's update.
    frame(0.1f);
    EXPECT_EQ(doomed->getParent(), nullptr);
    EXPECT_EQ(manager()->getNumberOfRunningActionsInTarget(doomed.get()), 0u);
    EXPECT_EQ(doomed->getReferenceCount(), 1u);  // ours only
    // How many ticks came before the removal does not matter; the test only needs the number to
    // stay the same afterwards.
    const int ticksAtRemoval = ticks;
    frame(0.1f);
    EXPECT_EQ(ticks, ticksAtRemoval);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    doomed = nullptr;
    // Dropping the last reference must free the node, and its actions must be gone too for the
    // count to match.
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

TEST_F(Manager, KeepsATargetAliveWhileItsActionsRun) {
    const long before = Ref::liveObjectCount();
    // Nobody but the action manager holds this node: the autorelease pool drops its creation reference.
    Node* loose = Node::create();
    // The node never joins the scene, so the test resumes it by hand to let its action run.
    loose->resume();
    loose->runAction(MoveBy::create(1, Vec2(100, 0)));
    frame(0.1f);
    frame(0.5f);
    EXPECT_NEAR(loose->getPositionX(), 50, 1e-3f);
    // The two extra objects are the node and its move.
    EXPECT_EQ(Ref::liveObjectCount(), before + 2);
    frame(0.5f);
    // The node is freed here along with its action, so the loose pointer must not be used after
    // this frame.
    EXPECT_EQ(Ref::liveObjectCount(), before);  // released with its last action
}

// Callbacks that stop their own sequence, start new actions, and tear down other nodes mid-update.
TEST_F(Manager, SurvivesActionsThatRewriteTheActionList) {
    Node* early = makeNode();  // stepped before node_ in the frame
    std::vector<Node*> victims;
    for (int i = 0; i < 3; ++i) {
        victims.push_back(makeNode());
        victims.back()->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    }
    early->runAction(RepeatForever::create(MoveBy::create(1, Vec2(1, 0))));
    // Counts the step that follows the callback in the same sequence; it must stay 0, since the
    // callback stops that sequence.
    int never = 0;
    node_->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                          node_->stopAllActions();  // including this very sequence
                                          // This adds to the list of a target whose own action is
                                          // still being stepped.
                                          node_->runAction(MoveBy::create(1, Vec2(100, 0)));
                                          early->removeFromParentAndCleanup(true);  // already stepped this frame
                                          for (Node* victim : victims)
                                              victim->removeFromParentAndCleanup(true);  // not stepped yet
                                          Node* fresh = makeNode();
                                          fresh->runAction(FadeOut::create(0.5f));
                                      }),
                                      CallFunc::create([&] { ++never; }), nullptr));
    frame(0.1f);
    // The 0.1 s delay ends in this frame, so the callback makes all its changes here.
    frame(0.2f);
    EXPECT_EQ(never, 0);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 2u);  // node_'s move and the fresh node's fade
    frame(0.5f);                                            // the new actions' first frame
    frame(0.5f);
    // 60 is half of the move, so the action added in the callback took its first frame only on the
    // next update. Had it started in the callback's frame, the node would be at 110 by now.
    EXPECT_NEAR(node_->getPositionX(), 60, 1e-3f);
    frame(0.5f);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
}

TEST_F(Manager, ActionsStoppingEverythingFromInsideAnUpdate) {
    Node* other = makeNode();
    other->runAction(MoveBy::create(1, Vec2(100, 0)));
    // The callback clears the manager while this node still has a second action waiting and
    // another node has its own.
    node_->runAction(CallFunc::create([&] { manager()->removeAllActions(); }));
    node_->runAction(RotateBy::create(1, 90));
    frame(0.1f);
    frame(1.0f);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
    // The move had at most its first frame, which shifts nothing, so the other node stays put
    // through the 1 s frame.
    EXPECT_EQ(other->getPosition(), Vec2(10, 20));
}

TEST_F(Manager, AThrowingActionIsDroppedAndTheOthersRunOn) {
    int calls = 0;
    node_->runAction(CallFunc::create([&] {
        ++calls;
        // The exception must not escape the frame, or the test would end here. The action is
        // dropped as well, so later frames do not call it again and calls stays at 1.
        throw std::runtime_error("broken callback");
    }));
    Node* later = makeNode();
    later->runAction(MoveBy::create(1, Vec2(100, 0)));
    frame(0.1f);
    frame(0.5f);
    frame(0.5f);
    EXPECT_EQ(calls, 1);
    // The move gets its start frame and then two of 0.5 s, so it finishes at 110 despite the
    // failure beside it.
    EXPECT_NEAR(later->getPositionX(), 110, 1e-3f);
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
}

TEST_F(Manager, ManyNodesWithRunningActionsLeakNothing) {
    const long before = Ref::liveObjectCount();
    {
        Node* layer = Node::create();
        scene_->addChild(layer);
        for (int i = 0; i < 300; ++i) {
            Node* child = makeNode(layer);
            child->runAction(RepeatForever::create(
                Sequence::create(EaseSineInOut::create(MoveBy::create(0.2f, Vec2(5, 0))),
                                 CallFuncN::create([](Node* n) { n->setOpacity(100); }), nullptr)));
            // At rate 2 the 1 s spawn ends after 0.5 s, so these actions run out by themselves
            // during the loop.
            child->runAction(Speed::create(
                Spawn::create(FadeOut::create(1), CardinalSplineBy::create(1, PointArray::create({{0, 0}, {9, 9}}), 0),
                              nullptr),
                2));
            // Every third node, 100 of the 300, removes itself mid-run while its endless action is
            // still active.
            if (i % 3 == 0) child->runAction(Sequence::create(DelayTime::create(0.3f), RemoveSelf::create(), nullptr));
        }
        for (int i = 0; i < 30; ++i) frame(1.0f / 30);
        // The other 200 nodes still run their endless action, so cleanup has to reach the layer's
        // children to stop them.
        layer->removeFromParentAndCleanup(true);
        // One more frame lets the releases settle before the objects are counted.
        frame(0.1f);
    }
    EXPECT_EQ(manager()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

}  // namespace
}  // namespace actions_test
