// The kitchen's layout: how many pizza spots and grid columns the topping containers ask for, where sauces
// and cheese stand, how many dough balls the dough container holds, and the special venues' kitchens.
#include <algorithm>

#include "KitchenLayoutFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "kitchen/ToppingContainer.h"
#include "kitchen/ZuzuzSpot.h"

namespace kitchen_layout_test {
namespace {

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
    KitchenLayer* kitchen =
        build(saucesAndRow(c.rowContainers), KitchenOptions().with(KitchenOptions::OnlyGivenToppings));
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->zuzuzSpots.size(), c.spots);
    EXPECT_EQ(kitchen->tableGrid.size(), c.columns);
    // The sauce and every topping-row container stand in the grid.
    EXPECT_EQ(kitchen->toppingContainers.size(), size_t(c.rowContainers) + 1);
    for (ToppingContainer* container : kitchen->toppingContainers) {
        bool placed = false;
        for (const auto& column : kitchen->tableGrid)
            placed = placed || std::find(column.begin(), column.end(), container) != column.end();
        EXPECT_TRUE(placed) << "topping " << container->toppingId;
    }
}

INSTANTIATE_TEST_SUITE_P(Kitchen, KitchenTableSize,
                         ::testing::Values(TableCase{1, false, 1, 3}, TableCase{2, false, 1, 3},
                                           TableCase{3, false, 1, 4}, TableCase{4, false, 2, 5},
                                           TableCase{5, false, 2, 6}, TableCase{6, false, 2, 6},
                                           TableCase{1, true, 1, 3}, TableCase{2, true, 1, 3}, TableCase{3, true, 3, 7},
                                           TableCase{6, true, 3, 7}));

TEST_F(KitchenLayoutTest, OneSauceGivesATallDoughContainerOfEightTwoGiveAShortOneOfFour) {
    KitchenLayer* one = build(saucesAndRow(2, {0}), KitchenOptions().with(KitchenOptions::OnlyGivenToppings));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->doughCapacity, 8);
    EXPECT_EQ(one->doughBalls.size(), 8u);
    EXPECT_EQ(one->tableGrid[0][1], one->doughContainer);
    EXPECT_EQ(one->tableGrid[0][2], one->doughContainer);

    KitchenLayer* two = build(saucesAndRow(2, {0, 1}), KitchenOptions().with(KitchenOptions::OnlyGivenToppings));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->doughCapacity, 4);
    EXPECT_EQ(two->doughBalls.size(), 4u);
    EXPECT_EQ(two->tableGrid[0][0], two->containerByTopping.at(0));
    EXPECT_EQ(two->tableGrid[0][1], two->containerByTopping.at(1));
    EXPECT_EQ(two->tableGrid[0][2], two->doughContainer);
    // The balls lie in two rows, mirrored on the right-hand side.
    EXPECT_FLOAT_EQ(two->doughHomes[0].y, two->doughHomes[1].y);
    EXPECT_LT(two->doughHomes[2].y, two->doughHomes[0].y);
    EXPECT_LT(two->doughHomes[0].x, two->doughHomes[1].x);
    EXPECT_TRUE(two->doughBalls[2]->isFlippedX());
}

TEST_F(KitchenLayoutTest, AStackedCounterDrawsSmallerWithCheeseFirstInTheSauceColumn) {
    ownUpgrade("StackedCounter");
    KitchenLayer* kitchen = build(saucesAndRow(3, {0}), KitchenOptions().with(KitchenOptions::OnlyGivenToppings));
    ASSERT_NE(kitchen, nullptr);
    EXPECT_FLOAT_EQ(kitchen->kitchenScale, 0.6f);
    EXPECT_EQ(kitchen->tableGrid.front().size(), 5u);
    ASSERT_TRUE(kitchen->containerByTopping.count(2));
    EXPECT_EQ(kitchen->containerByTopping.at(2)->gridColumn, 0);
    EXPECT_EQ(kitchen->toppingContainers.front()->toppingId, 2);
    EXPECT_FLOAT_EQ(kitchen->doughContainer->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(kitchen->zuzuzSpots.front()->getScale(), 0.6f);
}

TEST_F(KitchenLayoutTest, TheChapterFiveShopHasNoDoughWarmerTrashCanOrBoosterAndAFreezerBelt) {
    ownUpgrade("ZuzuzWarmer");
    KitchenOptions keh;
    for (int bit : {0, 2, 3, 7, 8, 9, 12, 13, 14, 18, 19, 21}) keh = keh.with(bit);
    KitchenLayer* kitchen = build({0, 2, 3}, keh);
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->doughCapacity, 0);
    EXPECT_TRUE(kitchen->doughBalls.empty());
    EXPECT_FALSE(kitchen->doughContainer->isVisible());
    EXPECT_EQ(kitchen->warmer, nullptr);
    EXPECT_EQ(kitchen->ovenButton, nullptr);
    EXPECT_EQ(kitchen->ovenSpeedTimer, nullptr);
    for (engine::Sprite* part : kitchen->trashCanParts) EXPECT_FALSE(part->isVisible());
    EXPECT_EQ(kitchen->ovenSkin, "oven_freezer");
    ASSERT_NE(kitchen->ovenBelt, nullptr);
    EXPECT_EQ(kitchen->ovenBelt->getChildrenCount(), 25u);
    EXPECT_FALSE(kitchen->cutter->isVisible());
    // Built without its laser cutter for now.
    EXPECT_EQ(kitchen->laserCutter, nullptr);
}

TEST_F(KitchenLayoutTest, WithoutAWarmerTheTrashCanFollowsTheCuttingTable) {
    KitchenLayer* kitchen = build(saucesAndRow(2), KitchenOptions().with(KitchenOptions::OnlyGivenToppings));
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->warmer, nullptr);
    ASSERT_EQ(kitchen->trashCanParts.size(), 2u);
    engine::Sprite* left = kitchen->trashCanParts[0];
    engine::Sprite* right = kitchen->trashCanParts[1];
    const float gap = 0.15f * left->getContentSize().width;
    const float tableRight =
        kitchen->cuttingTable->getPositionX() + kitchen->kitchenScale * kitchen->cuttingTable->getContentSize().width;
    EXPECT_FLOAT_EQ(right->getPositionX(), 0.5f * right->getContentSize().width + tableRight + gap);
    // The layer ends one gap after the can.
    EXPECT_FLOAT_EQ(kitchen->getContentSize().width, right->getBoundingBox().getMaxX() + gap);
    // The stations stand left to right.
    EXPECT_LT(kitchen->prepTable->getPositionX(), kitchen->ovenBody->getPositionX());
    EXPECT_LT(kitchen->ovenBody->getPositionX(), kitchen->cuttingTable->getPositionX());
}

TEST_F(KitchenLayoutTest, DayOneShowsALockedPepperoniContainer) {
    profile->setDay(1);
    KitchenLayer* kitchen = build({0, 2, 5}, KitchenOptions().with(KitchenOptions::OnlyGivenToppings));
    ASSERT_NE(kitchen, nullptr);
    ASSERT_TRUE(kitchen->containerByTopping.count(3));
    bool shaded = false;
    for (engine::Node* child : kitchen->containerByTopping.at(3)->getChildren())
        shaded = shaded || dynamic_cast<engine::LayerColor*>(child) != nullptr;
    EXPECT_TRUE(shaded) << "the lock overlay covers the container";
}

TEST_F(KitchenLayoutTest, HelperPlacementsAreChargedUnitByUnit) {
    KitchenLayer* kitchen = build();
    ASSERT_NE(kitchen, nullptr);
    std::pair<int, int> placed{5, 3};
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("AUTO_TOPPING_PLACED", &placed);
    EXPECT_EQ(delegate.helperUnits, 3);
}

}  // namespace
}  // namespace kitchen_layout_test
