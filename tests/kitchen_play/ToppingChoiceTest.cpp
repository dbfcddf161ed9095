// Choosing a topping on the prep table (taps on the containers as the drawer forwards them, number keys, the
// right button and the pointer's cursor), the messages for toppings that cannot be chosen, laying dough on a
// spot by key and giving back what it cost, dragging containers to new places, and taking a topping out of its
// container and putting it back with the topping wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "engine/events/EventKeyboard.h"
#include "engine/testing/InputSimulator.h"
#include "engine/ui/Button.h"
#include "game/money/DayLedger.h"
#include "kitchen/ToppingContainer.h"
#include "kitchen/ToppingSelectionLayer.h"
#include "kitchen/ZuzuzSpot.h"
#include "kitchen_play/OvenToppingsFixture.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"
#include "ui/MouseHoverDispatcher.h"
#include "game/ToppingStock.h"
#include "game/PriceFactor.h"
#include "game/orders/OrderPrices.h"
#include "game/toppings/PlayerToppings.h"

namespace oven_toppings_test {

// Extends the oven and toppings fixture with taps, number keys and a look at the dough's cost in
// the day's accounts. Taps call the kitchen's container touch methods directly, as the drawer
// would, while keys go through the input simulator and need frames to pass before their effect is
// checked.
class ToppingChoiceTest : public OvenToppingsTest {
protected:
    // A tap on a container, forwarded by the drawer as its touches begin and end.
    static bool tapContainer(KitchenLayer* kitchen, int toppingId) {
        // A container that isn't on the table gives false, the same answer as a touch the kitchen
        // did not take, so a test that must tell the two apart asserts that the container exists
        // first.
        ToppingContainer* bin = View::container(kitchen, toppingId);
        if (!bin) return false;
        const engine::Vec2 point = engine::InputSimulator::nodeCentre(bin);
        const bool taken = kitchen->containerTouchBegan(point);
        // The end is sent whatever the beginning answered. The returned value tells whether the
        // touch was taken, not whether the topping was chosen; tests read that from
        // getSelectedTopping().
        kitchen->containerTouchEnded(point);
        return taken;
    }
    // The day's supply line of the dough (0 while it has none).
    int32_t doughSupplyLine() const {
        const std::map<int32_t, int32_t>& costs = DayLedger::getInstance().receipt().supplyCosts;
        // 30 is the dough's id. The same number is what getSelectedTopping() gives when no topping
        // is in hand, and what a container's toppingId holds when it is empty.
        const auto line = costs.find(30);
        return line == costs.end() ? 0 : line->second;
    }
    static ToppingContainer* container(KitchenLayer* kitchen, int toppingId) {
        return View::container(kitchen, toppingId);
    }
    // Key 0 lays `count` doughs, each on the next free spot; returns once they have landed.
    void layDoughsByKey(int count, bool wheat = false) {
        using Key = engine::EventKeyboard::KeyCode;
        // Shift stays down for the whole row of presses, so every dough of one call is of the same
        // kind.
        if (wheat) input().keyDown(Key::KEY_SHIFT);
        for (int i = 0; i < count; ++i) {
            input().pressKey(Key::KEY_0);
            // A frame between presses lets the kitchen handle one key before the next arrives.
            engine::testing::Harness::stepFrames(1);
        }
        // Shift must come up again, or later number keys would be read as their shifted versions:
        // with it, key 1 asks for topping 9 instead of 0.
        if (wheat) input().keyUp(Key::KEY_SHIFT);
        step(1.5f);
    }
};

// Runs each refusal on a kitchen of its own. Whatever the message, the outcome is the same: 30 is
// still selected and the cursor is still of kind 0. The two garlic cases differ in nothing but
// whether the bin shows its contents.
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
        // Day, story progress and stock are all set before build(), so the kitchen is made from
        // this case's profile and not from the one before.
        ToppingStock::getInstance()->setAmount(*PlayerProfile::getInstance(), 18, 0);
        KitchenLayer* kitchen = build();
        ASSERT_NE(kitchen, nullptr);
        ToppingContainer* bin = container(kitchen, c.topping);
        ASSERT_NE(bin, nullptr);
        if (c.contentsHidden) bin->hideContents();
        // Takes away any toast raised earlier, so the one read after the tap can come from nothing
        // but the tap.
        ui_test::takeToast();
        tapContainer(kitchen, c.topping);
        EXPECT_EQ(ui_test::takeToast(), c.toast);
        EXPECT_EQ(kitchen->getSelectedTopping(), 30);
        EXPECT_EQ(delegate.cursorKind, 0);
        // Each case builds its own kitchen, so this one leaves the scene before the next is made.
        kitchen->removeFromParent();
    }
}

// Follows one selection through its whole life: chosen by tap, asked for again by key, exchanged
// for another, kept over a pizza spot, put down on bare table, and put down by the right button.
// At each step up to the bare-table tap the selected id, the lids and the delegate's cursor calls
// have to agree.
TEST_F(ToppingChoiceTest, TappingAContainerChoosesItsToppingAndTheNextTapOrTheRightButtonPutsItDown) {
    PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(3);
    KitchenLayer* kitchen = build();
    ASSERT_NE(kitchen, nullptr);
    ToppingContainer* cheese = container(kitchen, 2);
    ToppingContainer* pepperoni = container(kitchen, 3);
    ASSERT_NE(cheese, nullptr);
    ASSERT_NE(pepperoni, nullptr);
    // Drops the calls recorded so far, so the comparisons below see the calls of one step each.
    delegate.takeCalls();

    EXPECT_TRUE(tapContainer(kitchen, 3));
    EXPECT_EQ(kitchen->getSelectedTopping(), 3);
    EXPECT_TRUE(pepperoni->lidOpen);
    // A cursor entry holds the kind and then the topping: kind 3 carries a topping, here number 3,
    // and "cursor 0 30" is the plain cursor with nothing in hand.
    EXPECT_EQ(delegate.takeCalls(), "cursor 3 3");

    input().pressKey(engine::EventKeyboard::KeyCode::KEY_3);  // the chosen topping again
    EXPECT_EQ(kitchen->getSelectedTopping(), 3);
    EXPECT_TRUE(pepperoni->lidOpen);
    EXPECT_EQ(delegate.takeCalls(), "");

    tapContainer(kitchen, 2);
    EXPECT_EQ(kitchen->getSelectedTopping(), 2);
    EXPECT_FALSE(pepperoni->lidOpen);
    EXPECT_TRUE(cheese->lidOpen);
    // The order matters: the old topping is put down completely, with its lid closed and the
    // cursor reset, before the new one is taken up.
    EXPECT_EQ(delegate.takeCalls(), "cursor 0 30 | cursor 3 2");

    // A tap on a pizza spot keeps the topping; a tap on bare table puts it down.
    ASSERT_FALSE(View::spots(kitchen).empty());
    const engine::Vec2 spot = engine::InputSimulator::nodeCentre(View::spots(kitchen).front());
    // The end of a touch is sent with no beginning, which is enough to decide between keeping the
    // topping and putting it down.
    kitchen->containerTouchEnded(spot);
    EXPECT_EQ(kitchen->getSelectedTopping(), 2);
    kitchen->containerTouchEnded(engine::Vec2(2, 2));
    EXPECT_EQ(kitchen->getSelectedTopping(), 30);
    EXPECT_FALSE(cheese->lidOpen);
    EXPECT_EQ(delegate.takeCalls(), "cursor 0 30");

    // The right click goes through the input simulator and not through the container touch calls,
    // so the mouse dispatcher is installed before it.
    MouseHoverDispatcher::install();
    // Pepperoni is chosen afresh because the tap on bare table has already left 30 selected, and
    // the check after the right click would otherwise prove nothing.
    tapContainer(kitchen, 3);
    input().rightClick(engine::Vec2(400, 300));
    EXPECT_EQ(kitchen->getSelectedTopping(), 30) << "the right button puts the topping down";
}

TEST_F(ToppingChoiceTest, ThePointerShowsTheToppingOnlyOverThePrepTableAndNotWhileGrabbing) {
    PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(3);
    KitchenLayer* kitchen = build();
    ASSERT_NE(kitchen, nullptr);
    tapContainer(kitchen, 3);
    delegate.takeCalls();
    const engine::Rect table = View::part(kitchen, "prepTable")->getBoundingBox();
    // onMouseMove is given world points, while the table's box and the station positions are in
    // the kitchen's own space, hence the conversion.
    const engine::Vec2 overTable = kitchen->convertToWorldSpace(engine::Vec2(table.getMidX(), table.getMidY()));
    const engine::Vec2 overOven = kitchen->convertToWorldSpace(kitchen->getStationPosition(4, nullptr));
    kitchen->onMouseMove(overOven.x, overOven.y);
    kitchen->onMouseMove(overTable.x, overTable.y);
    // Leaving the table changes the cursor but not the selection, which is why topping 3 comes
    // back on return without another tap.
    EXPECT_EQ(delegate.takeCalls(), "cursor 0 30 | cursor 3 3");
    // Kind 2 is the grabbing hand. It is set while the pointer is over the table, so the next move
    // crosses the same border that reset the cursor a moment ago; the call made here is then
    // cleared from the record.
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
    EXPECT_EQ(kitchen->getSelectedTopping(), 2);
    // Key 1 stands for topping 0, because key 0 is taken by the dough; keys 2 and 3 match their
    // topping ids.
    input().pressKey(Key::KEY_1);
    EXPECT_EQ(kitchen->getSelectedTopping(), 0);
    input().pressKey(Key::KEY_3);
    // If pepperoni is not available the key leaves the selection alone, so topping 0 from the key
    // before is still expected.
    EXPECT_EQ(kitchen->getSelectedTopping(),
              PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(3) ? 3 : 0);
    // Shift+1 asks for topping 9, which a day-2 shop does not have.
    ASSERT_FALSE(PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(9));
    input().keyDown(Key::KEY_SHIFT);
    input().pressKey(Key::KEY_1);
    input().keyUp(Key::KEY_SHIFT);
    EXPECT_NE(kitchen->getSelectedTopping(), 9);
}

// ---- dough and its refund ----------------------------------------------------------------------------------

TEST_F(ToppingChoiceTest, RefundedDoughGivesBackWhatTheCounterChargedAndOnlyThere) {
    // A price factor that makes the counter's charge differ from the bare dough cost.
    PriceFactor::getInstance()->set(1.5f);
    const int charge = CounterLikeDelegate::doughCharge();
    // The charge has to differ from the bare cost, or a refund worked out from the wrong one of
    // the two would still pass.
    ASSERT_NE(
        charge,
        OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value()).toppingCost(30));
    struct Case {
        int mode;
        int32_t fundsChange;
    };
    for (const Case& c : {Case{0, -2 * charge}, Case{4, 0}}) {
        SCOPED_TRACE(c.mode);
        delegate.mode = c.mode;
        // Fresh accounts and fixed funds give every mode the same starting point, so the checks
        // can use plain differences from 10000.
        DayLedger::getInstance().startDay();
        profile->setFunds(10000);
        // Four toppings in the rows give two pizza spots.
        KitchenLayer* kitchen = build({0, 2, 3, 4, 5, 6}, KitchenOptions().with(KitchenOptions::OnlyGivenToppings));
        ASSERT_NE(kitchen, nullptr);
        ASSERT_EQ(View::spots(kitchen).size(), 2u);
        layDoughsByKey(2);
        // Both spots are filled, so the funds below reflect exactly two charges, or none in mode
        // 4.
        EXPECT_EQ(View::freeSpot(kitchen), nullptr);
        EXPECT_EQ(View::pizzas(kitchen).size(), 2u);
        EXPECT_EQ(profile->getFunds(), 10000 + c.fundsChange);
        // The supply line counts costs as positive amounts, so it is the change in funds with its
        // sign turned.
        EXPECT_EQ(doughSupplyLine(), -c.fundsChange);

        kitchen->refundDoughOnSpots();
        EXPECT_EQ(profile->getFunds(), 10000);
        EXPECT_EQ(doughSupplyLine(), 0);
        EXPECT_TRUE(View::pizzas(kitchen).empty());
        // The refund must also release the spots; one left occupied would refuse the next dough.
        for (ZuzuzSpot* spot : View::spots(kitchen)) EXPECT_FALSE(spot->occupied);
        kitchen->removeFromParent();
    }
}

// With the accounts restarted there is no dough cost to subtract from. The player still gets the
// full charge back, but the supply line stops at 0 instead of going to minus the charge.
TEST_F(ToppingChoiceTest, ARefundNeverTakesTheDaysDoughCostBelowNothing) {
    delegate.mode = 0;
    profile->setFunds(10000);
    KitchenLayer* kitchen = build();
    ASSERT_NE(kitchen, nullptr);
    layDoughsByKey(1);
    const int charge = CounterLikeDelegate::doughCharge();
    ASSERT_EQ(profile->getFunds(), 10000 - charge);
    // The day's accounts began anew after the dough was laid.
    DayLedger::getInstance().startDay();
    kitchen->refundDoughOnSpots();
    EXPECT_EQ(profile->getFunds(), 10000);
    EXPECT_EQ(doughSupplyLine(), 0);
    // With a charge of 0 the checks above would hold without any refund, so this keeps them
    // meaningful.
    EXPECT_GT(charge, 0);
}

TEST_F(ToppingChoiceTest, NewDoughLandsOnItsSpotWithTheBoardSlidingInUnderIt) {
    KitchenLayer* kitchen = build();
    ASSERT_NE(kitchen, nullptr);
    delegate.takeCalls();
    // The spot is noted before the key is pressed, because once the dough is laid it no longer
    // counts as free.
    ZuzuzSpot* spot = View::freeSpot(kitchen);
    ASSERT_NE(spot, nullptr);
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_0);
    ASSERT_TRUE(View::stepUntil([&] { return !View::pizzas(kitchen).empty(); }, 2.0f)) << "the dough lands";
    Zuzuz* pizza = View::pizzas(kitchen).front();
    // Spot and pizza point at each other, and both links have to be set for the pair to be
    // consistent.
    EXPECT_EQ(spot->zuzuz, pizza);
    EXPECT_EQ(pizza->spot, spot);
    EXPECT_LT(pizza->getPosition().distance(kitchen->getStationPosition(2, spot)), 0.01f);
    // Using the dough is reported before the funds change, and each is reported once.
    EXPECT_EQ(delegate.takeCalls(), "used 30 | funds -" + std::to_string(CounterLikeDelegate::doughCharge()));
    engine::Node* board = pizza->getChildByTag(10);
    ASSERT_NE(board, nullptr);
    // Checked as soon as the pizza is listed, while the slide has hardly begun. The board is a
    // child of the pizza, so its position is relative to it and zero means exactly beneath.
    EXPECT_LT(board->getPositionY(), 0.0f) << "it starts below the window";
    step(1.0f);
    EXPECT_TRUE(board->getPosition().equals(engine::Vec2::ZERO));
    EXPECT_EQ(pizza->stage, 2) << "the dough has landed";
}

// Takes dough in batches and looks at which of the eight balls are back. Without wheat the eight
// refill together, so two taken leave balls 0 and 1 away. With wheat, balls 0 to 3 and 4 to 7
// refill as separate halves: four plain ones bring their half back, but one of each leaves 0 and 4
// away.
TEST_F(ToppingChoiceTest, TheDoughContainerRefillsOnceARowOrAllOfItIsUsed) {
    struct Case {
        const char* name;
        bool wheat;             // wheat dough is offered: the right-hand balls are wheat ones
        int plainTaken;         // balls taken by key 0, from the first on
        int wheatTaken;         // balls taken by Shift and key 0, from the first wheat ball on
        std::vector<int> gone;  // balls still away once the refill is over
    };
    const std::vector<Case> cases = {
        {"plain dough, all taken", false, 8, 0, {}},
        {"plain dough, some left", false, 2, 0, {0, 1}},
        {"wheat offered, plain half taken", true, 4, 0, {}},
        {"wheat offered, wheat half taken", true, 0, 4, {}},
        {"wheat offered, neither half used up", true, 1, 1, {0, 4}},
    };
    // Three toppings in the rows and the big counter give three spots, so a few doughs go down at a time; the
    // refund clears them for the next ones.
    for (int id : {3, 4, 5}) PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(id);
    ownUpgrade("BigCounter");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Adding topping 32 to the build is what offers wheat dough in these cases.
        KitchenLayer* kitchen = build(c.wheat ? std::set<int>{32} : std::set<int>{});
        ASSERT_NE(kitchen, nullptr);
        const std::vector<engine::Sprite*> balls = View::doughBalls(kitchen);
        ASSERT_EQ(balls.size(), 8u);
        const size_t spots = View::spots(kitchen).size();
        ASSERT_EQ(spots, 3u);
        for (auto [left, wheat] : {std::pair{c.plainTaken, false}, std::pair{c.wheatTaken, true}}) {
            while (left > 0) {
                // Never lays more than there are spots: eight doughs go down as 3, 3 and 2, and
                // four as 3 and 1.
                const int now = std::min(left, int(spots));
                layDoughsByKey(now, wheat);
                // The refund clears the spots but does not put balls back in the container, which
                // is why the case with two taken still expects them to be away.
                kitchen->refundDoughOnSpots();
                left -= now;
            }
        }
        step(0.6f);
        for (int i = 0; i < 8; ++i) {
            const bool gone = std::find(c.gone.begin(), c.gone.end(), i) != c.gone.end();
            EXPECT_EQ(balls[i]->isVisible(), !gone) << i;
            if (!gone) {
                // Being visible is not enough: full opacity and the kitchen's scale show that the
                // refill has run to its end.
                EXPECT_EQ(balls[i]->getOpacity(), 255) << i;
                EXPECT_FLOAT_EQ(balls[i]->getScale(), kitchen->getKitchenScale()) << i;
            }
        }
        kitchen->removeFromParent();
    }
}

TEST_F(ToppingChoiceTest, RemovingAToppingEmptiesItsBinAndHidesTheOtherRemoveButtonsWhenFewAreLeft) {
    // The smaller set comes first because unlocked toppings stay in the profile; the other way
    // round, the second round would still own all five.
    for (const bool many : {false, true}) {
        SCOPED_TRACE(many ? "more than three extra toppings" : "three or fewer");
        const std::vector<int> extras = many ? std::vector<int>{3, 4, 5, 6, 7} : std::vector<int>{3, 4};
        for (int id : extras) PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(id);
        KitchenLayer* kitchen = build();
        ASSERT_NE(kitchen, nullptr);
        // Edit mode is switched on directly, so this test does not depend on the hold gesture.
        for (ToppingContainer* bin : View::containers(kitchen)) bin->setEditMode(true, true);
        ToppingContainer* pepperoni = container(kitchen, 3);
        ASSERT_NE(pepperoni, nullptr);
        ASSERT_NE(pepperoni->removeButton, nullptr);
        ASSERT_TRUE(pepperoni->removeButton->isVisible());
        pepperoni->removeButton->performClick();

        EXPECT_EQ(pepperoni->toppingId, 30);
        EXPECT_EQ(View::container(kitchen, 3), nullptr);
        EXPECT_FALSE(profile->isToppingActive(manager->getToppingById(3).keyName));
        ToppingContainer* sausage = container(kitchen, 4);
        ASSERT_NE(sausage, nullptr);
        // The buttons react to the number left after the removal: from five extras four remain and
        // the sausage keeps its button, from two one remains and the button goes.
        EXPECT_EQ(sausage->removeButton->isVisible(), many);
        kitchen->removeFromParent();
        // Removal is written to the profile, which outlives the kitchen, so the toppings are made
        // active again for the next round.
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
        kitchen->setArrangeAllowed(true);
    }
    // Holds a container for the hold second, lifts the finger, then drags it from its centre to the point.
    void holdThenDrag(ToppingContainer* bin, const engine::Vec2& to) {
        // The start point is worked out once and serves both touches, so the container must still
        // be under it after the hold. The helper returns void because the fatal ASSERT macros
        // require that.
        const engine::Vec2 from = engine::InputSimulator::nodeCentre(bin);
        ASSERT_TRUE(kitchen->containerTouchBegan(from));
        // Just over the one second that a hold takes.
        step(1.1f);
        kitchen->containerTouchEnded(from);
        ASSERT_TRUE(bin->editMode) << "the held container lifted them all into the arrangement";
        step(0.3f);
        ASSERT_TRUE(kitchen->containerTouchBegan(from));
        // The drag is a single move whose delta is the whole way from start to target.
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
    // Cells and position are noted before the drag, since the swap overwrites them.
    const int pepperoniColumn = pepperoni->gridColumn, pepperoniRow = pepperoni->gridRow;
    const int sausageColumn = sausage->gridColumn, sausageRow = sausage->gridRow;
    const engine::Vec2 sausageHome = sausage->getPosition();
    holdThenDrag(pepperoni, engine::InputSimulator::nodeCentre(sausage));
    EXPECT_FALSE(kitchen->containerTouchBegan(engine::InputSimulator::nodeCentre(sausage)))
        << "no new drag while the two glide";
    step(3.0f);
    EXPECT_EQ(pepperoni->gridColumn, sausageColumn);
    EXPECT_EQ(pepperoni->gridRow, sausageRow);
    EXPECT_EQ(sausage->gridColumn, pepperoniColumn);
    EXPECT_EQ(sausage->gridRow, pepperoniRow);
    // The grid and the containers' own column and row record the same fact twice, so both are
    // checked after the swap.
    EXPECT_EQ(kitchen->getTableGrid().at(sausageColumn, sausageRow), pepperoni);
    EXPECT_EQ(kitchen->getTableGrid().at(pepperoniColumn, pepperoniRow), sausage);
    EXPECT_TRUE(pepperoni->getPosition().equals(sausageHome));
    EXPECT_FLOAT_EQ(pepperoni->getScale(), kitchen->getKitchenScale());
    // Pepperoni now comes before sausage in the stored order.
    const std::string pepperoniKey = manager->getToppingById(3).keyName;
    const std::string sausageKey = manager->getToppingById(4).keyName;
    // Order runs by column and then by row, as column times 10 plus row. If pepperoni went from
    // column 1, row 0 (10) to column 1, row 2 (12), its stored order must now be the greater one,
    // as 12 is greater than 10; a move the other way must make it the smaller.
    EXPECT_EQ(profile->getToppingOrder(pepperoniKey) > profile->getToppingOrder(sausageKey),
              sausageColumn * 10 + sausageRow > pepperoniColumn * 10 + pepperoniRow);
}

// A sauce and a topping do not trade places. The sauce must end in its old cell and at its exact
// old position, and the kitchen must accept touches again once the glide home is over.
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
    // Settled: the next drag is taken.
    const engine::Vec2 at = engine::InputSimulator::nodeCentre(sauce);
    EXPECT_TRUE(kitchen->containerTouchBegan(at));
    kitchen->containerTouchEnded(at);
}

TEST_F(ContainerArrangementTest, AFingerThatWandersBeforeTheHoldSecondEndsStartsNoArrangement) {
    ToppingContainer* pepperoni = container(kitchen, 3);
    ASSERT_NE(pepperoni, nullptr);
    const engine::Vec2 from = engine::InputSimulator::nodeCentre(pepperoni);
    // One unit more than a hundredth of the layer's height: 7 for a height of 600.
    const float wander = kitchen->getContentSize().height / 100 + 1;
    ASSERT_TRUE(kitchen->containerTouchBegan(from));
    kitchen->containerTouchMoved(from + engine::Vec2(wander, 0), engine::Vec2(wander, 0));
    // The finger is still down and well past the hold second, so it is the earlier movement that
    // keeps the arrangement from starting.
    step(1.5f);
    EXPECT_FALSE(pepperoni->editMode);
}

// ---- the topping wheel -----------------------------------------------------------------------------------------

TEST(ToppingWheel, SpokesSpreadAroundTheFreeQuarterOfTheirRow) {
    // Angles are in degrees, with 0 pointing up and 180 down. Row 0 keeps the top free, row 2 the
    // bottom, and row 1 uses the whole circle.
    struct Case {
        int count;
        float row;
        std::vector<float> angles;
    };
    // Four spokes on row 0 share 270 degrees in three steps of 90, from 45 to 315, so nothing lies
    // within 45 degrees of straight up. Row 2 has the same steps from -135 to 135. Three spokes on
    // row 1 divide 360 by three, giving steps of 120.
    const Case cases[] = {
        {1, 0.0f, {180.0f}},                          // a single spoke points down
        {1, 2.0f, {0.0f}},                            // ... or up
        {4, 0.0f, {45.0f, 135.0f, 225.0f, 315.0f}},   // the upper quarter stays free
        {4, 2.0f, {-135.0f, -45.0f, 45.0f, 135.0f}},  // the lower quarter stays free
        {3, 1.0f, {0.0f, 120.0f, 240.0f}},            // the full circle
        {0, 0.0f, {}},
    };
    // The lists are compared exactly, so order and sign count: 225 would not be accepted in place
    // of -135.
    for (const Case& c : cases)
        EXPECT_EQ(ToppingSelectionLayer::spokeAngles(c.count, c.row), c.angles) << c.count << " on row " << c.row;
}

class ToppingWheelTest : public ToppingChoiceTest {
protected:
    void SetUp() override {
        ToppingChoiceTest::SetUp();
        // More than three toppings besides sauce and cheese: a container's topping may be taken out.
        for (int id : {3, 4, 5, 6, 7}) PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(id);
        // Built after the unlocking, so that the new toppings have their containers on the table.
        kitchen = build();
        ASSERT_NE(kitchen, nullptr);
        kitchen->setArrangeAllowed(true);
    }
    // Holds a container for the hold second: every container shows its edit buttons.
    void enterArrangement(ToppingContainer* bin) {
        const engine::Vec2 at = engine::InputSimulator::nodeCentre(bin);
        ASSERT_TRUE(kitchen->containerTouchBegan(at));
        step(1.1f);
        kitchen->containerTouchEnded(at);
        ASSERT_TRUE(bin->editMode);
        step(0.3f);
    }
    // Looked up by name at every call and never kept, so a null result means that no wheel is open
    // at that moment.
    static engine::Node* wheel() { return engine::testing::Harness::findByName("toppingWheel"); }
    KitchenLayer* kitchen = nullptr;
};

// Makes the full round trip by real taps: remove, open the wheel, choose the spoke. The profile's
// active flag, the container's toppingId and its two buttons must change together in both
// directions.
TEST_F(ToppingWheelTest, ATakenOutToppingGoesBackIntoItsEmptyContainerOnTheWheel) {
    ToppingContainer* bin = container(kitchen, 4);
    ASSERT_NE(bin, nullptr);
    enterArrangement(bin);
    // Every owned topping is in a container at this point, so the wheel would have nothing to
    // offer.
    EXPECT_FALSE(ToppingSelectionLayer::hasInactiveToppings());
    // The add button may not exist yet on a full container, so a null pointer counts as not shown.
    EXPECT_FALSE(bin->addButton && bin->addButton->isVisible()) << "a full container offers no wheel";

    ASSERT_TRUE(bin->removeButton && bin->removeButton->isVisible());
    ASSERT_TRUE(input().tapNode(bin->removeButton));
    step(0.1f);
    ASSERT_EQ(bin->toppingId, 30);
    const std::string sausage = manager->getToppingById(4).keyName;
    EXPECT_FALSE(profile->isToppingActive(sausage));
    EXPECT_EQ(ToppingSelectionLayer::candidates(), std::vector<int>{4});

    ASSERT_TRUE(bin->addButton && bin->addButton->isVisible());
    ASSERT_TRUE(input().tapNode(bin->addButton));
    step(1.0f);  // the view pans to the bin, then the spokes turn out
    ASSERT_NE(wheel(), nullptr);
    // The search is limited to the wheel, and the cast also gives null when the named node is not
    // a button; the assertion below covers both.
    auto* spoke = dynamic_cast<engine::ui::Button*>(engine::testing::Harness::findByName(wheel(), "sg"));
    ASSERT_NE(spoke, nullptr);
    // Matches the single-spoke cases of spokeAngles: 180 for a container in row 0, 0 for one in a
    // lower row.
    EXPECT_FLOAT_EQ(spoke->getRotation(), bin->gridRow == 0 ? 180.0f : 0.0f) << "one spoke, away from the table";
    ASSERT_TRUE(input().tapNode(spoke));
    step(0.5f);
    EXPECT_EQ(wheel(), nullptr) << "the wheel closes";
    EXPECT_EQ(bin->toppingId, 4);
    EXPECT_TRUE(profile->isToppingActive(sausage));
    // The topping returns to the very container it was taken from, not to a new one.
    EXPECT_EQ(View::container(kitchen, 4), bin);
    EXPECT_FALSE(bin->addButton->isVisible());
    EXPECT_TRUE(bin->removeButton->isVisible()) << "taken out again the same way";
}

// Closing by the cross must change nothing but the wheel: the container still holds 30 and topping
// 5 stays inactive in the profile, as the removal left them.
TEST_F(ToppingWheelTest, TheCrossClosesTheWheelWithTheContainerLeftEmpty) {
    ToppingContainer* bin = container(kitchen, 5);
    ASSERT_NE(bin, nullptr);
    enterArrangement(bin);
    ASSERT_TRUE(input().tapNode(bin->removeButton));
    step(0.1f);
    ASSERT_TRUE(input().tapNode(bin->addButton));
    step(1.0f);
    ASSERT_NE(wheel(), nullptr);
    engine::Node* cross = engine::testing::Harness::findByName(wheel(), "closeWheel");
    ASSERT_NE(cross, nullptr);
    ASSERT_TRUE(input().tapNode(cross));
    step(0.5f);
    EXPECT_EQ(wheel(), nullptr);
    EXPECT_EQ(bin->toppingId, 30);
    EXPECT_FALSE(profile->isToppingActive(manager->getToppingById(5).keyName));
}

}  // namespace oven_toppings_test
