#pragma once
// Binary search over rows sorted by non-overlapping [low, high] ranges (the weighted order tables).
#include <utility>
#include <vector>

#include "engine/base/Log.h"

// Searches the first `count` rows; `bounds(row)` gives a row's pair. Returns the row holding `value` and its
// index, or (a default row, the index where it would be).
template <class Row, class Bounds>
std::pair<Row, int> findRowByRange(const std::vector<Row>& rows, int count, int value, Bounds bounds) {
    engine::log("Passed array size: %lu", static_cast<unsigned long>(rows.size()));
    // The count never reaches past the rows we were given.
    if (count > static_cast<int>(rows.size())) count = static_cast<int>(rows.size());
    int lo = 0;
    int hi = count < 0 ? 0 : count;
    int steps = 0;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        ++steps;
        const std::pair<int, int> range = bounds(rows[static_cast<size_t>(mid)]);
        if (value < range.first) {
            hi = mid;
        } else if (value <= range.second) {
            engine::log("Value was found by %d steps", steps);
            return {rows[static_cast<size_t>(mid)], mid};
        } else {
            lo = mid + 1;
        }
    }
    engine::log("Value wasn't found by %d steps", steps);
    if (hi < static_cast<int>(rows.size())) return {rows[static_cast<size_t>(hi)], hi};
    return {Row(), hi};
}
