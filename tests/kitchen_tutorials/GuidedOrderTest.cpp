// Day 1's guided first order in the kitchen's development host, made by drags: each hint step shows once and in
// order, the first play's funnel points follow, and the HUD goes and comes back in turn.
#include "engine/scene/LayerColor.h"
#include "counter/CounterVisitQueue.h"
#include "game/visits/QuestSystem.h"
#include "kitchen_tutorials/GuideFixture.h"
#include "ui/AdvButton.h"

namespace kitchen_guide_test {

TEST_F(GuideTest, TheFirstOrderOfDayOneIsGuidedStepByStep) {
    openOnDay(1);
    ASSERT_TRUE(kitchen->isGuidedOrder());
    EXPECT_EQ(kitchen->getHintStep(), 1);
    Harness::step(2.0f);
    EXPECT_NE(Harness::findByName("doughHint"), nullptr) << "the kitchen is dimmed around the dough";
    ASSERT_NE(guideHand(), nullptr);

    Zuzuz* pizza = dragDough();
    ASSERT_NE(pizza, nullptr);
    EXPECT_EQ(kitchen->getHintStep(), 3);
    EXPECT_EQ(Harness::findByName("doughHint"), nullptr);
    ASSERT_NE(tapOverlay(), nullptr);
    const size_t bannersAtThree = guideHost->banners.size();

    // Step 3's tap opens the cost lesson, whose overlay waits a second before it listens; its tap brings the
    // HUD back.
    engine::Node* stepThree = tapOverlay();
    Harness::step(1.1f);
    tapScreen();
    engine::Node* costLesson = tapOverlay();
    ASSERT_NE(costLesson, nullptr);
    EXPECT_NE(costLesson, stepThree);
    ASSERT_EQ(guideHost->banners.size(), bannersAtThree + 1);
    EXPECT_NE(guideHost->banners.back().find("Ingredients cost money"), std::string::npos);
    tapScreen();
    Harness::step(0.5f);
    tapScreen();
    EXPECT_EQ(tapOverlay(), costLesson) << "taps within the overlay's delay are ignored";
    EXPECT_EQ(kitchen->getHintStep(), 3);
    Harness::step(0.6f);
    tapScreen();
    EXPECT_EQ(tapOverlay(), nullptr);
    EXPECT_EQ(guideHost->metersHidden, 1);
    EXPECT_EQ(guideHost->arrowsHidden, 1);
    EXPECT_EQ(kitchen->getHintStep(), 4);
    EXPECT_NE(Harness::findByName("tutorial_overlay"), nullptr) << "the sauce container in a cut-out";

    chooseTopping(0);
    EXPECT_EQ(Harness::findByName("tutorial_overlay"), nullptr);
    EXPECT_EQ(kitchen->getHintStep(), 6);
    brushAll(pizza);
    EXPECT_EQ(kitchen->getHintStep(), 7) << "the sauce is done";
    chooseTopping(2);
    EXPECT_EQ(kitchen->getHintStep(), 9);
    brushAll(pizza);
    EXPECT_EQ(kitchen->getHintStep(), 11) << "covered cheese shows step 10, which moves on to the oven";

    carry(pizza, kitchen->getStationPosition(3, nullptr));
    EXPECT_EQ(kitchen->getHintStep(), 12);
    engine::Node* ovenButton = View::part(kitchen, "ovenButton");
    engine::Node* arrow = ovenButton ? ovenButton->getChildByName("redArrow") : nullptr;
    if (arrow) {
        EXPECT_TRUE(arrow->isVisible());
    }
    const float before = kitchen->getPositionX();
    Harness::step(4.1f);
    EXPECT_NE(kitchen->getPositionX(), before) << "the view pans toward the cutting table";
    bake(pizza);
    EXPECT_EQ(kitchen->getHintStep(), 13);
    carry(pizza, kitchen->getStationPosition(6, nullptr));
    EXPECT_EQ(kitchen->getHintStep(), 14);
    for (float angle : {10.0f, 70.0f, 130.0f}) cut(angle);
    EXPECT_EQ(kitchen->getHintStep(), 15);
    Harness::step(1.1f);
    carry(pizza, kitchen->getStationPosition(7, nullptr));
    EXPECT_EQ(kitchen->getHintStep(), 16);

    EXPECT_EQ(kitchen->getShownHintSteps(), (std::vector<int>{1, 3, 4, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(funnelPoints, (std::vector<int>{3, 4, 5, 6, 7, 8}));
    ASSERT_FALSE(guideHost->modeCalls.empty());
    for (size_t i = 0; i < guideHost->modeCalls.size(); ++i)
        EXPECT_EQ(guideHost->modeCalls[i], i % 2 == 0 ? "leave" : "enter") << "call " << i;
    EXPECT_EQ(guideHost->modeCalls.back(), "enter") << "the HUD is back at the end";
}

TEST_F(GuideTest, APlainOrderNeverLeavesStepSixteen) {
    openOnDay(3);
    ASSERT_FALSE(kitchen->isGuidedOrder());
    makeCurrentOrder();
    ASSERT_EQ(host->finished.size(), 1u);
    EXPECT_EQ(kitchen->getHintStep(), 16);
    EXPECT_TRUE(kitchen->getShownHintSteps().empty());
    EXPECT_TRUE(guideHost->modeCalls.empty());
}

TEST_F(GuideTest, SpreadSauceShowsSevenTheFirstTimeAndEightOnALaterGuidedOrder) {
    openOnDay(3);
    const std::vector<ZuzuzOrder> plain = parseOrderSpec("[sa, ch]");
    for (int expected : {7, 8}) {
        kitchen->setCurrentOrder(plain, true, true, true);
        Zuzuz* pizza = layDough();
        ASSERT_NE(pizza, nullptr);
        passTapLessons();
        chooseTopping(0);
        ASSERT_EQ(kitchen->getHintStep(), 6);
        brushAll(pizza);
        EXPECT_EQ(kitchen->getHintStep(), expected);
        kitchen->refundDoughOnSpots();
        chooseTopping(0);  // a second click puts the sauce down
        Harness::step(0.5f);
    }
}

// The first play's funnel follows the day-1 first customer through the oven, the cutting table and the boxes.
// The visit is built as the counter builds it, so the kitchen must know it by its id in the visit table (its
// dialogue id is another name).
TEST_F(GuideTest, TheFirstCustomersPizzaLogsItsStationsInTheFunnel) {
    struct Case {
        const char* visitId;
        std::vector<int> afterOvenCuttingAndBox;
    };
    const Case cases[] = {
        {"New D1 1st Customer", {10, 11, 12}},
        {"New D1 2nd Customer", {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visitId);
        openOnDay(3);
        const VisitDefinition definition = QuestSystem::getInstance()->findVisit(c.visitId);
        ASSERT_EQ(definition.id, c.visitId);
        guideHost->visit = CounterVisitQueue::visitFromDefinition(definition, 1);
        ASSERT_NE(guideHost->visit.dialogueId, c.visitId);
        Analytics::getInstance()->logFunnelPoint(-1);

        std::vector<int> seen;
        Zuzuz* pizza = layDough();
        ASSERT_NE(pizza, nullptr);
        carry(pizza, kitchen->getStationPosition(3, nullptr));
        seen.push_back(Analytics::getInstance()->getLastFunnelPoint());
        bake(pizza);
        carry(pizza, kitchen->getStationPosition(6, nullptr));
        seen.push_back(Analytics::getInstance()->getLastFunnelPoint());
        carry(pizza, kitchen->getStationPosition(7, nullptr));
        seen.push_back(Analytics::getInstance()->getLastFunnelPoint());
        EXPECT_EQ(seen, c.afterOvenCuttingAndBox);
    }
}

}  // namespace kitchen_guide_test
