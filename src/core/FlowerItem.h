#pragma once
// One row of "flowerItems.csv": a flower for the counter's vase. Looked up by `name`.
#include <cstdint>
#include <string>

struct FlowerItem {
    std::string name;
    std::string text1;    // column 1: the name shown
    int32_t number3 = 0;  // column 3: the price in funds
    std::string text4;    // column 4: the picture
};
