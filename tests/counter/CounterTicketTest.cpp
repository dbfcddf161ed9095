// The big order ticket: the customer's lines in alternating colours and sides, a sheet that grows with the text
// (top and bottom only for a short order), dragging only when taller than the screen, a tap that closes it,
// and one sheet however often it is opened.
#include "counter/CounterSceneFixture.h"
#include "engine/scene/Label.h"

namespace {

using counter_test::CounterProbe;
using counter_test::CounterSceneTest;
using counter_test::Harness;

class CounterTicketTest : public CounterSceneTest {
protected:
    int middlePieces(CounterProbe* counter) const {
        int pieces = 0;
        for (engine::Node* child : counter->getBigTicket()->getChildren())
            pieces += child->getName() == "bigTicketMiddle";
        return pieces;
    }
    std::vector<engine::Label*> lines(CounterProbe* counter) const {
        std::vector<engine::Label*> labels;
        for (engine::Node* child : counter->getBigTicket()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child)) labels.push_back(label);
        return labels;
    }
    int shades(CounterProbe* counter) const {
        int n = 0;
        for (engine::Node* child : counter->getChildren()) n += child->getName() == "bigTicketShade";
        return n;
    }
    // A press on the shade moving `by`, then released.
    void dragOnShade(const engine::Vec2& from, const engine::Vec2& by) {
        input().touchDown(from);
        step(0.05f);
        for (int i = 1; i <= 4; ++i) {
            input().touchMove(from + by * (float(i) / 4));
            step(0.02f);
        }
        input().touchUp(from + by);
        step(0.05f);
    }
};

TEST_F(CounterTicketTest, NoCustomerNoTicket) {
    CounterProbe* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    counter->showBigTicket();
    EXPECT_EQ(counter->getBigTicket(), nullptr);
}

TEST_F(CounterTicketTest, LinesAlternateColourAndSide) {
    CounterProbe* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(placeCustomer(counter, {"A pizza,", "with cheese,", "please."}), nullptr);
    counter->showBigTicket();
    ASSERT_NE(counter->getBigTicket(), nullptr);
    EXPECT_FALSE(counter->getOrderTicket()->isVisible());
    const std::vector<engine::Label*> labels = lines(counter);
    ASSERT_EQ(labels.size(), 3u);
    const engine::Color3B expected[] = {CounterLayer::kTicketFirstLineColor, CounterLayer::kTicketSecondLineColor,
                                        CounterLayer::kTicketFirstLineColor};
    const engine::TextHAlignment sides[] = {engine::TextHAlignment::LEFT, engine::TextHAlignment::RIGHT,
                                            engine::TextHAlignment::LEFT};
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i]->getColor(), expected[i]) << i;
        EXPECT_EQ(labels[i]->getHorizontalAlignment(), sides[i]) << i;
    }
}

TEST_F(CounterTicketTest, AShortOrderIsTopAndBottomOnlyAndAnyTouchClosesIt) {
    CounterProbe* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(placeCustomer(counter, {"One margherita."}), nullptr);
    counter->showBigTicket();
    step(0.6f);
    ASSERT_NE(counter->getBigTicket(), nullptr);
    EXPECT_EQ(middlePieces(counter), 0) << "top and bottom only";
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    dragOnShade(engine::Vec2(size.width / 2, size.height / 2), engine::Vec2(0, 300));
    EXPECT_EQ(counter->getBigTicket(), nullptr) << "not taller than the screen: the long touch still closes it";
    step(0.6f);
    EXPECT_EQ(shades(counter), 0);
    EXPECT_TRUE(counter->getOrderTicket()->isVisible());
}

TEST_F(CounterTicketTest, ATallSheetDragsBetweenItsStartAndItsBottomEdge) {
    CounterProbe* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    std::vector<std::string> order;
    for (int i = 0; i < 40; ++i) order.push_back("A long order line number " + std::to_string(i) + ".");
    ASSERT_NE(placeCustomer(counter, order), nullptr);
    counter->showBigTicket();
    step(0.6f);
    engine::Node* sheet = counter->getBigTicket();
    ASSERT_NE(sheet, nullptr);
    EXPECT_GT(middlePieces(counter), 0);
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    const float start = sheet->getPositionY();
    EXPECT_FLOAT_EQ(start, size.height);

    dragOnShade(engine::Vec2(size.width / 2, size.height / 4), engine::Vec2(0, 200));
    ASSERT_EQ(counter->getBigTicket(), sheet) << "a drag does not close it";
    EXPECT_NEAR(sheet->getPositionY(), start + 200, 1.0f);
    dragOnShade(engine::Vec2(size.width / 2, size.height / 2), engine::Vec2(0, -600));
    EXPECT_FLOAT_EQ(sheet->getPositionY(), start) << "never below its starting place";
    dragOnShade(engine::Vec2(size.width / 2, 10), engine::Vec2(0, 5000));
    EXPECT_LT(sheet->getPositionY(), start + 5000.0f) << "stops when its bottom reaches the screen's bottom";

    // A tap without a drag closes it.
    input().tap(engine::Vec2(size.width / 2, size.height / 2));
    step(0.05f);
    EXPECT_EQ(counter->getBigTicket(), nullptr);
}

TEST_F(CounterTicketTest, ASecondOpenStaysASingleSheetAndClosingTwiceIsHarmless) {
    CounterProbe* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(placeCustomer(counter, {"Two slices."}), nullptr);
    counter->showBigTicket();
    engine::Node* first = counter->getBigTicket();
    counter->showBigTicket();
    EXPECT_EQ(counter->getBigTicket(), first);
    EXPECT_EQ(shades(counter), 1);
    counter->closeBigTicket();
    counter->closeBigTicket();
    step(0.6f);
    EXPECT_EQ(shades(counter), 0);
    EXPECT_TRUE(counter->getOrderTicket()->isVisible());
}

}  // namespace
