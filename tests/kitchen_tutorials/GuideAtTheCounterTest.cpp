// Day 1 of a new game at the real counter: the first visitor's order, answered through her lines, reaches the
// kitchen as the guided order.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "counter/CounterSceneFixture.h"
#include "counter/CounterDayVisits.h"
#include "counter/DrawerLayer.h"
#include "game/StoryRunFlags.h"
#include "kitchen/KitchenLayer.h"
#include "quests/TutorialHints.h"
#include "support/NodeBounds.h"
#include "support/KitchenOnScreen.h"

namespace {

using counter_test::CounterSceneTest;
using counter_test::Harness;
using View = test_support::KitchenOnScreen;

class GuideAtTheCounter : public CounterSceneTest {
protected:
    // Answers whatever the visitor says with the first answer until the kitchen has an order (at most
    // `seconds`).
    bool answerUntilOrdered(KitchenLayer* kitchen, float seconds) {
        for (float t = 0; t < seconds && kitchen->getOrders().empty(); t += 0.1f) {
            if (engine::Node* answer = Harness::findByName("answer_0")) input().tapNode(answer);
            step(0.1f);
        }
        return !kitchen->getOrders().empty();
    }
};

TEST_F(GuideAtTheCounter, DayOnesFirstOrderIsTheGuidedOne) {
    profile->setDay(1);
    CounterLayer* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    KitchenLayer* kitchen = counter->getKitchen();
    DrawerLayer* drawer = counter->getDrawer();
    ASSERT_NE(kitchen, nullptr);
    ASSERT_NE(drawer, nullptr);

    ASSERT_TRUE(answerUntilOrdered(kitchen, 90.0f)) << "the first visitor orders";
    ASSERT_EQ(kitchen->getOrders().size(), 1u);
    const ZuzuzOrder& order = kitchen->getOrders().front();
    EXPECT_TRUE(order.secondHalf.empty());
    std::vector<int32_t> ordered = order.firstHalf;
    std::sort(ordered.begin(), ordered.end());
    const std::map<std::string, int32_t> codes = GameManager::getToppingCodeMap();
    std::vector<int32_t> plain = {codes.at("sa"), codes.at("ch")};  // any sauce, and cheese
    std::sort(plain.begin(), plain.end());
    EXPECT_EQ(ordered, plain) << "a plain sauce-and-cheese pizza";

    EXPECT_TRUE(kitchen->isGuidedOrder());
    EXPECT_EQ(kitchen->getHintStep(), 1) << "the guide starts at its first step";
    EXPECT_TRUE(drawer->isPanLocked()) << "the drawer comes in locked for the guided order";
    EXPECT_TRUE(kitchen->isTouchMoveLocked());

    // Once the drawer is in, the kitchen dims around the dough and the hand points at a ball; the guide lets
    // the kitchen take its drags again so that the ball can be moved.
    step(3.0f);
    EXPECT_TRUE(drawer->isOpen());
    EXPECT_EQ(kitchen->getHintStep(), 1);
    EXPECT_NE(Harness::findByName("doughHint"), nullptr);
    EXPECT_NE(View::part(kitchen, "guideHand"), nullptr);
    const std::vector<int>& shown = kitchen->getShownHintSteps();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 1), 1);
    EXPECT_FALSE(kitchen->isTouchMoveLocked());

    // The ball the hand points at, dragged onto the free spot, becomes the pizza and the guide moves on.
    engine::Sprite* ball = kitchen->findGuideDoughBall();
    ZuzuzSpot* spot = View::freeSpot(kitchen);
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(spot, nullptr);
    // The lesson's banner speaks from the wall: the tray and the board it talks about stay in view.
    engine::Node* doughTray = Harness::findByName("doughContainer");
    ASSERT_NE(doughTray, nullptr);
    const engine::Rect board = test_support::worldBox(spot);
    const auto keepsClear = [&](const char* bannerName) {
        engine::Node* banner = Harness::findByName(bannerName);
        ASSERT_NE(banner, nullptr) << bannerName;
        const engine::Rect paper = test_support::worldBox(banner);
        EXPECT_FALSE(test_support::overlaps(paper, test_support::worldBox(doughTray)))
            << bannerName << " over the tray";
        EXPECT_FALSE(test_support::overlaps(paper, board)) << bannerName << " over the board";
        EXPECT_TRUE(test_support::holds(
            engine::Rect(engine::Vec2::ZERO, engine::Director::getInstance()->getVisibleSize()), paper))
            << bannerName << " on screen";
    };
    keepsClear(tutorial_hints::kBannerName);
    const engine::Vec2 from = ball->getParent()->convertToWorldSpace(ball->getPosition());
    const engine::Vec2 to = kitchen->convertToWorldSpace(kitchen->getStationPosition(2, spot));
    input().touchDown(from);
    stepFrames(1);
    for (int i = 1; i <= 8; ++i) {
        input().touchMove(from + (to - from) * (float(i) / 8.0f));
        stepFrames(1);
    }
    input().touchUp(to);
    step(1.5f);
    EXPECT_EQ(View::pizzas(kitchen).size(), 1u);
    EXPECT_EQ(kitchen->getHintStep(), 3);
    EXPECT_EQ(Harness::findByName("doughHint"), nullptr);
    keepsClear("dialogBanner");
}

// The vial is offered in the kitchen only on the days the player stands in the chapter-3 finale.
TEST_F(GuideAtTheCounter, TheDustVialIsOfferedOnTheFinalesDaysOnly) {
    struct Case {
        uint32_t progress, ranking;
        bool offered;
    };
    const Case cases[] = {{31, 1, true}, {31, 2, true}, {31, 3, false}, {30, 1, false}, {32, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.progress) + " ranked " + std::to_string(c.ranking));
        profile->setChapter3Progress(c.progress);
        profile->setChapter3Ranking(c.ranking);
        StoryRunFlags::getInstance().vialAvailable = !c.offered;
        CounterDayVisits::build(20, {});
        EXPECT_EQ(StoryRunFlags::getInstance().vialAvailable, c.offered);
    }
}

}  // namespace
