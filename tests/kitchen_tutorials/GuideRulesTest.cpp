// The guide's rules one by one: the hint step each kitchen leads to, the dough ball it points at, the
// demonstration hand, and the one-time lessons with their tap overlays.
#include "engine/scene/ProgressTimer.h"
#include "kitchen_tutorials/GuideFixture.h"

namespace kitchen_guide_test {

namespace {

struct HintCase {
    const char* name;
    int start;
    int pizzaStage;  // -1: no pizza
    int cuts;
    int selected;
    bool sauceDone, cheeseDone;
    bool emptyShown, sauceHintShown;
    int expected;
};

}  // namespace

TEST_F(GuideTest, EachKitchenLeadsToItsHintStep) {
    openOnDay(3);
    const HintCase cases[] = {
        {"empty, first time", 0, -1, 0, 30, false, false, false, false, 1},
        {"empty, later", 0, -1, 0, 30, false, false, true, false, 2},
        {"empty, stays", 1, -1, 0, 30, false, false, true, false, 1},
        {"dough after the first hint", 1, 2, 0, 30, false, false, true, false, 3},
        {"choose sauce, first time", 3, 2, 0, 30, false, false, true, false, 4},
        {"choose sauce, later", 2, 2, 0, 30, false, false, true, true, 5},
        {"sauce chosen", 4, 2, 0, 0, false, false, true, true, 6},
        {"sauce being brushed stays", 6, 2, 0, 0, false, false, true, true, 6},
        {"sauce done, choose cheese", 7, 2, 0, 0, true, false, true, true, 8},
        {"cheese chosen", 7, 2, 0, 2, true, false, true, true, 9},
        {"cheese done moves to the oven", 10, 2, 0, 30, true, true, true, true, 11},
        {"at the oven entry", 11, 3, 0, 30, true, true, true, true, 12},
        {"at the oven exit", 12, 5, 0, 30, true, true, true, true, 13},
        {"on the cutting table uncut", 13, 6, 0, 30, true, true, true, true, 14},
        {"one cut is not enough", 14, 6, 1, 30, true, true, true, true, 14},
        {"three cuts: box it", 14, 6, 3, 30, true, true, true, true, 15},
        {"on the boxing table", 15, 7, 3, 30, true, true, true, true, 16},
        {"no guidance stays", 16, -1, 0, 30, false, false, false, false, 16},
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(c.name);
        kitchen->removeTapOverlay();
        kitchen->removeTutorialNode();
        for (Zuzuz* pizza : kitchen->pizzas) pizza->removeFromParent();
        kitchen->pizzas.clear();
        if (c.pizzaStage >= 0) {
            Zuzuz* pizza = Zuzuz::createFromCodes(false, "[sa, ch]", "");
            ASSERT_NE(pizza, nullptr);
            pizza->setPosition(kitchen->getStationPosition(c.pizzaStage == 7 ? 7 : 6, nullptr));
            kitchen->addChild(pizza, 2);
            pizza->stage = c.pizzaStage;
            pizza->cuts.clear();  // a pizza made from codes comes cut
            for (int i = 0; i < c.cuts; ++i) pizza->addCut(10.0f + 60.0f * float(i), false, false);
            kitchen->pizzas.push_back(pizza);
        }
        kitchen->guidedOrder = true;
        kitchen->hintStep = c.start;
        kitchen->selectedToppingId = c.selected;
        kitchen->sauceDone = c.sauceDone;
        kitchen->cheeseDone = c.cheeseDone;
        kitchen->emptyKitchenHintShown = c.emptyShown;
        kitchen->sauceHintShown = c.sauceHintShown;
        kitchen->updateGuidedHint();
        EXPECT_EQ(kitchen->hintStep, c.expected);
    }
}

TEST_F(GuideTest, TheDoughHintPointsAtTheBallsInItsOrder) {
    openOnDay(3);
    ASSERT_GE(kitchen->doughBalls.size(), 8u);
    for (int index : {5, 3, 1, 7, 4, 2, 0, 6}) {
        engine::Sprite* ball = kitchen->findGuideDoughBall();
        ASSERT_EQ(ball, kitchen->doughBalls[index]);
        ball->setVisible(false);
    }
    EXPECT_EQ(kitchen->findGuideDoughBall(), nullptr);
}

TEST_F(GuideTest, TheHandShowsOnlyInAGuidedOrderAndPassesEveryFiveSeconds) {
    openOnDay(3);
    const engine::Size window = kitchen->getParent()->getContentSize();
    const Vec2 p = kitchen->convertToNodeSpace(
        kitchen->getParent()->convertToWorldSpace(Vec2(window.width * 0.5f, window.height * 0.5f)));

    kitchen->showTutorialHand(false, 30, p, p, -1, -1);
    ASSERT_NE(kitchen->tutorialHand, nullptr);
    Harness::step(6.0f);
    EXPECT_EQ(kitchen->tutorialHand->getOpacity(), 0) << "outside a guided order the hand stays hidden";
    EXPECT_EQ(kitchen->tutorialHand->getNumberOfRunningActions(), 0u);

    kitchen->guidedOrder = true;
    kitchen->showTutorialHand(false, 30, p, p, -1, -1);
    engine::Sprite* hand = kitchen->tutorialHand;
    EXPECT_GT(hand->getNumberOfRunningActions(), 0u);
    Harness::step(2.0f);
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u) << "a tap pass is over";
    Harness::step(2.8f);
    EXPECT_EQ(hand->getNumberOfRunningActions(), 0u);
    Harness::step(0.3f);
    EXPECT_GT(hand->getNumberOfRunningActions(), 0u) << "the next pass, 5 s after the first";

    // A sweep circles the segment's middle and ends off it, a fifth of its length to the right of it.
    kitchen->showTutorialHand(true, 0, p, p + Vec2(100, 0), -1, -1);
    Harness::step(4.2f);
    const Vec2 end = kitchen->tutorialHand->getPosition() - p;
    EXPECT_NEAR(end.x, 50.0f, 0.5f);
    EXPECT_NEAR(end.y, -20.0f, 0.5f);

    kitchen->removeTutorialHand();
    EXPECT_EQ(kitchen->tutorialHand, nullptr);
}

TEST_F(GuideTest, TheComboLessonShowsOnceForAWholeComboOnly) {
    openOnDay(3);
    auto ordered = [this](const char* spec) {
        kitchen->setCurrentOrder(parseOrderSpec(spec), false, true, true);
        kitchen->checkOrderTutorials();
        return kitchen->tapOverlay != nullptr;
    };
    EXPECT_FALSE(ordered("[sa, ch, pe, sg, mu]")) << "five toppings";
    std::vector<ZuzuzOrder> halves = parseOrderSpec("[sa, ch, pe, sg]");
    ASSERT_EQ(halves.size(), 1u);
    halves[0].secondHalf = {38, 2};
    kitchen->setCurrentOrder(halves, false, true, true);
    kitchen->checkOrderTutorials();
    EXPECT_EQ(kitchen->tapOverlay, nullptr) << "half and half";

    EXPECT_TRUE(ordered("[ch, sg, sa, pe]"));
    EXPECT_NE(Harness::findByName("demoBoard"), nullptr);
    EXPECT_TRUE(profile->getBool("has_seen_combo_tutorial", false));
    Harness::step(LoopDelay);
    tapScreen();
    EXPECT_EQ(kitchen->tapOverlay, nullptr);
    EXPECT_EQ(Harness::findByName("demoBoard"), nullptr);
    EXPECT_FALSE(ordered("[sa, ch, pe, sg]")) << "once only";
}

TEST_F(GuideTest, PepperoniAndHalfAndHalfLessonsStartOnTheirActionsAndGiveTheHudBack) {
    openOnDay(3);
    kitchen->setPepperoniTutorialPending(true);
    chooseTopping(3);
    ASSERT_NE(kitchen->tapOverlay, nullptr);
    ASSERT_FALSE(guideHost->banners.empty());
    EXPECT_NE(guideHost->banners.back().find("You just need 18"), std::string::npos);
    EXPECT_EQ(guideHost->selectedAtBanner.back(), 30) << "the lesson comes before pepperoni is chosen";
    EXPECT_FALSE(kitchen->pepperoniTutorialPending);
    Harness::step(1.5f);
    tapScreen();
    EXPECT_NE(kitchen->tapOverlay, nullptr) << "the pepperoni lesson waits two seconds";
    Harness::step(0.6f);
    tapScreen();
    EXPECT_EQ(kitchen->tapOverlay, nullptr);
    EXPECT_EQ(guideHost->modeCalls, (std::vector<std::string>{"leave", "enter"}));
    kitchen->deselectTopping();

    kitchen->halfHalfTutorialPending = true;
    ASSERT_NE(layDough(), nullptr);
    ASSERT_NE(kitchen->tapOverlay, nullptr) << "the lesson starts when the dough lands";
    EXPECT_NE(Harness::findByName("demoBoard"), nullptr);
    EXPECT_FALSE(kitchen->halfHalfTutorialPending);
    Harness::step(LoopDelay);
    tapScreen();
    EXPECT_EQ(kitchen->tapOverlay, nullptr);
    EXPECT_EQ(Harness::findByName("demoBoard"), nullptr);
    EXPECT_EQ(guideHost->modeCalls, (std::vector<std::string>{"leave", "enter", "leave", "enter"}));
    EXPECT_EQ(guideHost->metersHidden, 2);
}

}  // namespace kitchen_guide_test
