/*
 * Checks in which order the dispatcher calls its listeners and what changes or ends that order.
 * Listeners write their names into the fixture's log, one key press or tap is sent, and the
 * collected words are compared with the expected sequence. A table drives the ordering cases
 * through one parameterised test; separate tests cover z changes after registration, stopped
 * events, refused registrations and clones.
 */
#include <cctype>
#include <map>

#include "EventTestSupport.h"
#include "engine/events/EventListenerCustom.h"

namespace events_test {
namespace {

// A parent's row must come before its children's, because the test looks the parent up by name
// while it creates the nodes.
struct NodeRow {
    const char* name;
    const char* parent;  // "" = the scene
    int localZ = 0;
    float globalZ = 0;
};

struct FixedRow {
    const char* name;
    // Must not be 0, which the dispatcher refuses for fixed listeners.
    int priority;
};

struct OrderCase {
    const char* label;
    std::vector<NodeRow> nodes;   // each gets a scene-graph listener, registered in this order
    std::vector<FixedRow> fixed;  // registered after the nodes' listeners
    // The names in the order they are called, separated by single spaces.
    const char* expected;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of OrderCase. It makes
// a failure show the label.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.label; }

class DispatchOrder : public EventsTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DispatchOrder, FollowsPrioritiesAndDrawOrder) {
    const OrderCase& c = GetParam();
    std::map<std::string, engine::Node*> nodes;
    for (const NodeRow& row : c.nodes) {
        // An empty parent name becomes null, which addNode takes as the scene.
        engine::Node* parent = *row.parent ? nodes.at(row.parent) : nullptr;
        engine::Node* node = addNode(row.name, parent, row.localZ);
        node->setGlobalZOrder(row.globalZ);
        nodes[row.name] = node;
    }
    // A separate loop, so the whole tree and its z values stand before the first listener is
    // added. Registration follows the rows, a before b, so an expected "b a" cannot come from
    // registration order.
    for (const NodeRow& row : c.nodes)
        dispatcher()->addEventListenerWithSceneGraphPriority(keyLogger(row.name), nodes.at(row.name));
    for (const FixedRow& row : c.fixed)
        dispatcher()->addEventListenerWithFixedPriority(keyLogger(row.name), row.priority);

    EXPECT_EQ(pressAndCollect(), c.expected);
}

// In the subtree case B has z -1, so B1 stays behind A although it is a child in front of its own
// parent. In the global z case a1 leaves its parent's place and goes first with 5, after which b,
// the later sibling, comes before a. Fixed priorities run in rising order around the scene graph:
// -5, -1, the nodes, 1, 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, DispatchOrder,
    ::testing::Values(
        OrderCase{"later sibling is in front", {{"a", ""}, {"b", ""}}, {}, "b a"},
        OrderCase{"local z beats arrival", {{"a", "", 2}, {"b", "", 1}}, {}, "a b"},
        OrderCase{"child is in front of its parent", {{"p", ""}, {"c", "p"}}, {}, "c p"},
        OrderCase{"negative z child is behind its parent", {{"p", ""}, {"c", "p", -1}}, {}, "p c"},
        OrderCase{"subtrees stay together", {{"A", ""}, {"A1", "A"}, {"B", "", -1}, {"B1", "B"}}, {}, "A1 A B1 B"},
        OrderCase{"global z ranks above draw order", {{"a", ""}, {"a1", "a", 0, 5}, {"b", ""}}, {}, "a1 b a"},
        OrderCase{"negative fixed first, positive fixed last",
                  {{"n", ""}},
                  {{"f2", 2}, {"f-1", -1}, {"f1", 1}, {"f-5", -5}},
                  "f-5 f-1 n f1 f2"},
        OrderCase{"equal fixed priorities keep registration order", {}, {{"x", 1}, {"y", 1}, {"z", -1}}, "z x y"}),
    [](const ::testing::TestParamInfo<OrderCase>& info) {
        // GoogleTest accepts just letters, digits and underscores in these names, so "local z
        // beats arrival" becomes local_z_beats_arrival. Labels must still differ after that, as
        // duplicate names are rejected.
        std::string name = info.param.label;
        // The cast matters because isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(EventsTest, OrderFollowsZChangesMadeAfterRegistration) {
    engine::Node* a = addNode("a");
    engine::Node* b = addNode("b");
    dispatcher()->addEventListenerWithSceneGraphPriority(keyLogger("a"), a);
    dispatcher()->addEventListenerWithSceneGraphPriority(keyLogger("b"), b);
    // This press has already used one order, so the later ones fail if that order is kept after a
    // z change.
    EXPECT_EQ(pressAndCollect(), "b a");
    scene_->reorderChild(a, 5);
    EXPECT_EQ(pressAndCollect(), "a b");
    // Global z is compared first, so b's 1 beats a's local z of 5.
    b->setGlobalZOrder(1);
    EXPECT_EQ(pressAndCollect(), "b a");
}

TEST_F(EventsTest, StopPropagationEndsTheDispatch) {
    engine::Node* back = addNode("back");
    engine::Node* front = addNode("front");
    auto* stopper = keyLogger("front");
    // Replaces the handler keyLogger installed, so this one has to log the name itself.
    stopper->onKeyPressed = [this](engine::EventKeyboard::KeyCode, engine::Event* event) {
        log_.push_back("front");
        event->stopPropagation();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(keyLogger("back"), back);
    dispatcher()->addEventListenerWithSceneGraphPriority(stopper, front);
    // A positive fixed priority runs after the scene graph, so the stop must hold across both
    // groups and not just among nodes.
    dispatcher()->addEventListenerWithFixedPriority(keyLogger("late"), 1);
    EXPECT_EQ(pressAndCollect(), "front");

    // A touch stopped in onTouchBegan is not offered further, even when nobody claimed it.
    auto* touchStopper = touchLogger("front", false, false);
    // It returns false and does not swallow, so the stop alone keeps the touch from the back
    // listener, which would claim it and log "back:B".
    touchStopper->onTouchBegan = [this](engine::Touch*, engine::Event* event) {
        log_.push_back("front:B");
        event->stopPropagation();
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(touchLogger("back", true, false), back);
    dispatcher()->addEventListenerWithSceneGraphPriority(touchStopper, front);
    input().tap({10, 10});
    EXPECT_EQ(takeLog(), "front:B");
}

TEST_F(EventsTest, RefusesInvalidRegistrations) {
    engine::Node* node = addNode("n");
    // Priority 0 belongs to the scene graph.
    auto* zero = keyLogger("zero");
    dispatcher()->addEventListenerWithFixedPriority(zero, 0);
    EXPECT_FALSE(zero->isRegistered());
    // A touch listener that could never claim a touch.
    auto* noBegan = engine::EventListenerTouchOneByOne::create();
    dispatcher()->addEventListenerWithSceneGraphPriority(noBegan, node);
    EXPECT_FALSE(noBegan->isRegistered());
    // Registering twice keeps one registration.
    auto* once = keyLogger("once");
    dispatcher()->addEventListenerWithSceneGraphPriority(once, node);
    // The second call must change nothing: the listener keeps its node, and one press logs one
    // word.
    dispatcher()->addEventListenerWithFixedPriority(once, 3);
    EXPECT_EQ(once->getAssociatedNode(), node);
    EXPECT_EQ(pressAndCollect(), "once");
}

TEST_F(EventsTest, CloneCopiesHandlersAndSettingsButNotRegistration) {
    engine::Node* back = addNode("back");
    engine::Node* front = addNode("front");
    auto* original = touchLogger("t", true, true);
    dispatcher()->addEventListenerWithSceneGraphPriority(original, back);
    // The copy carries the same closures, so both listeners log as "t". A second "t:B" in the log
    // would mean that the original on the back node was called too.
    engine::EventListenerTouchOneByOne* copy = original->clone();
    EXPECT_FALSE(copy->isRegistered());
    EXPECT_TRUE(copy->isSwallowTouches());
    dispatcher()->addEventListenerWithSceneGraphPriority(copy, front);
    input().tap({10, 10});
    EXPECT_EQ(takeLog(), "t:B t:E");  // only the front copy: it swallows

    auto* custom = dispatcher()->addCustomEventListener("PING", [this](engine::EventCustom*) { log_.push_back("c"); });
    // addCustomEventListener has registered the first listener already, so adding the clone makes
    // two, and one event logs "c" twice.
    dispatcher()->addEventListenerWithFixedPriority(custom->clone(), 2);
    dispatcher()->dispatchCustomEvent("PING");
    EXPECT_EQ(takeLog(), "c c");
}

}  // namespace
}  // namespace events_test
