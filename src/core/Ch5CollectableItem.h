#pragma once
// One row of "ch5CollectableItems.csv": something the player can pick up during the chapter-5
// investigation.
#include <cstdint>
#include <string>

struct Ch5CollectableItem {
    int32_t number = 0;
    std::string text1;
    std::string text2;
    std::string category;
    bool flag = false;  // column 4 is not empty
    float value5 = 0.0f;
    float value6 = 0.0f;
    float value7 = 0.0f;
    float value8 = 0.0f;
    std::string text9;
    std::string text10;
};
