/*
 * Checks how touches travel through listeners that take one touch at a time: who sees a touch
 * begin, who gets its later phases, and which points the touch reports. The input helper plays
 * drags and taps, and the handlers log a name with B, M, E or C for began, moved, ended and
 * cancelled, or keep the values they saw. A listener has to claim the touch in its began handler
 * to hear anything more of it.
 */
#include "EventTestSupport.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"

namespace events_test {
namespace {

// The two flags are independent: swallowing counts only when the listener also claims the touch.
struct SwallowCase {
    bool frontSwallows;
    bool frontClaims;
    const char* expected;  // log of a drag seen by the front listener and a claiming back listener
};

void PrintTo(const SwallowCase& c, std::ostream* os) {
    *os << (c.frontSwallows ? "swallowing" : "passing") << " front that " << (c.frontClaims ? "claims" : "declines");
}

class TouchSwallowing : public EventsTest, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(TouchSwallowing, OnlyAClaimingSwallowerHidesTheTouchAndLaterPhasesGoToClaimers) {
    const SwallowCase& c = GetParam();
    engine::Node* back = addNode("back");
    engine::Node* front = addNode("front");
    dispatcher()->addEventListenerWithSceneGraphPriority(touchLogger("back", true, false), back);
    dispatcher()->addEventListenerWithSceneGraphPriority(touchLogger("front", c.frontClaims, c.frontSwallows), front);
    // Two points make one begin, one move and one end, so each claiming listener logs three words.
    input().drag({{10, 10}, {20, 20}});
    EXPECT_EQ(takeLog(), c.expected);
}

// A swallowing front that declines gives the same log as a passing one, "front:B back:B back:M
// back:E". Once it claims as well, "back" hears nothing, not even the begin.
INSTANTIATE_TEST_SUITE_P(Cases, TouchSwallowing,
                         ::testing::Values(SwallowCase{false, false, "front:B back:B back:M back:E"},
                                           SwallowCase{false, true, "front:B back:B front:M back:M front:E back:E"},
                                           SwallowCase{true, false, "front:B back:B back:M back:E"},
                                           SwallowCase{true, true, "front:B front:M front:E"}));

TEST_F(EventsTest, TouchReportsWorldAndViewPointsOfADrag) {
    expectNoLeaks();
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    struct Seen {
        // Starts at -1 because the expected id is 0; a move handler that never ran would fail the
        // check.
        int id = -1;
        engine::Vec2 location, previous, start, delta, inView;
    } moved;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    // Each move overwrites the record, so the last one stays. It goes from (110, 690) to (130,
    // 650), a delta of (20, -40), while the start remains (100, 700).
    listener->onTouchMoved = [&moved](engine::Touch* t, engine::Event*) {
        moved = {t->getID(),    t->getLocation(),      t->getPreviousLocation(), t->getStartLocation(),
                 t->getDelta(), t->getLocationInView()};
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, addNode("n"));

    input().drag({{100, 700}, {110, 690}, {130, 650}});
    EXPECT_EQ(moved.id, 0);
    EXPECT_EQ(moved.location, engine::Vec2(130, 650));
    EXPECT_EQ(moved.previous, engine::Vec2(110, 690));
    EXPECT_EQ(moved.start, engine::Vec2(100, 700));
    EXPECT_EQ(moved.delta, engine::Vec2(20, -40));
    // View points count y from the top edge and world points from the bottom, hence the height
    // minus 650.
    EXPECT_EQ(moved.inView, engine::Vec2(130, height - 650));
    EXPECT_FALSE(input().isTouchActive());
}

TEST_F(EventsTest, LostReleaseCancelsTheOldTouchBeforeANewOneBegins) {
    dispatcher()->addEventListenerWithSceneGraphPriority(touchLogger("n", true, true), addNode("n"));
    input().touchDown({10, 10});
    // A second press while a touch is active first cancels that touch, which puts "n:C" between
    // the two "n:B" in the log.
    input().touchDown({50, 50});  // the window never saw the first release
    input().touchCancel();
    input().touchCancel();  // nothing left to cancel
    EXPECT_EQ(takeLog(), "n:B n:C n:B n:C");
}

TEST_F(EventsTest, TapNodeHitsTheCentreOfTheNodeContent) {
    engine::Node* parent = addNode("parent");
    parent->setPosition(300, 200);
    parent->setScale(2);
    engine::Node* target = addNode("target", parent);
    target->setContentSize(engine::Size(50, 40));
    target->setPosition(10, 10);

    // Lies outside the node, so a handler that was never called cannot pass the checks below.
    engine::Vec2 local(-1, -1);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&local, target](engine::Touch* touch, engine::Event* event) {
        EXPECT_EQ(event->getCurrentTarget(), target);
        // Converting back to the target's own space undoes the parent's offset and doubling, so a
        // tap on the centre of a 50 by 40 node reads (25, 20). The tolerance takes up rounding in
        // the transforms.
        local = target->convertTouchToNodeSpace(touch);
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, target);

    EXPECT_TRUE(input().tapNode(target));
    EXPECT_NEAR(local.x, 25, 1e-3);
    EXPECT_NEAR(local.y, 20, 1e-3);
    EXPECT_FALSE(input().tapNode(nullptr));
}

}  // namespace
}  // namespace events_test
