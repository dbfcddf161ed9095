// Where a carried pizza goes when the mouse lets it go, and what a press on a pizza does. Each case lays out the
// kitchen by mouse (raw pizzas come from a dough ball, baked ones through the fast oven of the host), then plays
// one press, drag and release and looks at where the pizza ended up.
#include <functional>

#include "engine/actions/Actions.h"
#include "game/orders/OrderSpecParser.h"

#include "kitchen_play/WholeOrderFixture.h"

namespace whole_order_test {

class DropRulesTest : public WholeOrderTest {
protected:
    // The host's kitchen with the fast oven: the rules do not care how long a pizza bakes.
    void openFastKitchen() { openKitchen(KitchenOptions().with(KitchenOptions::FastOven)); }
    Vec2 stationOf(Zuzuz* pizza) const { return kitchen->getStationPosition(pizza->stage, pizza->spot); }
    Vec2 trashCan() const {
        const engine::Rect bin = View::part(kitchen, "trashCanRight")->getBoundingBox();
        return Vec2(bin.getMidX(), bin.getMidY());
    }
};

TEST_F(DropRulesTest, APizzaGoesWhereItIsLetGoOnlyWhenThePlaceIsFree) {
    struct Case {
        const char* name;
        // Lays the kitchen out; returns the pizza the mouse carries.
        std::function<Zuzuz*()> setUp;
        // Where it is let go (layer space).
        std::function<Vec2()> target;
        int stageAfter;
        bool backAtItsStation;
        const char* told = "";  // the notice that says why, if any
    };
    const std::vector<Case> cases = {
        {"occupied oven entry",
         [this] {
             Zuzuz* waiting = bakedAtExit();
             Zuzuz* next = layDough();
             if (!waiting || !next) return static_cast<Zuzuz*>(nullptr);
             carry(next, kitchen->getStationPosition(3, nullptr));
             return waiting;
         },
         [this] { return kitchen->getStationPosition(3, nullptr); }, 5, true},
        {"occupied cutting table",
         [this] {
             if (!bakedOnCuttingTable()) return static_cast<Zuzuz*>(nullptr);
             return bakedAtExit();
         },
         [this] { return kitchen->getStationPosition(6, nullptr); }, 5, true},
        {"taken box on the boxing table",
         [this] {
             // A two-pizza order: while the first is being boxed its box is taken.
             kitchen->setCurrentOrder(parseOrderSpec("[sa, ch] [sa, ch]"), false, true, true);
             Zuzuz* first = bakedOnCuttingTable();
             Zuzuz* second = bakedAtExit();
             if (!first || !second) return static_cast<Zuzuz*>(nullptr);
             carry(first, kitchen->getStationPosition(7, nullptr));
             return second;
         },
         [this] { return kitchen->getStationPosition(7, nullptr); }, 5, true},
        {"raw pizza onto the cutting table", [this] { return layDough(); },
         [this] { return kitchen->getStationPosition(6, nullptr); }, 2, true, "Bake the pizza first!"},
        {"raw pizza onto the boxing table", [this] { return layDough(); },
         [this] { return kitchen->getStationPosition(7, nullptr); }, 2, true, "Bake the pizza first!"},
        {"free cutting table", [this] { return bakedAtExit(); },
         [this] { return kitchen->getStationPosition(6, nullptr); }, 6, true},
        {"trash can during a guided order",
         [this] {
             Zuzuz* pizza = bakedOnCuttingTable();
             // With cheese in hand the guide points at the cutter and dims nothing.
             chooseTopping(2);
             kitchen->setOrderActive(true);
             return pizza;
         },
         [this] { return trashCan(); }, 6, true},
        {"trash can", [this] { return bakedOnCuttingTable(); }, [this] { return trashCan(); }, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openFastKitchen();
        Zuzuz* pizza = c.setUp();
        ASSERT_NE(pizza, nullptr);
        engine::RefPtr<Zuzuz> keep(pizza);
        const Vec2 target = c.target();
        takeToast();
        carry(pizza, target);
        EXPECT_EQ(pizza->stage, c.stageAfter);
        EXPECT_EQ(takeToast(), c.told);
        if (c.backAtItsStation) {
            Harness::step(0.4f);
            EXPECT_LT(pizza->getPosition().distance(stationOf(pizza)), 1.0f);
        } else {
            Harness::step(1.5f);
            EXPECT_FALSE(View::holds(kitchen, pizza));
        }
        EXPECT_EQ(host->getCursorKind(), 0) << "the hand lets go";
    }
}

TEST_F(DropRulesTest, RawPizzasSwapSpotsOrMoveToAFreeOne) {
    profile->activateUpgrade(WriteMode::Active, "BigCounter");
    for (const char* topping : {"SAUSAGE", "MUSHROOM"}) profile->setHasTopping(topping, true, WriteMode::Active);
    openKitchen();
    ASSERT_GE(View::spots(kitchen).size(), 3u);
    Zuzuz* first = layDough();
    Zuzuz* second = layDough();
    ASSERT_TRUE(first && second);
    ZuzuzSpot* firstSpot = first->spot;
    ZuzuzSpot* secondSpot = second->spot;
    ASSERT_NE(firstSpot, secondSpot);

    carry(first, kitchen->getStationPosition(2, secondSpot));
    Harness::step(0.4f);
    EXPECT_EQ(first->spot, secondSpot);
    EXPECT_EQ(second->spot, firstSpot);
    EXPECT_LT(second->getPosition().distance(kitchen->getStationPosition(2, firstSpot)), 1.0f);

    ZuzuzSpot* freeSpot = View::freeSpot(kitchen);
    ASSERT_NE(freeSpot, nullptr);
    carry(first, kitchen->getStationPosition(2, freeSpot));
    EXPECT_EQ(first->spot, freeSpot);
    EXPECT_FALSE(secondSpot->occupied) << "the old spot is free again";
}

TEST_F(DropRulesTest, APressOnTheBoardTakesThePizzaButAPressOnThePizzaTopsIt) {
    openKitchen();
    Zuzuz* pizza = layDough();
    ASSERT_NE(pizza, nullptr);
    chooseTopping(3);
    ASSERT_EQ(kitchen->getSelectedTopping(), 3);
    bringIntoView(pizza->getPosition());
    const Vec2 home = pizza->getPosition();

    // On the pizza: a tap puts one pepperoni piece where the mouse was let go, and the pizza stays.
    click(screen(pizza->getPosition() + Vec2(20, 10)));
    EXPECT_EQ(pizza->pieceCount(3), 1);
    EXPECT_EQ(pizza->stage, 2);
    EXPECT_TRUE(pizza->getPosition().equals(home));

    // On the board's handle: the pizza is taken along, topping chosen or not.
    const Vec2 handle = View::boardHandle(kitchen, pizza);
    input().touchDown(screen(handle));
    Harness::stepFrames(1);
    input().touchMove(screen(handle + Vec2(0, 40)));
    Harness::stepFrames(1);
    EXPECT_GT(pizza->getPositionY(), home.y + 20.0f) << "it follows the mouse";
    input().touchUp(screen(handle + Vec2(0, 40)));
    Harness::step(0.4f);
    EXPECT_EQ(pizza->pieceCount(3), 1);
    EXPECT_LT(pizza->getPosition().distance(home), 1.0f) << "let go over its spot, it glides back";
}

TEST_F(DropRulesTest, AGlidingPizzaIsToppedButNotPickedUp) {
    openKitchen();
    Zuzuz* pizza = layDough();
    ASSERT_NE(pizza, nullptr);
    chooseTopping(3);
    bringIntoView(pizza->getPosition());
    pizza->runAction(engine::MoveBy::create(2.0f, Vec2(1, 0)));  // still gliding into place
    click(screen(pizza->getPosition()));
    EXPECT_EQ(pizza->pieceCount(3), 1);

    // Without a topping a press on a gliding pizza does nothing at all: the mouse drags nothing along.
    chooseTopping(3);
    ASSERT_EQ(kitchen->getSelectedTopping(), 30);
    const Vec2 before = pizza->getPosition();
    input().touchDown(screen(pizza->getPosition()));
    Harness::stepFrames(1);
    input().touchMove(screen(pizza->getPosition() + Vec2(0, 40)));
    Harness::stepFrames(1);
    EXPECT_LT(pizza->getPosition().distance(before), 1.0f);
    input().touchUp(screen(pizza->getPosition() + Vec2(0, 40)));
    Harness::stepFrames(1);
    EXPECT_EQ(pizza->pieceCount(3), 1);
}

TEST_F(DropRulesTest, TheCutterLetGoNearTheBoardsCentreCutsNothing) {
    openFastKitchen();
    Zuzuz* pizza = bakedOnCuttingTable();
    ASSERT_NE(pizza, nullptr);
    const size_t cutsBefore = pizza->cuts.size();
    const Vec2 centre = cuttingBoard();
    bringIntoView(centre);
    // The board is the left 0.536 of the table; a twelfth of it from the middle is well inside the dead zone.
    const float board = 0.536f * View::part(kitchen, "cuttingTable")->getBoundingBox().size.width;
    drag(screen(restingCutter()), screen(centre + Vec2(board / 12.0f, 0)), 8);
    EXPECT_EQ(pizza->cuts.size(), cutsBefore);
    EXPECT_FALSE(View::part(kitchen, "cutterBlade")->isVisible());
    EXPECT_TRUE(View::part(kitchen, "cutter")->isVisible()) << "back at rest";

    cut(45.0f);
    EXPECT_EQ(pizza->cuts.size(), cutsBefore + 1);
}

}  // namespace whole_order_test
