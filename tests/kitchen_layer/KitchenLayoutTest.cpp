// The kitchen's layout: how many pizza spots and grid columns the topping containers ask for, where sauces
// and cheese stand, how many dough balls the dough container holds, and the special venues' kitchens.
#include <algorithm>

#include "KitchenLayoutFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "kitchen/ToppingContainer.h"
#include "kitchen/ZuzuzSpot.h"

namespace kitchen_layout_test {
namespace {

// Builds kitchens from chosen toppings, options and upgrades and checks what ends up where. Day,
// upgrades and options are settled before build(), which creates the layer, puts it in the window
// and opens it. The tests then find containers, spots and named parts through View and compare
// their grid cells, scales and positions. The last test sends an event instead and reads the
// result from the delegate.
struct TableCase {
    int rowContainers;  // containers in the topping rows (cheese among them)
    bool bigCounter;
    size_t spots;
    size_t columns;
};

class KitchenTableSize : public KitchenLayoutTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(KitchenTableSize, ContainersSetSpotsAndColumns) {
    const TableCase& c = GetParam();
    if (c.bigCounter) ownUpgrade("BigCounter");
    // Without a sauce set given, saucesAndRow() adds sauce 0: for three row containers the ids are
    // 0, 2, 3 and 4.
    KitchenLayer* kitchen =
        build(saucesAndRow(c.rowContainers), KitchenOptions().with(KitchenOptions::OnlyGivenToppings));
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(View::spots(kitchen).size(), c.spots);
    EXPECT_EQ(size_t(kitchen->getTableGrid().getColumnCount()), c.columns);
    // The sauce and every topping-row container stand in the grid.
    const std::vector<ToppingContainer*> containers = View::containers(kitchen);
    EXPECT_EQ(containers.size(), size_t(c.rowContainers) + 1);
    for (ToppingContainer* container : containers)
        EXPECT_TRUE(kitchen->getTableGrid().holds(container)) << "topping " << container->toppingId;
}

// The columns fit this count: one for the sauce, two per spot with one free cell in each, and a
// further column of three cells when those run out. Six containers with two spots find 4 free
// cells in 5 columns, so a sixth column comes in; with three spots, 7 columns offer 6 cells and
// are enough.
INSTANTIATE_TEST_SUITE_P(Kitchen, KitchenTableSize,
                         ::testing::Values(TableCase{1, false, 1, 3}, TableCase{2, false, 1, 3},
                                           TableCase{3, false, 1, 4}, TableCase{4, false, 2, 5},
                                           TableCase{5, false, 2, 6}, TableCase{6, false, 2, 6},
                                           TableCase{1, true, 1, 3}, TableCase{2, true, 1, 3}, TableCase{3, true, 3, 7},
                                           TableCase{6, true, 3, 7}));

TEST_F(KitchenLayoutTest, OneSauceGivesATallDoughContainerOfEightTwoGiveAShortOneOfFour) {
    KitchenLayer* one = build(saucesAndRow(2, {0}), KitchenOptions().with(KitchenOptions::OnlyGivenToppings));
    ASSERT_NE(one, nullptr);
    engine::Node* oneTub = View::part(one, "doughContainer");
    // The sauce column has three cells: one sauce leaves rows 1 and 2 to the dough container, two
    // sauces leave it row 2 and half the balls.
    EXPECT_EQ(View::doughBalls(one).size(), 8u);
    EXPECT_EQ(one->getTableGrid().at(0, 1), oneTub);
    EXPECT_EQ(one->getTableGrid().at(0, 2), oneTub);
    one->removeFromParent();

    KitchenLayer* two = build(saucesAndRow(2, {0, 1}), KitchenOptions().with(KitchenOptions::OnlyGivenToppings));
    ASSERT_NE(two, nullptr);
    const std::vector<engine::Sprite*> balls = View::doughBalls(two);
    ASSERT_EQ(balls.size(), 4u);
    EXPECT_EQ(two->getTableGrid().at(0, 0), View::container(two, 0));
    EXPECT_EQ(two->getTableGrid().at(0, 1), View::container(two, 1));
    EXPECT_EQ(two->getTableGrid().at(0, 2), View::part(two, "doughContainer"));
    // The balls lie in two rows, mirrored on the right-hand side.
    EXPECT_FLOAT_EQ(balls[0]->getPositionY(), balls[1]->getPositionY());
    EXPECT_LT(balls[2]->getPositionY(), balls[0]->getPositionY());
    EXPECT_LT(balls[0]->getPositionX(), balls[1]->getPositionX());
    EXPECT_TRUE(balls[2]->isFlippedX());
}

TEST_F(KitchenLayoutTest, AStackedCounterDrawsSmallerWithCheeseFirstInTheSauceColumn) {
    ownUpgrade("StackedCounter");
    KitchenLayer* kitchen = build(saucesAndRow(3, {0}), KitchenOptions().with(KitchenOptions::OnlyGivenToppings));
    ASSERT_NE(kitchen, nullptr);
    EXPECT_FLOAT_EQ(kitchen->getKitchenScale(), 0.6f);
    EXPECT_EQ(kitchen->getTableGrid().getRowCount(), 5);
    ToppingContainer* cheese = View::container(kitchen, 2);
    ASSERT_NE(cheese, nullptr);
    EXPECT_EQ(cheese->gridColumn, 0);
    EXPECT_EQ(cheese->gridRow, 0) << "cheese heads the sauce column";
    // The scale that getKitchenScale() reports is also put on the dough container and the spots.
    EXPECT_FLOAT_EQ(View::part(kitchen, "doughContainer")->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(View::spots(kitchen).front()->getScale(), 0.6f);
}

TEST_F(KitchenLayoutTest, TheChapterFiveShopHasNoDoughWarmerTrashCanOrBoosterAndAFreezerBelt) {
    // The warmer is owned, so its absence below comes from the options and not from a missing
    // upgrade.
    ownUpgrade("ZuzuzWarmer");
    KitchenOptions keh;
    // with() hands back the options including the new bit, so the result is assigned on each turn
    // to collect all twelve.
    for (int bit : {0, 2, 3, 7, 8, 9, 12, 13, 14, 18, 19, 21}) keh = keh.with(bit);
    KitchenLayer* kitchen = build({0, 2, 3}, keh);
    ASSERT_NE(kitchen, nullptr);
    EXPECT_TRUE(View::doughBalls(kitchen).empty());
    // The dough container, the trash can halves and the cutter exist but are hidden, while the
    // warmer, oven button and speed timer are not there at all, hence the checks for null.
    EXPECT_FALSE(View::part(kitchen, "doughContainer")->isVisible());
    EXPECT_EQ(View::part(kitchen, "warmer"), nullptr);
    EXPECT_EQ(View::part(kitchen, "ovenButton"), nullptr);
    EXPECT_EQ(View::part(kitchen, "ovenSpeedTimer"), nullptr);
    for (const char* half : {"trashCanLeft", "trashCanRight"}) EXPECT_FALSE(View::part(kitchen, half)->isVisible());
    auto* oven = View::partAs<engine::Sprite>(kitchen, "ovenBody");
    ASSERT_NE(oven, nullptr);
    ASSERT_NE(oven->getSpriteFrame(), nullptr);
    EXPECT_EQ(oven->getSpriteFrame()->getName(), "oven_freezer/oven_body");
    engine::Node* belt = View::part(kitchen, "ovenBelt");
    ASSERT_NE(belt, nullptr);
    EXPECT_EQ(belt->getChildrenCount(), 25u);
    EXPECT_FALSE(View::part(kitchen, "cutter")->isVisible());
}

TEST_F(KitchenLayoutTest, WithoutAWarmerTheTrashCanFollowsTheCuttingTable) {
    KitchenLayer* kitchen = build(saucesAndRow(2), KitchenOptions().with(KitchenOptions::OnlyGivenToppings));
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(View::part(kitchen, "warmer"), nullptr);
    engine::Node* left = View::part(kitchen, "trashCanLeft");
    engine::Node* right = View::part(kitchen, "trashCanRight");
    ASSERT_TRUE(left && right);
    engine::Node* cuttingTable = View::part(kitchen, "cuttingTable");
    // The table's position is its left edge, so its scaled width is added to reach the right one.
    const float gap = 0.15f * left->getContentSize().width;
    const float tableRight =
        cuttingTable->getPositionX() + kitchen->getKitchenScale() * cuttingTable->getContentSize().width;
    // This half is placed by its middle. With halves 100 wide the gap is 15, and a table ending at
    // 900 puts the middle at 50 + 900 + 15 = 965.
    EXPECT_FLOAT_EQ(right->getPositionX(), 0.5f * right->getContentSize().width + tableRight + gap);
    // The layer ends one gap after the can.
    EXPECT_FLOAT_EQ(kitchen->getContentSize().width, right->getBoundingBox().getMaxX() + gap);
    // The stations stand left to right.
    const float prepTable = View::part(kitchen, "prepTable")->getPositionX();
    const float oven = View::part(kitchen, "ovenBody")->getPositionX();
    EXPECT_LT(prepTable, oven);
    EXPECT_LT(oven, cuttingTable->getPositionX());
}

TEST_F(KitchenLayoutTest, DayOneShowsALockedPepperoniContainer) {
    profile->setDay(1);
    // Topping 3 is not among the given ids, yet on day 1 its container is there all the same,
    // locked.
    KitchenLayer* kitchen = build({0, 2, 5}, KitchenOptions().with(KitchenOptions::OnlyGivenToppings));
    ASSERT_NE(kitchen, nullptr);
    ToppingContainer* pepperoni = View::container(kitchen, 3);
    ASSERT_NE(pepperoni, nullptr);
    bool shaded = false;
    for (engine::Node* child : pepperoni->getChildren())
        shaded = shaded || dynamic_cast<engine::LayerColor*>(child) != nullptr;
    EXPECT_TRUE(shaded) << "the lock overlay covers the container";
}

TEST_F(KitchenLayoutTest, HelperPlacementsAreChargedUnitByUnit) {
    KitchenLayer* kitchen = build();
    ASSERT_NE(kitchen, nullptr);
    std::pair<int, int> placed{5, 3};
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("AUTO_TOPPING_PLACED", &placed);
    // The delegate adds 1 per onToppingUsed() call whatever the argument, so 3 means three calls,
    // as many as the second number of the pair.
    EXPECT_EQ(delegate.helperUnits, 3);
}

}  // namespace
}  // namespace kitchen_layout_test
