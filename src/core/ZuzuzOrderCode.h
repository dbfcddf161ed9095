#pragma once
// One row of "zuzuzOrderCodes.csv": a name that order texts use for a group of toppings, either a fixed
// pizza ("ZUZUZ": its topping codes) or a category ("CATEGORY": the tags of its toppings, and how many
// toppings it needs at least). Members that are codes themselves are expanded once when the table loads.
#include <cstdint>
#include <string>
#include <vector>

struct ZuzuzOrderCode {
    std::string code;
    std::string type;
    std::vector<std::string> members;
    int32_t number = 0;
};
