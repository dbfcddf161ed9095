/*
 * Checks which listeners an event dispatcher reaches while nodes enter, leave or pause on the
 * stage and while listeners are added or removed, even from inside a handler. Each handler appends
 * a word to the fixture's log, and a test compares the words since the last look, joined by
 * blanks, with one string. That string therefore checks both who heard an event and in which
 * order. Key presses drive the node listeners, named custom events drive the others, and the
 * parameterised part runs one fixed set of listeners through each way of removing them.
 */
#include <functional>

#include "EventTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"

namespace events_test {
namespace {

TEST_F(EventsTest, OnlyNodesOnStageAndUnpausedAreHeard) {
    // The test takes this node off the stage twice and adds it again, so it holds its own
    // reference across those calls.
    engine::RefPtr<engine::Node> node = engine::Node::create();
    auto* listener = keyLogger("n");
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    EXPECT_EQ(pressAndCollect(), "") << "not on stage yet";
    scene_->addChild(node);
    EXPECT_EQ(pressAndCollect(), "n");

    node->pause();
    EXPECT_EQ(pressAndCollect(), "");
    // A listener added to a paused node starts out silent too. It joins when the node resumes and
    // runs after the older listener, because listeners of one node run in the order they were
    // added.
    dispatcher()->addEventListenerWithSceneGraphPriority(keyLogger("added while paused"), node);
    EXPECT_EQ(pressAndCollect(), "");
    node->resume();
    EXPECT_EQ(pressAndCollect(), "n added while paused");

    listener->setEnabled(false);
    EXPECT_EQ(pressAndCollect(), "added while paused");
    listener->setEnabled(true);

    scene_->removeChild(node, false);  // off stage, listeners kept
    EXPECT_EQ(pressAndCollect(), "");
    scene_->addChild(node);
    EXPECT_EQ(pressAndCollect(), "n added while paused");

    scene_->removeChild(node, true);  // cleanup drops the listeners for good
    scene_->addChild(node);
    EXPECT_EQ(pressAndCollect(), "");
    EXPECT_FALSE(listener->isRegistered());
}

TEST_F(EventsTest, PauseAndResumeForTargetCanReachTheSubtree) {
    engine::Node* parent = addNode("p");
    engine::Node* child = addNode("c", parent);
    dispatcher()->addEventListenerWithSceneGraphPriority(keyLogger("p"), parent);
    dispatcher()->addEventListenerWithSceneGraphPriority(keyLogger("c"), child);
    dispatcher()->pauseEventListenersForTarget(parent, true);
    EXPECT_EQ(pressAndCollect(), "");
    // Pausing reached the subtree, but resuming without the second argument wakes the parent
    // alone. The child stays silent until the recursive call below.
    dispatcher()->resumeEventListenersForTarget(parent);
    EXPECT_EQ(pressAndCollect(), "p");
    dispatcher()->resumeEventListenersForTarget(parent, true);
    // The child is heard before its parent although its listener was added later: position in the
    // scene decides, with the node in front going first.
    EXPECT_EQ(pressAndCollect(), "c p");
}

TEST_F(EventsTest, ChangesMadeDuringADispatch) {
    expectNoLeaks();
    engine::Node* back = addNode("back");
    engine::Node* front = addNode("front");
    auto* backListener = keyLogger("back");
    dispatcher()->addEventListenerWithSceneGraphPriority(backListener, back);

    // The front handler removes the listener behind it, adds one that would run first, and drops itself
    // after its second call.
    int frontCalls = 0;
    auto* frontListener = keyLogger("front");
    // The handler captures locals by reference, which holds because each dispatch happens before
    // the test body returns.
    frontListener->onKeyPressed = [&, this](engine::EventKeyboard::KeyCode, engine::Event*) {
        log_.push_back("front");
        if (++frontCalls == 1) {
            dispatcher()->removeEventListener(backListener);
            dispatcher()->addEventListenerWithFixedPriority(keyLogger("added"), -1);
        } else {
            dispatcher()->removeEventListener(frontListener);
        }
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(frontListener, front);

    // First press: "back" is removed before its turn and "added" has to wait, so only "front" is
    // logged. Second press: priority -1 puts "added" ahead of the scene listeners, then "front"
    // removes itself. Third press: "added" is alone.
    EXPECT_EQ(pressAndCollect(), "front") << "removed listener called, or added one joined too early";
    EXPECT_EQ(pressAndCollect(), "added front");
    EXPECT_EQ(pressAndCollect(), "added");
}

TEST_F(EventsTest, NestedDispatchAddsJoinAfterTheOutermostDispatch) {
    dispatcher()->addCustomEventListener("INNER", [this](engine::EventCustom*) {
        log_.push_back("inner");
        // Each call of this handler adds one more "extra" listener for the same event, so the
        // number of them tells how many inner calls went before.
        dispatcher()->addCustomEventListener("INNER", [this](engine::EventCustom*) { log_.push_back("extra"); });
    });
    auto* outer = keyLogger("outer");
    outer->onKeyPressed = [this](engine::EventKeyboard::KeyCode, engine::Event*) {
        log_.push_back("outer");
        dispatcher()->dispatchCustomEvent("INNER");
        dispatcher()->dispatchCustomEvent("INNER");
    };
    dispatcher()->addEventListenerWithFixedPriority(outer, 1);
    // Both inner dispatches run inside the key press. The first one's "extra" is still held back
    // when the second starts, since the outer dispatch has not ended.
    EXPECT_EQ(pressAndCollect(), "outer inner inner");
    dispatcher()->dispatchCustomEvent("INNER");
    // The two held back listeners have joined by now. This call adds a third one, which does not
    // hear the event that added it.
    EXPECT_EQ(takeLog(), "inner extra extra");
}

TEST_F(EventsTest, ClaimerRemovedMidTouchHearsNoMore) {
    auto* listener = touchLogger("n", true, false);
    // The drag has one begin, two moves and an end. Removing the listener in its first move must
    // silence the second move and the end, even though it had claimed the touch.
    listener->onTouchMoved = [this, listener](engine::Touch*, engine::Event*) {
        log_.push_back("n:M");
        dispatcher()->removeEventListener(listener);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, addNode("n"));
    input().drag({{10, 10}, {20, 20}, {30, 30}});
    EXPECT_EQ(takeLog(), "n:B n:M");
}

enum class Removal { ONE, CUSTOM_NAME, KEYBOARD_TYPE, TARGET_ONLY, TARGET_SUBTREE, ALL, NODE_CLEANUP };

struct RemovalCase {
    Removal removal;
    const char* remaining;  // what a key press, then "A", then "B" still reach
};

// GoogleTest finds this by argument type when it prints a parameter, so it stays in the namespace
// of RemovalCase. It shows the position in the enum: ALL prints as 5.
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << "removal " << static_cast<int>(c.removal); }

class ListenerRemoval : public EventsTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(ListenerRemoval, RemovesExactlyTheChosenListeners) {
    engine::Node* parent = addNode("p");
    engine::Node* child = addNode("c", parent);
    dispatcher()->addEventListenerWithSceneGraphPriority(keyLogger("p"), parent);
    dispatcher()->addEventListenerWithSceneGraphPriority(keyLogger("c"), child);
    // Builds a handler that logs one word. The word is captured by value because the handler
    // outlives this call.
    auto custom = [this](const char* word) { return [this, word](engine::EventCustom*) { log_.push_back(word); }; };
    engine::EventListenerCustom* a1 = dispatcher()->addCustomEventListener("A", custom("a1"));
    dispatcher()->addCustomEventListener("A", custom("a2"));
    dispatcher()->addCustomEventListener("B", custom("b"));

    // With nothing removed the log would read "c p a1 a2 b"; each case takes its own words out of
    // that.
    switch (GetParam().removal) {
    case Removal::ONE: dispatcher()->removeEventListener(a1); break;
    case Removal::CUSTOM_NAME: dispatcher()->removeCustomEventListeners("A"); break;
    case Removal::KEYBOARD_TYPE:
        dispatcher()->removeEventListenersForType(engine::EventListener::Type::KEYBOARD);
        break;
    case Removal::TARGET_ONLY: dispatcher()->removeEventListenersForTarget(parent); break;
    case Removal::TARGET_SUBTREE: dispatcher()->removeEventListenersForTarget(parent, true); break;
    case Removal::ALL: dispatcher()->removeAllEventListeners(); break;
    // Taking the parent off the stage with the default argument also drops the listeners of its
    // child, so the result equals TARGET_SUBTREE.
    case Removal::NODE_CLEANUP: parent->removeFromParent(); break;
    }
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_SPACE);
    dispatcher()->dispatchCustomEvent("A");
    dispatcher()->dispatchCustomEvent("B");
    EXPECT_EQ(takeLog(), GetParam().remaining);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListenerRemoval,
    ::testing::Values(RemovalCase{Removal::ONE, "c p a2 b"}, RemovalCase{Removal::CUSTOM_NAME, "c p b"},
                      RemovalCase{Removal::KEYBOARD_TYPE, "a1 a2 b"}, RemovalCase{Removal::TARGET_ONLY, "c a1 a2 b"},
                      RemovalCase{Removal::TARGET_SUBTREE, "a1 a2 b"}, RemovalCase{Removal::ALL, ""},
                      RemovalCase{Removal::NODE_CLEANUP, "a1 a2 b"}));

TEST_F(EventsTest, CustomEventCarriesNameAndUserData) {
    int payload = 42;
    std::string seenName;
    void* seenData = nullptr;
    dispatcher()->addCustomEventListener("AUTO_TOPPING_PLACED", [&](engine::EventCustom* event) {
        seenName = event->getEventName();
        seenData = event->getUserData();
    });
    dispatcher()->dispatchCustomEvent("OTHER", &payload);
    // An event of another name must not reach the handler, so the pointer is still null here.
    EXPECT_EQ(seenData, nullptr);
    dispatcher()->dispatchCustomEvent("AUTO_TOPPING_PLACED", &payload);
    EXPECT_EQ(seenName, "AUTO_TOPPING_PLACED");
    EXPECT_EQ(seenData, &payload);

    // Cleared first, or the pointer left by the earlier event would hide whether the disabled
    // dispatcher delivered anything.
    seenData = nullptr;
    dispatcher()->setEnabled(false);
    dispatcher()->dispatchCustomEvent("AUTO_TOPPING_PLACED", &payload);
    EXPECT_EQ(seenData, nullptr) << "a disabled dispatcher drops events";
}

}  // namespace
}  // namespace events_test
