// The big order ticket: on its own, the customer's lines in alternating colours and sides, a sheet that grows
// with the text (top and bottom only for a short order), dragging only when taller than the screen, a tap that
// asks to close it and the close back into the small ticket; at the counter, the small ticket dropping in with an
// order and opening the sheet with the customer's lines, and a tap on the sheet closing it again.
#include "counter/BigTicketLayer.h"
#include "counter/CounterSceneFixture.h"
#include "engine/scene/Label.h"
#include "game/SheetHolds.h"
#include "game/orders/OrderSpecParser.h"
#include "support/NodeBounds.h"

namespace {

using counter_test::CounterSceneTest;
using counter_test::Harness;

// Drives the big order ticket with touches and stepped time, first straight on a running scene and
// then through the counter. In the first fixture openSheet makes the ticket, dragFrom feeds it
// touches, and linesOf and middlePieces read back what it built by walking the sheet's children.
// The ticket reports a tap through its callback and is shut by a separate call to close, so the
// tests can count taps without losing the sheet. Checks on a settled ticket follow a long step
// such as 0.6 s, and checks on one still moving follow a short step.
class BigTicketTest : public CounterSceneTest {
protected:
    void SetUp() override {
        CounterSceneTest::SetUp();
        // No counter is opened in these tests, so the sprites are loaded here before a ticket is
        // made.
        SheetHolds::getInstance()->load("Counter Sprites");
    }
    // A sheet with these lines over the running scene, grown out of a small ticket 100 wide at x = 20.
    BigTicketLayer* openSheet(const std::vector<std::string>& lines) {
        // A failed create comes back as null and is not added to the scene, so callers assert on
        // the result before they use it.
        BigTicketLayer* sheet = BigTicketLayer::create(lines, 20.0f, 100.0f);
        if (sheet) scene_->addChild(sheet);
        return sheet;
    }
    // Adds 1 for each direct child of the sheet with the middle piece's name. A wrong name would
    // also count 0, so the tall sheet's check for more than 0 backs up the short order's check for
    // none.
    static int middlePieces(BigTicketLayer* ticket) {
        int pieces = 0;
        for (engine::Node* child : ticket->getSheet()->getChildren()) pieces += child->getName() == "bigTicketMiddle";
        return pieces;
    }
    // Keeps the sheet's labels in child order, which the tests take to be the order of the
    // customer's lines.
    static std::vector<engine::Label*> linesOf(BigTicketLayer* ticket) {
        std::vector<engine::Label*> labels;
        for (engine::Node* child : ticket->getSheet()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) labels.push_back(label);
        return labels;
    }
    // A press moving `by`, then released.
    void dragFrom(const engine::Vec2& from, const engine::Vec2& by) {
        input().touchDown(from);
        step(0.05f);
        // Four equal moves: for `by` = (0, 200) the touch passes offsets 50, 100, 150 and 200,
        // with a step after each. The release is at the last point and adds no movement.
        for (int i = 1; i <= 4; ++i) {
            input().touchMove(from + by * (float(i) / 4));
            step(0.02f);
        }
        input().touchUp(from + by);
        step(0.05f);
    }
};

TEST_F(BigTicketTest, LinesAlternateColourAndSide) {
    BigTicketLayer* ticket = openSheet({"A pizza,", "with cheese,", "please."});
    ASSERT_NE(ticket, nullptr);
    const std::vector<engine::Label*> labels = linesOf(ticket);
    // Must stop the test on a wrong count, because the loop below indexes two arrays of three
    // entries by label.
    ASSERT_EQ(labels.size(), 3u);
    const engine::Color3B expected[] = {BigTicketLayer::kFirstLineColor, BigTicketLayer::kSecondLineColor,
                                        BigTicketLayer::kFirstLineColor};
    const engine::TextHAlignment sides[] = {engine::TextHAlignment::LEFT, engine::TextHAlignment::RIGHT,
                                            engine::TextHAlignment::LEFT};
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i]->getColor(), expected[i]) << i;
        EXPECT_EQ(labels[i]->getHorizontalAlignment(), sides[i]) << i;
    }
}

TEST_F(BigTicketTest, AShortOrderIsTopAndBottomOnlyAndAnyTouchAsksToCloseIt) {
    BigTicketLayer* ticket = openSheet({"One margherita."});
    ASSERT_NE(ticket, nullptr);
    int taps = 0;
    ticket->setOnTap([&taps] { ++taps; });
    step(0.6f);
    EXPECT_EQ(middlePieces(ticket), 0) << "top and bottom only";
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    // The same kind of drag would scroll a tall sheet; here the release has to count as exactly
    // one tap.
    dragFrom(engine::Vec2(size.width / 2, size.height / 2), engine::Vec2(0, 300));
    EXPECT_EQ(taps, 1) << "not taller than the screen: the long touch still closes it";
}

TEST_F(BigTicketTest, ATallSheetDragsBetweenItsStartAndItsBottomEdge) {
    std::vector<std::string> order;
    // Forty lines make the sheet taller than the screen, which the drags below depend on.
    for (int i = 0; i < 40; ++i) order.push_back("A long order line number " + std::to_string(i) + ".");
    BigTicketLayer* ticket = openSheet(order);
    ASSERT_NE(ticket, nullptr);
    int taps = 0;
    ticket->setOnTap([&taps] { ++taps; });
    step(0.6f);
    engine::Node* sheet = ticket->getSheet();
    EXPECT_GT(middlePieces(ticket), 0);
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    const float start = sheet->getPositionY();
    // The sheet's y marks its top edge, so it starts at the window's height and may rise until y
    // equals the sheet's own height, when its bottom is at 0. With a window 640 high and a sheet
    // of 1000, y would run from 640 to 1000.
    EXPECT_FLOAT_EQ(start, size.height);

    dragFrom(engine::Vec2(size.width / 2, size.height / 4), engine::Vec2(0, 200));
    EXPECT_EQ(taps, 0) << "a drag does not close it";
    EXPECT_NEAR(sheet->getPositionY(), start + 200, 1.0f);
    // The sheet is 200 above its start, so moving 600 down asks for 400 below the start and is
    // held at the start.
    dragFrom(engine::Vec2(size.width / 2, size.height / 2), engine::Vec2(0, -600));
    EXPECT_FLOAT_EQ(sheet->getPositionY(), start) << "never below its starting place";
    dragFrom(engine::Vec2(size.width / 2, 10), engine::Vec2(0, 5000));
    EXPECT_LT(sheet->getPositionY(), start + 5000.0f) << "stops when its bottom reaches the screen's bottom";
    EXPECT_FLOAT_EQ(sheet->getPositionY(), ticket->getSheetHeight());

    // A tap without a drag closes it.
    input().tap(engine::Vec2(size.width / 2, size.height / 2));
    step(0.05f);
    EXPECT_EQ(taps, 1);
}

TEST_F(BigTicketTest, ClosingShrinksTheSheetIntoTheSmallTicketAndTakesNoMoreTouches) {
    engine::Node* small = engine::Node::create();
    small->setContentSize(engine::Size(50, 80));
    small->setPosition(20, 300);
    // Hidden beforehand, so that finding it visible later shows that close did it.
    small->setVisible(false);
    scene_->addChild(small);
    BigTicketLayer* ticket = openSheet({"Two slices."});
    ASSERT_NE(ticket, nullptr);
    int taps = 0;
    ticket->setOnTap([&taps] { ++taps; });
    step(0.6f);
    ticket->close(small);
    // Short enough that the sheet is still shrinking when the tap below lands on it.
    step(0.05f);
    EXPECT_TRUE(small->isVisible()) << "the small ticket shows again at once";
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    input().tap(engine::Vec2(size.width / 2, size.height / 2));
    EXPECT_EQ(taps, 0) << "a closing sheet takes no touches";
    step(0.6f);
    // Looked up by name, since `ticket` may no longer point to a live node once the sheet has
    // gone.
    EXPECT_EQ(Harness::findByName("bigTicketShade"), nullptr) << "gone once it has shrunk";
}

// ---- at the counter ------------------------------------------------------------------------------------------

class CounterTicketTest : public CounterSceneTest {};

TEST_F(CounterTicketTest, TheSmallTicketOpensTheCustomersLinesAndATapClosesThemBack) {
    CounterLayer* counter = openCounter(4);
    ASSERT_NE(counter, nullptr);
    holdArrivals(counter);
    engine::Node* small = Harness::findByName("orderTicket");
    ASSERT_NE(small, nullptr);
    EXPECT_FALSE(small->isVisible()) << "no order, no ticket";

    CustomerVisit visit;
    // The orders and the spoken lines are given separately; the sheet is later compared with the
    // spoken lines alone.
    visit.orders = parseOrderSpec("[tms, ch]");
    ASSERT_NE(placeCustomer(counter, {"A pizza,", "with cheese,", "please."}, visit), nullptr);
    counter->takeOrder(false);
    step(0.7f);
    ASSERT_TRUE(small->isVisible()) << "the order's ticket has dropped in";
    for (const char* panel : {"dayPanel", "happinessPanel"}) {
        engine::Node* hud = Harness::findByName(panel);
        ASSERT_NE(hud, nullptr) << panel;
        // Boxes are compared in world space, so the nodes need not share a parent.
        EXPECT_FALSE(test_support::overlaps(test_support::worldBox(small), test_support::worldBox(hud)))
            << "the small ticket rests below the " << panel;
    }
    ASSERT_TRUE(input().tapNode(small));
    step(0.6f);
    // The node with this name is the ticket layer itself and holds the sheet, so a later null
    // result means that the whole ticket has gone.
    auto* ticket = dynamic_cast<BigTicketLayer*>(Harness::findByName("bigTicketShade"));
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(ticket->getParent(), counter);
    EXPECT_FALSE(small->isVisible()) << "the small ticket makes way for the sheet";
    for (const char* panel : {"dayPanel", "happinessPanel"}) {
        engine::Node* hud = Harness::findByName(panel);
        ASSERT_NE(hud, nullptr) << panel;
        EXPECT_FALSE(test_support::overlaps(test_support::worldBox(ticket->getSheet()), test_support::worldBox(hud)))
            << "the sheet hangs below the " << panel;
    }
    std::vector<std::string> lines;
    for (engine::Node* child : ticket->getSheet()->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) lines.push_back(label->getString());
    EXPECT_EQ(lines, (std::vector<std::string>{"A pizza,", "with cheese,", "please."}));
    // Read with a default of false, so true means that the flag was stored in the profile along
    // the way.
    EXPECT_TRUE(profile->getBool("HAS_SEEN_KITCHEN_TICKET_TUTORIAL", false));

    const engine::Size size = engine::Director::getInstance()->getWinSize();
    input().tap(engine::Vec2(size.width / 2, size.height / 2));
    // Here the counter answers the tap by closing the ticket, with no call to close from the test.
    step(0.6f);
    EXPECT_EQ(Harness::findByName("bigTicketShade"), nullptr);
    EXPECT_TRUE(small->isVisible());

    // Opened again, then the customer leaves: the sheet closes and the small ticket rises away for good.
    ASSERT_TRUE(input().tapNode(small));
    // Much shorter than the 0.6 s given to a full opening, so the customer leaves soon after the
    // sheet appears.
    step(0.1f);
    ASSERT_NE(Harness::findByName("bigTicketShade"), nullptr);
    ASSERT_TRUE(counter->dismissCharacter(false));
    step(0.6f);
    EXPECT_EQ(Harness::findByName("bigTicketShade"), nullptr);
    EXPECT_FALSE(small->isVisible());
}

}  // namespace
