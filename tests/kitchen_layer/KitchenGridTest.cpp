// The prep table's grid on its own: cells outside it are never touched, the topping containers take the free
// cells right of the sauce column one column after the other, and a full grid grows a column.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/testing/HarnessTest.h"
#include "kitchen/KitchenGrid.h"

namespace {

class KitchenGridTest : public engine::testing::HarnessTest {
protected:
    engine::Node* node() {
        nodes_.emplace_back(engine::Node::create());
        return nodes_.back().get();
    }

private:
    std::vector<engine::RefPtr<engine::Node>> nodes_;
};

TEST_F(KitchenGridTest, CellsOutsideTheGridAreEmptyAndStayUntouched) {
    KitchenGrid grid;
    grid.reset(2, 3);
    EXPECT_EQ(grid.getColumnCount(), 2);
    EXPECT_EQ(grid.getRowCount(), 3);
    engine::Node* container = node();
    for (auto [column, row] : {std::pair{-1, 0}, std::pair{2, 0}, std::pair{0, -1}, std::pair{0, 3}}) {
        grid.set(column, row, container);
        EXPECT_EQ(grid.at(column, row), nullptr) << column << "," << row;
    }
    EXPECT_FALSE(grid.holds(container));
    grid.set(1, 2, container);
    EXPECT_EQ(grid.at(1, 2), container);
    EXPECT_TRUE(grid.holds(container));
}

TEST_F(KitchenGridTest, ContainersFillTheFreeCellsRightOfTheSauceColumnAndAFullGridGrowsAColumn) {
    KitchenGrid grid;
    grid.reset(3, 3);
    // The sauce column and a spot taking the lower two cells of column 1.
    grid.set(0, 0, node());
    engine::Node* spot = node();
    grid.set(1, 1, spot);
    grid.set(1, 2, spot);
    std::vector<std::pair<int, int>> taken;
    for (int i = 0; i < 5; ++i) {
        const std::pair<int, int> cell = grid.findFreeCell();
        grid.set(cell.first, cell.second, node());
        taken.push_back(cell);
    }
    const std::vector<std::pair<int, int>> expected = {{1, 0}, {2, 0}, {2, 1}, {2, 2}, {3, 0}};
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(grid.getColumnCount(), 4);
    EXPECT_EQ(grid.at(0, 1), nullptr) << "the sauce column is never filled with toppings";
}

}  // namespace
