// Where a carried pizza goes when the mouse lets it go, and what a press on a pizza does. Each case lays out the
// kitchen (finished pizzas are put straight at their stations; raw ones come from a dough ball by mouse), then
// plays one press, drag and release and looks at where the pizza ended up.
#include <functional>

#include "engine/actions/Actions.h"

#include "kitchen_play/WholeOrderFixture.h"

namespace whole_order_test {

class DropRulesTest : public WholeOrderTest {
protected:
    // A baked cheese pizza resting at a station (3 entry, 5 exit, 6 cutting table), as the oven would leave it.
    Zuzuz* finishedAt(int stage) {
        Zuzuz* pizza = Zuzuz::createFromCodes(true, "[tms, ch]", "");
        pizza->setScale(kitchen->getKitchenScale());
        pizza->setPosition(kitchen->getStationPosition(stage, nullptr));
        kitchen->addChild(pizza, 2);
        kitchen->pizzas.push_back(pizza);
        pizza->setStage(stage);
        pizza->setOrders(kitchen->orders);
        if (stage == 5) kitchen->ovenQueue.push_front(pizza);
        else if (stage == 3) kitchen->ovenQueue.push_back(pizza);
        if (stage == 6) kitchen->cuttingZuzuz = pizza;
        return pizza;
    }
    Vec2 stationOf(Zuzuz* pizza) const { return kitchen->getStationPosition(pizza->stage, pizza->spot); }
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
    };
    const std::vector<Case> cases = {
        {"occupied oven entry",
         [this] {
             finishedAt(3);
             return finishedAt(5);
         },
         [this] { return kitchen->getStationPosition(3, nullptr); }, 5, true},
        {"occupied cutting table",
         [this] {
             finishedAt(6);
             return finishedAt(5);
         },
         [this] { return kitchen->getStationPosition(6, nullptr); }, 5, true},
        {"taken box on the boxing table",
         [this] {
             kitchen->zuzuzBoxes.back()->setTag(1);
             return finishedAt(6);
         },
         [this] { return kitchen->getStationPosition(7, nullptr); }, 6, true},
        {"raw pizza onto the cutting table", [this] { return layDough(); },
         [this] { return kitchen->getStationPosition(6, nullptr); }, 2, true},
        {"raw pizza onto the boxing table", [this] { return layDough(); },
         [this] { return kitchen->getStationPosition(7, nullptr); }, 2, true},
        {"free cutting table", [this] { return finishedAt(5); },
         [this] { return kitchen->getStationPosition(6, nullptr); }, 6, true},
        {"trash can during a guided order",
         [this] {
             kitchen->setOrderActive(true);
             return finishedAt(6);
         },
         [this] {
             engine::Sprite* bin = kitchen->trashCanParts.back();
             return Vec2(bin->getBoundingBox().getMidX(), bin->getBoundingBox().getMidY());
         },
         6, true},
        {"trash can", [this] { return finishedAt(6); },
         [this] {
             engine::Sprite* bin = kitchen->trashCanParts.back();
             return Vec2(bin->getBoundingBox().getMidX(), bin->getBoundingBox().getMidY());
         },
         1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openKitchen();
        Zuzuz* pizza = c.setUp();
        ASSERT_NE(pizza, nullptr);
        engine::RefPtr<Zuzuz> keep(pizza);
        Harness::step(0.5f);
        const Vec2 target = c.target();
        carry(pizza, target);
        EXPECT_EQ(pizza->stage, c.stageAfter);
        if (c.backAtItsStation) {
            Harness::step(0.4f);
            EXPECT_LT(pizza->getPosition().distance(stationOf(pizza)), 1.0f);
        } else {
            Harness::step(1.5f);
            EXPECT_EQ(std::count(kitchen->pizzas.begin(), kitchen->pizzas.end(), pizza), 0);
        }
        EXPECT_EQ(host->getCursorKind(), 0) << "the hand lets go";
    }
}

TEST_F(DropRulesTest, RawPizzasSwapSpotsOrMoveToAFreeOne) {
    profile->activateUpgrade(WriteMode::Active, "BigCounter");
    for (const char* topping : {"SAUSAGE", "MUSHROOM"}) profile->setHasTopping(topping, true, WriteMode::Active);
    openKitchen();
    ASSERT_GE(kitchen->zuzuzSpots.size(), 3u);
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

    ZuzuzSpot* freeSpot = kitchen->findFreeSpot();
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
    ASSERT_EQ(kitchen->selectedToppingId, 3);
    bringIntoView(pizza->getPosition());

    // On the pizza: a tap puts one pepperoni piece where the mouse was let go.
    click(screen(pizza->getPosition() + Vec2(20, 10)));
    EXPECT_EQ(pizza->pieceCount(3), 1);
    EXPECT_EQ(pizza->stage, 2);
    EXPECT_EQ(kitchen->heldNode, nullptr);

    // On the board's handle: the pizza is taken along, topping chosen or not.
    engine::Node* board = pizza->getChildByTag(10);
    const Vec2 handle = kitchen->convertToNodeSpace(
        board->convertToWorldSpace(Vec2(board->getContentSize().width * 0.96f, board->getContentSize().height * 0.5f)));
    input().touchDown(screen(handle));
    Harness::stepFrames(1);
    EXPECT_EQ(kitchen->heldNode, pizza);
    input().touchUp(screen(handle));
    Harness::stepFrames(1);
    EXPECT_EQ(pizza->pieceCount(3), 1);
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
    EXPECT_EQ(kitchen->heldNode, nullptr);

    // Without a topping a press on a gliding pizza does nothing at all.
    kitchen->deselectTopping();
    input().touchDown(screen(pizza->getPosition()));
    Harness::stepFrames(1);
    EXPECT_EQ(kitchen->heldNode, nullptr);
    input().touchUp(screen(pizza->getPosition()));
    Harness::stepFrames(1);
}

TEST_F(DropRulesTest, TheCutterLetGoNearTheBoardsCentreCutsNothing) {
    openKitchen();
    Zuzuz* pizza = finishedAt(6);
    const size_t cutsBefore = pizza->cuts.size();  // a pizza made from a code text comes cut
    Harness::step(0.1f);
    const engine::Rect table = kitchen->cuttingRect;
    const Vec2 centre(table.getMidX(), table.getMidY());
    bringIntoView(centre);
    const Vec2 rest(kitchen->cutter->getBoundingBox().getMidX(), kitchen->cutter->getBoundingBox().getMidY());
    drag(screen(rest), screen(centre + Vec2(table.size.width / 12.0f, 0)), 8);
    EXPECT_EQ(pizza->cuts.size(), cutsBefore);
    EXPECT_FALSE(kitchen->cutterBlade->isVisible());
    EXPECT_TRUE(kitchen->cutter->isVisible()) << "back at rest";

    cut(45.0f);
    EXPECT_EQ(pizza->cuts.size(), cutsBefore + 1);
}

}  // namespace whole_order_test
