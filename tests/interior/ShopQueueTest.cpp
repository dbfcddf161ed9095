// The customer line: the zig-zag spots and their swap, the scale by place, who goes where when placed, who is
// served, and who walks out at closing.
#include <vector>

#include "engine/base/RefPtr.h"

#include "interior/ShopViewFixture.h"

namespace shop_view_test {
namespace {

// Each test starts with a built shop and nobody in line. The spots' x values are shares of the
// counter's content width, kept in cw.
class ShopLine : public ShopView {
protected:
    void SetUp() override {
        ShopView::SetUp();
        view = buildShop();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use view without checking it again.
        ASSERT_NE(view, nullptr);
        cw = view->getCounter()->getContentSize().width;
    }
    // Appends customers as ordinary arrivals do.
    std::vector<Character*> line(int count) {
        // The result is in order of arrival, so on an empty line entry i stands on spot i. Names
        // run f001, f002 and so on, and keep that four-character form up to nine customers.
        std::vector<Character*> made;
        for (int i = 0; i < count; ++i) {
            made.push_back(customer("f00" + std::to_string(i + 1)));
            view->placeQueuedCustomer(made.back(), false, false, 0);
        }
        return made;
    }
    ShopInteriorController* view = nullptr;
    float cw = 0;
};

TEST_F(ShopLine, SpotsZigZagBehindTheFrontAndSwapWithEachAdvance) {
    // Around the front's 0.162 the spots lie 0.1 to the right, 0.1 to the left, then 0.05 right
    // and 0.05 left; the alternate layout mirrors them. Someone on spot 2 at 0.062 who moves up to
    // spot 1 after an advance finds it at 0.062 too, so the line moves up without crossing sides.
    const float normal[] = {0.162f, 0.262f, 0.062f, 0.212f, 0.112f};
    const float alternate[] = {0.162f, 0.062f, 0.262f, 0.112f, 0.212f};
    const float frontY = view->getQueueSlotPosition(0).y;
    for (unsigned i = 0; i < 5; ++i) {
        EXPECT_NEAR(view->getQueueSlotPosition(i).x, normal[i] * cw, 0.01f) << i;
        EXPECT_EQ(view->getQueueSlotPosition(i).y, frontY) << i;
    }
    // The line has five spots, 0 to 4, and an index past them yields the zero vector.
    EXPECT_EQ(view->getQueueSlotPosition(5), engine::Vec2::ZERO);
    view->advanceQueue();
    for (unsigned i = 0; i < 5; ++i) EXPECT_NEAR(view->getQueueSlotPosition(i).x, alternate[i] * cw, 0.01f) << i;
    view->advanceQueue();
    for (unsigned i = 0; i < 5; ++i) EXPECT_NEAR(view->getQueueSlotPosition(i).x, normal[i] * cw, 0.01f) << i;

    struct Case {
        int index;
        float scale;
    };
    // Behind the front the scale is 0.98 - 0.02 * index: 0.96 at 1, 0.94 at 2, 0.90 at 4. The
    // front does not follow this and has full size, as does -1.
    for (const Case& c : {Case{-1, 1.0f}, Case{0, 1.0f}, Case{1, 0.96f}, Case{2, 0.94f}, Case{4, 0.90f}})
        EXPECT_FLOAT_EQ(ShopInteriorController::getQueueSlotScale(c.index), c.scale) << c.index;
}

TEST_F(ShopLine, ArrivalsStandOnTheirSpotsAndTheFrontIsDrawnOverTheRest) {
    const std::vector<Character*> people = line(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(people[size_t(i)]->getParent(), view);
        // Earlier places get the higher z-order, 100, 99, 98, so the front customer covers those
        // behind.
        EXPECT_EQ(people[size_t(i)]->getLocalZOrder(), 100 - i);
        EXPECT_FLOAT_EQ(people[size_t(i)]->getScale(), ShopInteriorController::getQueueSlotScale(i));
        EXPECT_EQ(people[size_t(i)]->getPosition(), view->getQueueSlotPosition(unsigned(i)));
        EXPECT_EQ(people[size_t(i)]->interior, view);
    }
    EXPECT_EQ(view->getCustomerQueue().size(), 3u);
}

TEST_F(ShopLine, FrontInsertionsGoFirstOrSecond) {
    struct Case {
        int waiting;
        bool secondPlace;
        size_t index;
    };
    // Second place needs someone to stand behind: with nobody waiting it becomes index 0, with two
    // waiting it is index 1. The cases share one shop, so the line is emptied before each.
    for (const Case& c : {Case{0, true, 0}, Case{2, true, 1}, Case{2, false, 0}}) {
        while (!view->getCustomerQueue().empty()) view->dismissFrontCustomer();
        line(c.waiting);
        Character* arriving = customer("f009");
        view->placeQueuedCustomer(arriving, true, c.secondPlace, 0);
        EXPECT_EQ(view->getCustomerQueue()[c.index], arriving) << c.waiting << c.secondPlace;
        // The z-order follows the place taken and not the time of arrival: second place gives 99
        // although two customers came earlier.
        EXPECT_EQ(arriving->getLocalZOrder(), 100 - int(c.index));
    }
}

TEST_F(ShopLine, KindTwoStandsFurtherRightOnlyAtTheFront) {
    Character* front = customer("f001", 2);
    view->placeQueuedCustomer(front, false, false, 0);
    Character* behind = customer("f002", 2);
    view->placeQueuedCustomer(behind, false, false, 0);
    // The extra step puts the front one at 0.162 + 0.09 = 0.252 of the counter's width, while the
    // same kind on spot 1 stays on the plain 0.262.
    EXPECT_NEAR(front->getPositionX(), view->getQueueSlotPosition(0).x + 0.09f * cw, 0.01f);
    EXPECT_NEAR(behind->getPositionX(), view->getQueueSlotPosition(1).x, 0.01f);

    // Once the front one leaves, the advance brings the second to the front and its extra step.
    view->dismissFrontCustomer();
    // The walk up starts with the advance and needs time to finish, hence the three seconds before
    // the check. Spot 0 has the same x in both layouts, so the swap does not disturb the
    // comparison.
    view->advanceQueue();
    advance(3.0f);
    EXPECT_NEAR(behind->getPositionX(), view->getQueueSlotPosition(0).x + 0.09f * cw, 0.01f);
    EXPECT_FALSE(view->isQueueShuffling());
}

TEST_F(ShopLine, TheServedCustomerIsTheFirstNotWalkingOut) {
    EXPECT_EQ(view->getCurrentCustomer(), nullptr);
    EXPECT_EQ(view->getCurrentCustomerName(), "");
    const std::vector<Character*> people = line(2);
    EXPECT_EQ(view->getCurrentCustomer(), people[0]);
    EXPECT_EQ(view->getCurrentCustomerName(), "f001");
    // A customer walking out keeps the place in the line until dismissed, so the served one is
    // found by skipping over it and not by taking the first entry.
    people[0]->playExitAnimation(nullptr, 0.75f);
    EXPECT_EQ(view->getCurrentCustomer(), people[1]);

    // Dismissal goes by place: it takes out the one already leaving, and the customer now being
    // served stays in the shop.
    view->dismissFrontCustomer();
    EXPECT_EQ(people[1]->getParent(), view);
    EXPECT_EQ(view->getCustomerQueue().size(), 1u);
    view->dismissFrontCustomer();
    view->dismissFrontCustomer();  // an empty line is fine
    EXPECT_TRUE(view->getCustomerQueue().empty());
}

TEST_F(ShopLine, AtClosingALoneCustomerStaysUnlessStillWalkingUp) {
    line(1);
    view->sendAwayWaitingCustomers();
    EXPECT_EQ(view->getCustomerQueue().size(), 1u);
    EXPECT_FALSE(view->areCustomersLeaving());

    // The same call now has the opposite result: the advance has set the lone customer walking,
    // and one who has not yet reached the counter is sent away.
    view->advanceQueue();  // on the way to the counter now
    view->sendAwayWaitingCustomers();
    EXPECT_TRUE(view->getCustomerQueue().empty());
}

TEST_F(ShopLine, AfterAMixedSendAwayTheLeavingFlagClearsWhenTheLastIsOut) {
    const std::vector<Character*> people = line(4);
    // The two sent away are freed once the shop lets go of them: kept here to see that it did.
    const engine::RefPtr<Character> leaving[] = {people[2], people[3]};
    // One customer is kept for each reason, an order taken and the staying mark. The last two have
    // neither, so the line drops from four to two.
    people[0]->orderTaken = true;
    people[1]->staysAtClosing = true;
    view->sendAwayWaitingCustomers();
    EXPECT_EQ(view->getCustomerQueue().size(), 2u) << "the ordered and the staying customers stay";
    // The line shrinks at once while the walk out takes time, so the flag, and not the line's
    // length, tells whether someone is still on the way out.
    EXPECT_TRUE(view->areCustomersLeaving());
    step(0.5f);
    EXPECT_TRUE(view->areCustomersLeaving()) << "still walking out";
    advance(3.0f);
    for (const engine::RefPtr<Character>& gone : leaving) EXPECT_EQ(gone->getParent(), nullptr);
    EXPECT_FALSE(view->areCustomersLeaving()) << "the front customer may speak again";
}

}  // namespace
}  // namespace shop_view_test
