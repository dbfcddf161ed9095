// The guide in the kitchen, one rule at a time: the dough ball it points at, the demonstration hand, and the
// one-time lessons with their tap overlays. (The step each kitchen leads to is GuideStepsTest's.)
#include "engine/scene/ProgressTimer.h"
#include "kitchen_tutorials/GuideFixture.h"

namespace kitchen_guide_test {

TEST_F(GuideTest, TheDoughHintPointsAtTheBallsInItsOrder) {
    openOnDay(3);
    const std::vector<engine::Sprite*> balls = View::doughBalls(kitchen);
    ASSERT_EQ(balls.size(), 8u);
    // Each ball the guide points at is laid on the spot and refunded; the next one is pointed at then.
    const std::vector<int> order = {5, 3, 1, 7, 4, 2, 0, 6};
    for (size_t i = 0; i < order.size(); ++i) {
        engine::Sprite* ball = kitchen->findGuideDoughBall();
        ASSERT_EQ(ball, balls[order[i]]);
        ASSERT_NE(dragDough(), nullptr);
        if (i + 1 < order.size()) {
            EXPECT_FALSE(ball->isVisible());
        }
        kitchen->refundDoughOnSpots();
    }
    // The last one emptied the container, which filled up again: the guide starts over.
    Harness::step(1.0f);
    EXPECT_EQ(kitchen->findGuideDoughBall(), balls[5]);
}

TEST_F(GuideTest, TheHandPassesEveryFiveSecondsAndSweepsAroundThePizzaForTheSauce) {
    openOnDay(1);
    ASSERT_TRUE(kitchen->isGuidedOrder());
    // The dough hint's hand drags from the ball to the spot, then again five seconds later.
    ASSERT_TRUE(View::stepUntil([this] { return guideHand() != nullptr; }, 3.0f));
    engine::Node* hand = guideHand();
    EXPECT_GT(hand->getNumberOfRunningActions(), 0u);
    Harness::step(4.0f);
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u) << "a pass is over";
    Harness::step(0.8f);
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    Harness::step(0.3f);
    EXPECT_GT(hand->getNumberOfRunningActions(), 0u) << "the next pass, 5 s after the first";

    // Once sauce is chosen the hand circles the pizza's middle with a shrinking radius and ends below it, a fifth
    // of the stroke's length.
    Zuzuz* pizza = dragDough();
    ASSERT_NE(pizza, nullptr);
    passTapLessons();
    chooseTopping(0);
    ASSERT_EQ(kitchen->getHintStep(), 6);
    engine::Node* sweep = guideHand();
    ASSERT_NE(sweep, nullptr);
    Harness::step(4.2f);
    const float reach = 0.85f * pizza->radius * pizza->getScale();
    const Vec2 end = sweep->getPosition() - pizza->getPosition();
    EXPECT_NEAR(end.x, 0.0f, 0.5f);
    EXPECT_NEAR(end.y, -0.4f * reach, 0.5f);

    // A new order clears the guide's hand.
    kitchen->setOrderActive(false);
    Harness::step(0.2f);
    EXPECT_EQ(guideHand(), nullptr);
}

TEST_F(GuideTest, TheComboLessonShowsOnceForAWholeComboOnly) {
    openOnDay(3);
    auto ordered = [this](const char* spec) {
        kitchen->setCurrentOrder(parseOrderSpec(spec), false, true, true);
        kitchen->checkOrderTutorials();
        return tapOverlay() != nullptr;
    };
    EXPECT_FALSE(ordered("[sa, ch, pe, sg, mu]")) << "five toppings";
    std::vector<ZuzuzOrder> halves = parseOrderSpec("[sa, ch, pe, sg]");
    ASSERT_EQ(halves.size(), 1u);
    halves[0].secondHalf = {38, 2};
    kitchen->setCurrentOrder(halves, false, true, true);
    kitchen->checkOrderTutorials();
    EXPECT_EQ(tapOverlay(), nullptr) << "half and half";

    EXPECT_TRUE(ordered("[ch, sg, sa, pe]"));
    EXPECT_NE(Harness::findByName("demoBoard"), nullptr);
    EXPECT_TRUE(profile->getBool("has_seen_combo_tutorial", false));
    Harness::step(LoopDelay);
    tapScreen();
    EXPECT_EQ(tapOverlay(), nullptr);
    EXPECT_EQ(Harness::findByName("demoBoard"), nullptr);
    EXPECT_FALSE(ordered("[sa, ch, pe, sg]")) << "once only";
}

TEST_F(GuideTest, PepperoniAndHalfAndHalfLessonsStartOnTheirActionsAndGiveTheHudBack) {
    openOnDay(3);
    kitchen->setPepperoniTutorialPending(true);
    chooseTopping(3);
    ASSERT_NE(tapOverlay(), nullptr);
    ASSERT_FALSE(guideHost->banners.empty());
    EXPECT_NE(guideHost->banners.back().find("You just need 18"), std::string::npos);
    EXPECT_EQ(guideHost->selectedAtBanner.back(), 30) << "the lesson comes before pepperoni is chosen";
    EXPECT_FALSE(kitchen->isPepperoniTutorialPending());
    Harness::step(1.5f);
    tapScreen();
    EXPECT_NE(tapOverlay(), nullptr) << "the pepperoni lesson waits two seconds";
    Harness::step(0.6f);
    tapScreen();
    EXPECT_EQ(tapOverlay(), nullptr);
    EXPECT_EQ(guideHost->modeCalls, (std::vector<std::string>{"leave", "enter"}));
    chooseTopping(3);  // a second click puts pepperoni down
    ASSERT_EQ(kitchen->getSelectedTopping(), 30);

    kitchen->setHalfHalfTutorialPending(true);
    ASSERT_NE(layDough(), nullptr);
    ASSERT_NE(tapOverlay(), nullptr) << "the lesson starts when the dough lands";
    EXPECT_NE(Harness::findByName("demoBoard"), nullptr);
    EXPECT_FALSE(kitchen->isHalfHalfTutorialPending());
    Harness::step(LoopDelay);
    tapScreen();
    EXPECT_EQ(tapOverlay(), nullptr);
    EXPECT_EQ(Harness::findByName("demoBoard"), nullptr);
    EXPECT_EQ(guideHost->modeCalls, (std::vector<std::string>{"leave", "enter", "leave", "enter"}));
    EXPECT_EQ(guideHost->metersHidden, 2);
}

}  // namespace kitchen_guide_test
