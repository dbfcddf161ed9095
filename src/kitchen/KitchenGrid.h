#pragma once
// The prep table's grid of places, without pictures: columns of cells, the top row first, each empty or
// holding what stands there (a sauce or topping container, the dough container, a pizza spot). The kitchen
// lays the table out on it, keeps it as the player swaps containers, and reads the stored topping order from
// it column by column.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {
class Node;
}

class KitchenGrid {
public:
    // `columns` empty columns of `rows` cells.
    void reset(int columns, int rows);
    int getColumnCount() const { return int(cells_.size()); }
    int getRowCount() const { return rows_; }
    // What stands in the cell; null when it is empty or outside the grid.
    engine::Node* at(int column, int row) const;
    // Puts the node in the cell; a cell outside the grid is left alone.
    void set(int column, int row, engine::Node* node);
    // The first empty cell right of the sauce column, column by column from the top; when every cell is taken a
    // new column is added and its top cell is the answer.
    std::pair<int, int> findFreeCell();
    // Whether the node stands in some cell.
    bool holds(const engine::Node* node) const;
    // Every column, the top cell first.
    const std::vector<std::vector<engine::Node*>>& getColumns() const { return cells_; }

private:
    std::vector<std::vector<engine::Node*>> cells_;
    int rows_ = 0;
};
