/*
 * Exercises the scene tree through its public calls: child order and lookup, coordinate
 * transforms, colour and opacity cascades, schedules, enter and exit hooks, drawing and actions.
 * Tests of plain state read the result straight after the call, while those that depend on time
 * put a scene on stage with Harness::runScene() and then step frames, 90 of them to a second.
 * Small Node subclasses local to a test record which hooks ran and how often. Nodes made with new
 * start with one reference owned by the test, which has to be handed over with autorelease() or
 * release().
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/MotionActions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/HarnessTest.h"

namespace {

using engine::Color3B;
using engine::Color4B;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::testing::Harness;

class NodeTest : public engine::testing::HarnessTest {};

// Sorts before reading, so the result does not depend on when the parent would sort by itself. The
// parent's own child list is left sorted as a side effect.
std::vector<std::string> childNames(Node* parent) {
    parent->sortAllChildren();
    std::vector<std::string> names;
    for (Node* child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

Node* named(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

// Compares each component by itself with a small tolerance, because rotation and skew go through
// float trigonometry and rarely land on exact values.
void expectNear(const Vec2& actual, const Vec2& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Equal z-orders keep the order of arrival: b and e share -1, d has 0, a and c share 1.
TEST_F(NodeTest, ChildrenSortByZOrderThenArrival) {
    Node* parent = Node::create();
    parent->addChild(named("a"), 1);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 1);
    parent->addChild(named("d"), 0);
    parent->addChild(named("e"), -1);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "e", "d", "a", "c"}));

    // A child moved to an occupied z-order goes behind those already there.
    parent->getChildByName("a")->setLocalZOrder(0);
    // reorderChild() follows the same rule as setLocalZOrder(): b joins z-order 1 behind c, just
    // as a has joined 0 behind d.
    parent->reorderChild(parent->getChildByName("b"), 1);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"e", "d", "a", "c", "b"}));
    // Setting the same z-order again changes nothing.
    parent->getChildByName("e")->setLocalZOrder(-1);
    EXPECT_EQ(childNames(parent), (std::vector<std::string>{"e", "d", "a", "c", "b"}));
}

TEST_F(NodeTest, TagsNamesAndParents) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child, 3, 42);
    // The name passed to addChild() replaces the one the node already had, so the lookup by "x"
    // below finds nothing.
    parent->addChild(named("x"), 0, "renamed");
    EXPECT_EQ(parent->getChildByTag(42), child);
    EXPECT_EQ(child->getLocalZOrder(), 3);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_NE(parent->getChildByName("renamed"), nullptr);
    EXPECT_EQ(parent->getChildByName("x"), nullptr);
    // The second child was never given a tag, yet asking for INVALID_TAG must not return it.
    EXPECT_EQ(parent->getChildByTag(Node::INVALID_TAG), nullptr);

    // A node can only have one parent; the second add is refused, not a corrupt tree.
    Node* other = Node::create();
    other->addChild(child);
    EXPECT_EQ(child->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0u);

    parent->removeChildByTag(42);
    parent->removeChildByName("renamed");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), nullptr);
}

// One row of the transform table. Rows are filled by position, so a new or moved field means
// changing each row below.
struct TransformCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and made of letters
    // and digits only, as googletest requires.
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX, scaleY, rotation, skewX, skewY;
    Vec2 local;           // a point in the node's space
    Vec2 expectedParent;  // where it lands in the parent
};

class NodeTransformTable : public engine::testing::HarnessTest, public ::testing::WithParamInterface<TransformCase> {};

// Checks one row first against the node's own matrix, then through a parent. The expected point is
// position + transform(local - anchor * size). For ScaleAroundAnchor the anchor lies at (50, 25),
// the offset of (100, 50) from it is (50, 25), scaling by 2 and 3 makes it (100, 75), and adding
// the position gives (200, 175).
TEST_P(NodeTransformTable, MapsPointsAndRoundTrips) {
    const TransformCase& c = GetParam();
    Node* node = Node::create();
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    node->setSkewX(c.skewX);
    node->setSkewY(c.skewY);
    expectNear(node->getNodeToParentTransform().apply(c.local), c.expectedParent);

    // Inside a moved, scaled and rotated parent the world conversions still invert each other.
    Node* parent = Node::create();
    parent->setPosition(300, -40);
    // Uneven scale together with rotation makes the order of the matrix products matter, so a
    // swapped order shows up in the checks below.
    parent->setScale(0.5f, 2.0f);
    parent->setRotation(30);
    parent->addChild(node);
    Vec2 world = node->convertToWorldSpace(c.local);
    expectNear(node->convertToNodeSpace(world), c.local);
    // Going from world back into the parent only must give the table's value again, since the
    // parent's own transform cancels out.
    expectNear(parent->convertToNodeSpace(world), c.expectedParent);
    // The AR variants measure from the anchor point instead of the node's corner.
    expectNear(node->convertToNodeSpaceAR(node->convertToWorldSpaceAR(Vec2(3, 4))), Vec2(3, 4));
    // The anchor point is what setPosition() places, so the AR origin equals the node's position
    // seen through the parent.
    expectNear(node->convertToWorldSpaceAR(Vec2::ZERO), parent->convertToWorldSpace(c.position));
}

// Further rows by the same sum: Rotate90Clockwise turns the offset (50, 0) into (0, -50), giving
// (100, 50), and SkewX45 shifts x by y * tan 45, so (0, 10) lands on (10, 10). The closing lambda
// names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransformTable,
    ::testing::Values(
        TransformCase{"Plain", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, 0, 0, {5, 5}, {15, 25}},
        TransformCase{"AnchorCentre", {10, 20}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, 0, 0, {0, 0}, {-40, -5}},
        TransformCase{"ScaleAroundAnchor", {100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 3, 0, 0, 0, {100, 50}, {200, 175}},
        TransformCase{"MirroredX", {100, 100}, {0.5f, 0.5f}, {100, 50}, -1, 1, 0, 0, 0, {100, 25}, {50, 100}},
        // Rotation is clockwise: the point right of the anchor ends up below it.
        TransformCase{"Rotate90Clockwise", {100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 90, 0, 0, {100, 25}, {100, 50}},
        TransformCase{"Rotate180WithScale", {0, 0}, {0, 0}, {10, 10}, 2, 2, 180, 0, 0, {10, 0}, {-20, 0}},
        TransformCase{"SkewX45", {0, 0}, {0, 0}, {10, 10}, 1, 1, 0, 45, 0, {0, 10}, {10, 10}},
        TransformCase{"SkewY45", {0, 0}, {0, 0}, {10, 10}, 1, 1, 0, 0, 45, {10, 0}, {10, 10}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return std::string(info.param.name); });

// The box is the upright rectangle around the transformed node, in the parent's space. Centred on
// (200, 200), a 100 x 50 node starts at (150, 175), and a quarter turn swaps its width and height.
TEST_F(NodeTest, BoundingBoxFollowsRotationAndScale) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setPosition(200, 200);
    EXPECT_TRUE(node->getBoundingBox().equals(Rect(150, 175, 100, 50)));
    node->setRotation(90);
    EXPECT_TRUE(node->getBoundingBox().equals(Rect(175, 150, 50, 100)));
    node->setRotation(0);
    node->setScale(-2);
    // A negative scale mirrors the node, but the box still has a positive width and height.
    EXPECT_TRUE(node->getBoundingBox().equals(Rect(100, 150, 200, 100)));
}

TEST_F(NodeTest, LayersAndScenesSitAtTheirCornerButPivotOnTheCentre) {
    auto* layer = engine::Layer::create();
    EXPECT_EQ(layer->getContentSize(), engine::Director::getInstance()->getWinSize());
    // With this flag set, the position places the lower left corner, while scaling still pivots on
    // the anchor point.
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    layer->setContentSize(Size(200, 100));
    layer->setPosition(10, 20);
    expectNear(layer->convertToWorldSpace(Vec2::ZERO), Vec2(10, 20));
    layer->setScale(2);
    // Grows around its middle (110, 70): the corner moves out by half the size.
    expectNear(layer->convertToWorldSpace(Vec2::ZERO), Vec2(-90, -30));
    // The middle is the fixed point of the scaling, so it stays where it was before setScale().
    expectNear(layer->convertToWorldSpace(Vec2(100, 50)), Vec2(110, 70));

    auto* scene = engine::Scene::create();
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    expectNear(scene->convertToWorldSpace(Vec2::ZERO), Vec2::ZERO);

    auto* colour = engine::LayerColor::create(Color4B(10, 20, 30, 128), 50, 60);
    EXPECT_EQ(colour->getContentSize(), Size(50, 60));
    EXPECT_EQ(colour->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(colour->getOpacity(), 128);
    // Each call changes one side only and leaves the other side, the colour and the opacity alone.
    colour->changeWidth(70);
    colour->changeHeight(80);
    EXPECT_EQ(colour->getContentSize(), Size(70, 80));
    EXPECT_EQ(colour->getColor4B(), Color4B(10, 20, 30, 128));
}

// A node's displayed value is its own value times its parent's displayed value over 255, and it
// applies only if the parent has the cascade switched on. The node's own value is never
// overwritten, which is what allows switching the cascade off again.
TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(200);
    child->setColor(Color3B(255, 128, 0));

    parent->setOpacity(128);
    parent->setColor(Color3B(128, 255, 255));
    EXPECT_EQ(child->getDisplayedOpacity(), 200);  // no cascade yet
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // Integer division cuts the fraction off: 200 * 128 / 255 is 100.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    // Each channel is multiplied separately: red 255 * 128 / 255 = 128, green 128 * 255 / 255 =
    // 128, blue stays 0.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(128, 128, 0));
    EXPECT_EQ(child->getOpacity(), 200);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255);  // the child itself does not cascade

    child->setCascadeOpacityEnabled(true);
    // The grandchild is itself at 255, so it shows exactly what the child displays, including the
    // parent's share.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 200 * 128 / 255);
    parent->setOpacity(0);  // a fade to nothing reaches the whole branch
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 0);

    // Children added later take the cascade; switching it off restores their own values.
    Node* late = Node::create();
    late->setOpacity(255);
    parent->setOpacity(100);
    parent->addChild(late);
    // Joining the parent is enough to update the displayed value; no frame or visit comes in
    // between.
    EXPECT_EQ(late->getDisplayedOpacity(), 100);
    parent->setCascadeOpacityEnabled(false);
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(late->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 128, 0));
}

TEST_F(NodeTest, NormalizedPositionFollowsTheParentSize) {
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    Node* child = Node::create();
    child->setNormalizedPosition(Vec2(0.5f, 0.25f));
    parent->addChild(child);
    // The fraction is turned into a position when the child joins: 0.5 * 200 and 0.25 * 100. Each
    // later resize of the parent computes it again.
    EXPECT_EQ(child->getPosition(), Vec2(100, 25));
    parent->setContentSize(Size(400, 400));
    EXPECT_EQ(child->getPosition(), Vec2(200, 100));
    child->setPosition(1, 2);  // a plain position ends the link
    parent->setContentSize(Size(10, 10));
    EXPECT_EQ(child->getPosition(), Vec2(1, 2));
}

TEST_F(NodeTest, SchedulesWaitUntilTheNodeIsOnStageAndStopOnRemoval) {
    auto* scene = engine::Scene::create();
    Harness::runScene(scene);
    // The RefPtrs keep both nodes alive while they have no parent; without them a removal could
    // free a node that is used again below.
    engine::RefPtr<Node> kept(Node::create());
    engine::RefPtr<Node> removed(Node::create());
    int keptCalls = 0, removedCalls = 0;
    kept->schedule([&](float) { ++keptCalls; }, "tick");
    removed->schedule([&](float) { ++removedCalls; }, "tick");
    Harness::stepFrames(2);
    EXPECT_EQ(keptCalls + removedCalls, 0);  // not in a running scene: paused

    scene->addChild(kept);
    scene->addChild(removed);
    EXPECT_TRUE(kept->isRunning());
    Harness::stepFrames(2);
    EXPECT_EQ(keptCalls, 2);
    EXPECT_EQ(removedCalls, 2);

    // Removed without cleanup: paused while off stage, running again once back.
    kept->removeFromParentAndCleanup(false);
    Harness::stepFrames(2);
    EXPECT_EQ(keptCalls, 2);
    scene->addChild(kept);
    Harness::stepFrames(1);
    EXPECT_EQ(keptCalls, 3);

    // Removed with cleanup: its schedules are gone even though it is still held.
    EXPECT_EQ(removedCalls, 5);
    // The count stands at 5 here because this node stayed on stage for 2 + 2 + 1 frames, including
    // those that the other node missed.
    removed->removeFromParent();
    EXPECT_FALSE(removed->isScheduled("tick"));
    // Coming back on stage does not revive a schedule dropped by cleanup; it would have to be
    // scheduled anew.
    scene->addChild(removed);
    Harness::stepFrames(2);
    EXPECT_EQ(removedCalls, 5);
}

TEST_F(NodeTest, PauseAndResumeHoldUpdatesAndTimers) {
    struct Counter : Node {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* scene = engine::Scene::create();
    Harness::runScene(scene);
    auto* counter = new Counter();
    // Hands the reference from new to the autorelease pool, so that the scene ends up as the
    // owner. It has to be added before a frame runs.
    counter->autorelease();
    scene->addChild(counter);
    int timerCalls = 0;
    counter->scheduleUpdate();
    counter->scheduleOnce([&](float) { ++timerCalls; }, 0.1f, "once");
    counter->pause();
    // Far longer than the 0.1 s timer, so the timer would have fired if paused time counted.
    Harness::step(1.0f);
    EXPECT_EQ(counter->updates, 0);
    EXPECT_EQ(timerCalls, 0);
    counter->resume();
    Harness::step(1.0f);
    // 90 and not 180: updates missed during the pause are not made up for after resume().
    EXPECT_EQ(counter->updates, 90);
    EXPECT_EQ(timerCalls, 1);
    counter->unscheduleUpdate();
    Harness::stepFrames(3);
    EXPECT_EQ(counter->updates, 90);
}

TEST_F(NodeTest, ChildAddedToARunningNodeEntersFully) {
    // Records the order of the lifecycle hooks. Each override also calls Node's version, which
    // does the real work of entering, leaving and cleaning up.
    struct Probe : Node {
        std::vector<std::string> calls;
        void onEnter() override {
            Node::onEnter();
            calls.push_back("enter");
        }
        void onEnterTransitionDidFinish() override {
            Node::onEnterTransitionDidFinish();
            calls.push_back("finish");
        }
        void onExitTransitionDidStart() override {
            calls.push_back("exitStart");
            Node::onExitTransitionDidStart();
        }
        void onExit() override {
            calls.push_back("exit");
            Node::onExit();
        }
        void cleanup() override {
            calls.push_back("cleanup");
            Node::cleanup();
        }
    };
    auto* scene = engine::Scene::create();
    Harness::runScene(scene);
    engine::RefPtr<Probe> probe(new Probe());
    // RefPtr has taken its own reference, so the one from new is dropped. The probe then outlives
    // its removal, and its calls can still be read.
    probe->release();
    scene->addChild(probe);
    // Both hooks run inside addChild() when the parent is already on stage, with no frame needed.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"enter", "finish"}));
    probe->removeFromParent();
    // Cleanup comes last, after the node has left the stage.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"enter", "finish", "exitStart", "exit", "cleanup"}));
    EXPECT_FALSE(probe->isRunning());
}

TEST_F(NodeTest, RemovingChildrenFromInsideTheirExitIsSafe) {
    // A child that takes a sibling away while the parent clears its children.
    struct Greedy : Node {
        Node* sibling = nullptr;
        void onExit() override {
            // The parent check matters because the sibling may already have been detached by the
            // time this hook runs. Otherwise this call changes the scene's child list in the
            // middle of removeAllChildren().
            if (sibling && sibling->getParent()) sibling->removeFromParent();
            Node::onExit();
        }
    };
    auto* scene = engine::Scene::create();
    Harness::runScene(scene);
    auto* greedy = new Greedy();
    greedy->autorelease();
    Node* sibling = Node::create();
    greedy->sibling = sibling;
    // Added ahead of its sibling, so that the sibling is still waiting in the list when children
    // are taken in order.
    scene->addChild(greedy);
    scene->addChild(sibling);
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Runs a frame over the emptied scene, so a child wrongly left behind would be used here.
    Harness::stepFrames(1);
}

// A child whose destructor takes a sibling out of the dying parent (a meter recalling the icons it sent
// flying over its scene) leaves every sibling whole and released exactly once.
TEST_F(NodeTest, AChildTakingASiblingAwayWhileTheParentDiesIsSafe) {
    struct Recaller : Node {
        // A second reference beside the parent's, so the sibling survives being removed until this
        // member is destroyed, after the destructor body.
        engine::RefPtr<Node> flying;
        ~Recaller() override {
            if (flying) flying->removeFromParent();
        }
    };
    int siblingsGone = 0;
    struct Counted : Node {
        // Points to a counter in the test, which has to outlive the node because the destructor
        // writes to it.
        int* gone = nullptr;
        ~Counted() override { ++*gone; }
    };
    auto* parent = new Counted();
    parent->gone = &siblingsGone;
    auto* recaller = new Recaller();
    parent->addChild(recaller);
    // The parent now holds the only reference, so the recaller dies while the parent is releasing
    // its children.
    recaller->release();
    for (int i = 0; i < 3; ++i) {
        auto* sibling = new Counted();
        sibling->gone = &siblingsGone;
        parent->addChild(sibling);
        // Picks the middle sibling, which leaves neighbours on both sides when it is pulled out of
        // the list.
        if (i == 1) recaller->flying = sibling;
        sibling->release();
    }
    // Drops the last reference, so the whole chain of destructors runs inside this call and the
    // count can be read right after it.
    parent->release();
    // A leaked sibling would make the count too low, a second destruction too high.
    EXPECT_EQ(siblingsGone, 4) << "the three siblings and the parent";
}

TEST_F(NodeTest, GetSceneAndVisibilityDuringVisit) {
    struct Drawn : Node {
        // Has no default, so it must be set before the node is visited.
        int* draws;
        void draw(engine::Renderer*, const engine::AffineTransform&, uint32_t) override { ++*draws; }
    };
    int draws = 0;
    auto* scene = engine::Scene::create();
    Node* hidden = Node::create();
    auto* drawn = new Drawn();
    drawn->autorelease();
    drawn->draws = &draws;
    auto* underHidden = new Drawn();
    underHidden->autorelease();
    underHidden->draws = &draws;
    scene->addChild(drawn);
    scene->addChild(hidden);
    hidden->addChild(underHidden);
    // Found by climbing the parents, and the scene need not be running for it.
    EXPECT_EQ(underHidden->getScene(), scene);
    EXPECT_EQ(Node::create()->getScene(), nullptr);
    hidden->setVisible(false);
    // The null renderer is enough here because the draw() override above does not use it.
    scene->visit(nullptr, engine::AffineTransform::IDENTITY, 0);
    // Only the node directly under the scene is drawn: an invisible node keeps its whole subtree
    // from drawing, though underHidden is itself visible.
    EXPECT_EQ(draws, 1);
}

}  // namespace

namespace {

class NodeActionTest : public engine::testing::HarnessTest {};

TEST_F(NodeActionTest, ActionsRunOnStageBeforeUpdatesAndStopWithCleanup) {
    // Notes the position as update() sees it, which reveals whether the frame's actions have
    // already run by then.
    struct Watcher : Node {
        std::vector<float> seenX;
        void update(float) override { seenX.push_back(getPositionX()); }
    };
    auto* scene = engine::Scene::create();
    Harness::runScene(scene);
    engine::RefPtr<Watcher> node(new Watcher());
    node->release();
    // 90 units in one second is 1 unit per frame, which makes the positions below easy to count.
    node->runAction(engine::MoveBy::create(1.0f, Vec2(90, 0)));
    node->scheduleUpdate();
    Harness::stepFrames(3);
    EXPECT_EQ(node->getPositionX(), 0);  // off stage: the action waits
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    scene->addChild(node);
    Harness::stepFrames(2);  // an action's first step shows its start
    // Two entries after five frames in all, so update() waited off stage as the action did. The
    // check must stop the test, as the next line reads index 1.
    ASSERT_EQ(node->seenX.size(), 2u);
    EXPECT_NEAR(node->seenX[1], 1.0f, 1e-3);  // the update already sees this frame's move

    node->pause();
    Harness::stepFrames(10);
    // pause() holds actions as well as updates: ten frames pass and the node has not moved.
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-3);
    node->resume();
    Harness::step(1.0f);
    // 89 units remain and 90 frames run, so the move ends inside this step and stops at its full
    // distance.
    EXPECT_NEAR(node->getPositionX(), 90.0f, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Long enough to be still running at the removal below, so it is the cleanup that ends it.
    auto* tagged = engine::MoveBy::create(5.0f, Vec2(0, 50));
    tagged->setTag(7);
    node->runAction(tagged);
    EXPECT_EQ(node->getActionByTag(7), tagged);
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
}

}  // namespace
