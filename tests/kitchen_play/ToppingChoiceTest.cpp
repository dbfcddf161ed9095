// Choosing a topping on the prep table (taps on the containers as the drawer forwards them, number keys, the
// right button and the pointer's cursor), the messages for toppings that cannot be chosen, laying dough on a
// spot and giving back what it cost, and dragging containers to new places.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/events/EventKeyboard.h"
#include "engine/testing/InputSimulator.h"
#include "kitchen/ToppingContainer.h"
#include "kitchen/ZuzuzSpot.h"
#include "kitchen_play/OvenToppingsFixture.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"
#include "ui/MouseHoverDispatcher.h"

namespace oven_toppings_test {

class ToppingChoiceTest : public OvenToppingsTest {
protected:
    // A tap on a container, forwarded by the drawer as its touches begin and end.
    static bool tapContainer(KitchenLayer* kitchen, int toppingId) {
        auto found = kitchen->containerByTopping.find(toppingId);
        if (found == kitchen->containerByTopping.end()) return false;
        const engine::Vec2 point = engine::InputSimulator::nodeCentre(found->second);
        const bool taken = kitchen->containerTouchBegan(point);
        kitchen->containerTouchEnded(point);
        return taken;
    }
    // The day's supply line of the dough (0 while it has none).
    int32_t doughSupplyLine() const {
        const std::map<int32_t, int32_t>& costs = manager->getDayLedger().receipt().supplyCosts;
        const auto line = costs.find(30);
        return line == costs.end() ? 0 : line->second;
    }
    static ToppingContainer* container(KitchenLayer* kitchen, int toppingId) {
        auto found = kitchen->containerByTopping.find(toppingId);
        return found == kitchen->containerByTopping.end() ? nullptr : found->second;
    }
    // The toast on screen now ("" when none was shown); forgets it.
    static std::string takeToast() {
        FloatingTextLayer* shared = FloatingTextLayer::getShared();
        if (!shared || !shared->getLabel()) return "";
        const std::string text = shared->getLabel()->getString();
        shared->getLabel()->setString("");
        return text;
    }
};

TEST_F(ToppingChoiceTest, ToppingsThatCannotBeChosenSayWhyOnlyWhenTheirContainerShowsThem) {
    struct Case {
        const char* name;
        uint32_t day;
        int topping;
        bool contentsHidden;
        std::string toast;
    };
    const std::vector<Case> cases = {
        {"garlic with no stock", 2, 18, false, "Grow and harvest to add topping."},
        {"garlic with no stock, bin shows nothing", 2, 18, true, ""},
        {"pepperoni on the first day", 1, 3, false, "Play 1 more night to unlock this!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        profile->setDay(c.day);
        // The garlic's bin stands on the table once the chapter-4 story reaches it, stock or not.
        profile->setChapter4Progress(11);
        manager->setToppingAmount(18, 0);
        KitchenLayer* kitchen = build();
        ASSERT_NE(kitchen, nullptr);
        ToppingContainer* bin = container(kitchen, c.topping);
        ASSERT_NE(bin, nullptr);
        if (c.contentsHidden) bin->hideContents();
        takeToast();
        tapContainer(kitchen, c.topping);
        EXPECT_EQ(takeToast(), c.toast);
        EXPECT_EQ(kitchen->selectedToppingId, 30);
        EXPECT_EQ(delegate.cursorKind, 0);
        kitchen->removeFromParent();
    }
}

TEST_F(ToppingChoiceTest, TappingAContainerChoosesItsToppingAndTheNextTapOrTheRightButtonPutsItDown) {
    manager->unlockTopping(3);
    KitchenLayer* kitchen = build();
    ASSERT_NE(kitchen, nullptr);
    ToppingContainer* cheese = container(kitchen, 2);
    ToppingContainer* pepperoni = container(kitchen, 3);
    ASSERT_NE(cheese, nullptr);
    ASSERT_NE(pepperoni, nullptr);
    delegate.takeCalls();

    EXPECT_TRUE(tapContainer(kitchen, 3));
    EXPECT_EQ(kitchen->selectedToppingId, 3);
    EXPECT_TRUE(pepperoni->lidOpen);
    EXPECT_EQ(delegate.takeCalls(), "cursor 3 3");

    EXPECT_FALSE(kitchen->selectTopping(3)) << "the chosen topping again";
    EXPECT_EQ(kitchen->selectedToppingId, 3);

    tapContainer(kitchen, 2);
    EXPECT_EQ(kitchen->selectedToppingId, 2);
    EXPECT_FALSE(pepperoni->lidOpen);
    EXPECT_TRUE(cheese->lidOpen);
    EXPECT_EQ(delegate.takeCalls(), "cursor 0 30 | cursor 3 2");

    // A tap on a pizza spot keeps the topping; a tap on bare table puts it down.
    ASSERT_FALSE(kitchen->zuzuzSpots.empty());
    const engine::Vec2 spot = engine::InputSimulator::nodeCentre(kitchen->zuzuzSpots.front());
    kitchen->containerTouchEnded(spot);
    EXPECT_EQ(kitchen->selectedToppingId, 2);
    kitchen->containerTouchEnded(engine::Vec2(2, 2));
    EXPECT_EQ(kitchen->selectedToppingId, 30);
    EXPECT_FALSE(cheese->lidOpen);
    EXPECT_EQ(delegate.takeCalls(), "cursor 0 30");

    MouseHoverDispatcher::install();
    tapContainer(kitchen, 3);
    input().rightClick(engine::Vec2(400, 300));
    EXPECT_EQ(kitchen->selectedToppingId, 30) << "the right button puts the topping down";
}

TEST_F(ToppingChoiceTest, ThePointerShowsTheToppingOnlyOverThePrepTableAndNotWhileGrabbing) {
    manager->unlockTopping(3);
    KitchenLayer* kitchen = build();
    ASSERT_NE(kitchen, nullptr);
    tapContainer(kitchen, 3);
    delegate.takeCalls();
    const engine::Vec2 overTable =
        kitchen->convertToWorldSpace(engine::Vec2(kitchen->prepTableRect.getMidX(), kitchen->prepTableRect.getMidY()));
    const engine::Vec2 overOven = kitchen->convertToWorldSpace(kitchen->getStationPosition(4, nullptr));
    kitchen->onMouseMove(overOven.x, overOven.y);
    kitchen->onMouseMove(overTable.x, overTable.y);
    EXPECT_EQ(delegate.takeCalls(), "cursor 0 30 | cursor 3 3");
    delegate.setCursor(2, 30);
    delegate.takeCalls();
    kitchen->onMouseMove(overOven.x, overOven.y);
    EXPECT_EQ(delegate.takeCalls(), "") << "the grabbing hand stays";
}

TEST_F(ToppingChoiceTest, NumberKeysChooseTheirToppingsWhenTheyAreAtHand) {
    KitchenLayer* kitchen = build();
    ASSERT_NE(kitchen, nullptr);
    using Key = engine::EventKeyboard::KeyCode;
    input().pressKey(Key::KEY_2);
    EXPECT_EQ(kitchen->selectedToppingId, 2);
    input().pressKey(Key::KEY_1);
    EXPECT_EQ(kitchen->selectedToppingId, 0);
    input().pressKey(Key::KEY_3);
    EXPECT_EQ(kitchen->selectedToppingId, manager->isToppingAvailable(3) ? 3 : 0);
    // Shift+1 asks for topping 9, which a day-2 shop does not have.
    ASSERT_FALSE(manager->isToppingAvailable(9));
    input().keyDown(Key::KEY_SHIFT);
    input().pressKey(Key::KEY_1);
    input().keyUp(Key::KEY_SHIFT);
    EXPECT_NE(kitchen->selectedToppingId, 9);
}

// ---- dough and its refund ----------------------------------------------------------------------------------

TEST_F(ToppingChoiceTest, RefundedDoughGivesBackWhatTheCounterChargedAndOnlyThere) {
    // A price factor that makes the counter's charge differ from the bare dough cost.
    manager->priceMultiplier = 1.5f;
    const int charge = CounterLikeDelegate::doughCharge();
    ASSERT_NE(charge, manager->getToppingCost(30));
    struct Case {
        int mode;
        int32_t fundsChange;
    };
    for (const Case& c : {Case{0, -2 * charge}, Case{4, 0}}) {
        SCOPED_TRACE(c.mode);
        delegate.mode = c.mode;
        manager->getDayLedger().startDay();
        profile->setFunds(10000);
        // Four toppings in the rows give two pizza spots.
        KitchenLayer* kitchen = build({0, 2, 3, 4, 5, 6}, KitchenOptions().with(KitchenOptions::OnlyGivenToppings));
        ASSERT_NE(kitchen, nullptr);
        ASSERT_EQ(kitchen->zuzuzSpots.size(), 2u);
        kitchen->placeDoughOnSpot(kitchen->findFreeSpot(), false);
        kitchen->placeDoughOnSpot(kitchen->findFreeSpot(), true);
        EXPECT_EQ(kitchen->findFreeSpot(), nullptr);
        EXPECT_EQ(kitchen->pizzas.size(), 2u);
        EXPECT_EQ(profile->getFunds(), 10000 + c.fundsChange);
        EXPECT_EQ(doughSupplyLine(), -c.fundsChange);

        kitchen->refundDoughOnSpots();
        EXPECT_EQ(profile->getFunds(), 10000);
        EXPECT_EQ(doughSupplyLine(), 0);
        EXPECT_TRUE(kitchen->pizzas.empty());
        for (ZuzuzSpot* spot : kitchen->zuzuzSpots) EXPECT_FALSE(spot->occupied);
        kitchen->removeFromParent();
    }
}

TEST_F(ToppingChoiceTest, ARefundNeverTakesTheDaysDoughCostBelowNothing) {
    delegate.mode = 0;
    profile->setFunds(10000);
    KitchenLayer* kitchen = build();
    ASSERT_NE(kitchen, nullptr);
    kitchen->placeDoughOnSpot(kitchen->findFreeSpot(), false);
    const int charge = CounterLikeDelegate::doughCharge();
    // The day's accounts began anew after the dough was laid.
    manager->getDayLedger().startDay();
    kitchen->refundDoughOnSpots();
    EXPECT_EQ(profile->getFunds(), 10000);
    EXPECT_EQ(doughSupplyLine(), 0);
    EXPECT_GT(charge, 0);
}

TEST_F(ToppingChoiceTest, NewDoughLandsOnItsSpotWithTheBoardSlidingInUnderIt) {
    KitchenLayer* kitchen = build();
    ASSERT_NE(kitchen, nullptr);
    delegate.takeCalls();
    ZuzuzSpot* spot = kitchen->findFreeSpot();
    ASSERT_NE(spot, nullptr);
    kitchen->placeDoughOnSpot(spot, false);
    ASSERT_EQ(kitchen->pizzas.size(), 1u);
    Zuzuz* pizza = kitchen->pizzas.front();
    EXPECT_EQ(spot->zuzuz, pizza);
    EXPECT_EQ(pizza->spot, spot);
    const engine::Rect rect = kitchen->getSpotRect(spot);
    EXPECT_TRUE(pizza->getPosition().equals(engine::Vec2(rect.getMidX(), rect.getMidY())));
    EXPECT_EQ(delegate.takeCalls(), "used 30 | funds -" + std::to_string(CounterLikeDelegate::doughCharge()));
    engine::Node* board = pizza->getChildByTag(10);
    ASSERT_NE(board, nullptr);
    EXPECT_LT(board->getPositionY(), 0.0f) << "it starts below the window";
    step(1.0f);
    EXPECT_TRUE(board->getPosition().equals(engine::Vec2::ZERO));
    EXPECT_EQ(pizza->stage, 2) << "the dough has landed";
}

TEST_F(ToppingChoiceTest, TheDoughContainerRefillsOnceARowOrAllOfItIsUsed) {
    struct Case {
        const char* name;
        bool wheat;
        std::vector<int> hidden;  // balls taken
        std::vector<int> back;    // balls that come back
    };
    const std::vector<Case> cases = {
        {"plain dough, all taken", false, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"plain dough, some left", false, {0, 1}, {}},
        {"wheat offered, plain half taken", true, {0, 1, 2, 3}, {0, 1, 2, 3}},
        {"wheat offered, wheat half taken", true, {4, 5, 6, 7}, {4, 5, 6, 7}},
        {"wheat offered, neither half used up", true, {0, 4}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitchenLayer* kitchen = build();
        ASSERT_NE(kitchen, nullptr);
        ASSERT_EQ(kitchen->doughCapacity, 8);
        kitchen->wheatDoughAvailable = c.wheat;
        for (int i : c.hidden) kitchen->doughBalls[i]->setVisible(false);
        kitchen->doughCount = kitchen->doughCapacity - int(c.hidden.size());
        kitchen->refillDoughContainer();
        step(0.6f);
        for (int i = 0; i < kitchen->doughCapacity; ++i) {
            engine::Sprite* ball = kitchen->doughBalls[i];
            const bool taken = std::find(c.hidden.begin(), c.hidden.end(), i) != c.hidden.end();
            const bool back = std::find(c.back.begin(), c.back.end(), i) != c.back.end();
            EXPECT_EQ(ball->isVisible(), !taken || back) << i;
            if (back) {
                EXPECT_EQ(ball->getOpacity(), 255) << i;
                EXPECT_FLOAT_EQ(ball->getScale(), kitchen->kitchenScale) << i;
            }
        }
        EXPECT_EQ(kitchen->doughCount, c.back.empty() ? 8 - int(c.hidden.size()) : 8);
        kitchen->removeFromParent();
    }
}

TEST_F(ToppingChoiceTest, RemovingAToppingEmptiesItsBinAndHidesTheOtherRemoveButtonsWhenFewAreLeft) {
    for (const bool many : {false, true}) {
        SCOPED_TRACE(many ? "more than three extra toppings" : "three or fewer");
        const std::vector<int> extras = many ? std::vector<int>{3, 4, 5, 6, 7} : std::vector<int>{3, 4};
        for (int id : extras) manager->unlockTopping(id);
        KitchenLayer* kitchen = build();
        ASSERT_NE(kitchen, nullptr);
        ASSERT_EQ(kitchen->hasMoreThanThreeExtraToppings(), many);
        for (ToppingContainer* bin : kitchen->toppingContainers) bin->setEditMode(true, true);
        ToppingContainer* pepperoni = container(kitchen, 3);
        ASSERT_NE(pepperoni, nullptr);
        ASSERT_NE(pepperoni->removeButton, nullptr);
        ASSERT_TRUE(pepperoni->removeButton->isVisible());
        pepperoni->removeButton->performClick();

        EXPECT_EQ(pepperoni->toppingId, 30);
        EXPECT_EQ(kitchen->containerByTopping.count(3), 0u);
        EXPECT_FALSE(profile->isToppingActive(manager->getToppingById(3).keyName));
        ToppingContainer* sausage = container(kitchen, 4);
        ASSERT_NE(sausage, nullptr);
        EXPECT_EQ(sausage->removeButton->isVisible(), many);
        kitchen->removeFromParent();
        for (int id : extras) profile->setToppingActive(manager->getToppingById(id).keyName, true);
    }
}

// ---- container arrangement ---------------------------------------------------------------------------------

class ContainerArrangementTest : public ToppingChoiceTest {
protected:
    void SetUp() override {
        ToppingChoiceTest::SetUp();
        kitchen = build({0, 2, 3, 4, 5}, KitchenOptions());
        ASSERT_NE(kitchen, nullptr);
        kitchen->arrangeAllowed = true;
    }
    // Holds a container for the hold second, lifts the finger, then drags it from its centre to the point.
    void holdThenDrag(ToppingContainer* bin, const engine::Vec2& to) {
        const engine::Vec2 from = engine::InputSimulator::nodeCentre(bin);
        ASSERT_TRUE(kitchen->containerTouchBegan(from));
        step(1.1f);
        kitchen->containerTouchEnded(from);
        ASSERT_TRUE(kitchen->arrangeMode);
        step(0.3f);
        ASSERT_TRUE(kitchen->containerTouchBegan(from));
        kitchen->containerTouchMoved(to, to - from);
        kitchen->containerTouchEnded(to);
    }
    KitchenLayer* kitchen = nullptr;
};

TEST_F(ContainerArrangementTest, DroppingAToppingOnAnotherSwapsTheirPlacesAndStoresTheOrder) {
    ToppingContainer* pepperoni = container(kitchen, 3);
    ToppingContainer* sausage = container(kitchen, 4);
    ASSERT_NE(pepperoni, nullptr);
    ASSERT_NE(sausage, nullptr);
    const int pepperoniColumn = pepperoni->gridColumn, pepperoniRow = pepperoni->gridRow;
    const int sausageColumn = sausage->gridColumn, sausageRow = sausage->gridRow;
    const engine::Vec2 sausageHome = sausage->getPosition();
    holdThenDrag(pepperoni, engine::InputSimulator::nodeCentre(sausage));
    EXPECT_TRUE(kitchen->arrangeBusy) << "no new drag while the two glide";
    EXPECT_FALSE(kitchen->containerTouchBegan(engine::InputSimulator::nodeCentre(sausage)));
    step(3.0f);
    EXPECT_FALSE(kitchen->arrangeBusy);
    EXPECT_EQ(pepperoni->gridColumn, sausageColumn);
    EXPECT_EQ(pepperoni->gridRow, sausageRow);
    EXPECT_EQ(sausage->gridColumn, pepperoniColumn);
    EXPECT_EQ(sausage->gridRow, pepperoniRow);
    EXPECT_EQ(kitchen->tableGrid[sausageColumn][sausageRow], pepperoni);
    EXPECT_TRUE(pepperoni->getPosition().equals(sausageHome));
    EXPECT_FLOAT_EQ(pepperoni->getScale(), kitchen->kitchenScale);
    // Pepperoni now comes before sausage in the stored order.
    const std::string pepperoniKey = manager->getToppingById(3).keyName;
    const std::string sausageKey = manager->getToppingById(4).keyName;
    EXPECT_EQ(profile->getToppingOrder(pepperoniKey) > profile->getToppingOrder(sausageKey),
              sausageColumn * 10 + sausageRow > pepperoniColumn * 10 + pepperoniRow);
}

TEST_F(ContainerArrangementTest, ASauceDroppedOnAToppingGoesBackHome) {
    ToppingContainer* sauce = container(kitchen, 0);
    ToppingContainer* pepperoni = container(kitchen, 3);
    ASSERT_NE(sauce, nullptr);
    ASSERT_NE(pepperoni, nullptr);
    const engine::Vec2 home = sauce->getPosition();
    const int column = sauce->gridColumn, row = sauce->gridRow;
    holdThenDrag(sauce, engine::InputSimulator::nodeCentre(pepperoni));
    step(3.0f);
    EXPECT_EQ(sauce->gridColumn, column);
    EXPECT_EQ(sauce->gridRow, row);
    EXPECT_TRUE(sauce->getPosition().equals(home));
    EXPECT_FALSE(kitchen->arrangeBusy);
}

TEST_F(ContainerArrangementTest, AFingerThatWandersBeforeTheHoldSecondEndsStartsNoArrangement) {
    ToppingContainer* pepperoni = container(kitchen, 3);
    ASSERT_NE(pepperoni, nullptr);
    const engine::Vec2 from = engine::InputSimulator::nodeCentre(pepperoni);
    const float wander = kitchen->getContentSize().height / 100 + 1;
    ASSERT_TRUE(kitchen->containerTouchBegan(from));
    kitchen->containerTouchMoved(from + engine::Vec2(wander, 0), engine::Vec2(wander, 0));
    step(1.5f);
    EXPECT_FALSE(kitchen->arrangeMode);
}

}  // namespace oven_toppings_test
