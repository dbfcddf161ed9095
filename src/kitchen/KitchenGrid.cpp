/*
 * Stores the prep table as columns of plain node pointers, which it neither owns nor frees. reset
 * sets the size and empties the cells, and findFreeCell may later add columns on the right.
 */
#include "kitchen/KitchenGrid.h"

#include <algorithm>

// A negative count gives no columns or no cells.
void KitchenGrid::reset(int columns, int rows) {
    rows_ = rows;
    cells_.assign(size_t(std::max(columns, 0)), std::vector<engine::Node*>(size_t(std::max(rows, 0)), nullptr));
}

engine::Node* KitchenGrid::at(int column, int row) const {
    if (column < 0 || column >= int(cells_.size()) || row < 0 || row >= int(cells_[size_t(column)].size()))
        return nullptr;
    return cells_[size_t(column)][size_t(row)];
}

void KitchenGrid::set(int column, int row, engine::Node* node) {
    if (column < 0 || column >= int(cells_.size()) || row < 0 || row >= int(cells_[size_t(column)].size())) return;
    cells_[size_t(column)][size_t(row)] = node;
}

std::pair<int, int> KitchenGrid::findFreeCell() {
    // Column 0 is the sauces' and the dough's.
    for (int column = 1; column < int(cells_.size()); ++column) {
        for (int row = 0; row < rows_; ++row) {
            if (cells_[size_t(column)][size_t(row)] == nullptr) return {column, row};
        }
    }
    // With columns 0 to 2 and all places right of the sauces taken, the answer is {3, 0}. The cell
    // is not reserved: a second call before set returns the same one.
    cells_.emplace_back(size_t(std::max(rows_, 0)), nullptr);
    return {int(cells_.size()) - 1, 0};
}

// Asking for null finds any empty cell.
bool KitchenGrid::holds(const engine::Node* node) const {
    for (const std::vector<engine::Node*>& column : cells_)
        if (std::find(column.begin(), column.end(), node) != column.end()) return true;
    return false;
}
