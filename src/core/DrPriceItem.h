#pragma once
// One row of "drPriceItems.csv": a gadget with a limited effect sold at night ("mountain_rain",
// "cleaning_machine", "bugs_spray", "oven_glue", "lock"). Looked up by `name`. The fields keep the table's
// own order, in which columns 2 and 3 come crosswise.
#include <cstdint>
#include <string>

struct DrPriceItem {
    std::string name;
    std::string text1;    // column 1: the title shown in the shop
    std::string text3;    // column 3: the description
    int32_t number2 = 0;  // column 2: the chapter-4 progress from which the gadget is offered
    int32_t number4 = 0;  // column 4: the price in funds
    std::string text5;    // column 5: the picture
};
