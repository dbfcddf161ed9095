#pragma once
// One row of "halloween2021.csv": a Halloween night with a modifier that makes the kitchen harder.
#include <cstdint>
#include <string>

struct HalloweenLevel {
    // Column 5 before ":": "wheat_dough" 1, "double_cook" 2, "impatient" 3, "limited_time" 4.
    enum Modifier { NoModifier = 0, WheatDough = 1, DoubleCook = 2, Impatient = 3, LimitedTime = 4 };

    std::string name;
    int32_t number3 = 0;
    int32_t number4 = 0;
    int32_t modifier = NoModifier;
    int32_t modifierValue = 0;
};
