#pragma once
// One row of "autoOrderBalance.csv", the balance of the automatic orders. Five numbers, kept in the order
// the table's readers expect: columns 0, 2, 1, 3 and 4.
#include <cstdint>

struct AutoOrderBalance {
    int32_t column0 = 0;
    int32_t column2 = 0;
    int32_t column1 = 0;
    int32_t column3 = 0;
    int32_t column4 = 0;
};
