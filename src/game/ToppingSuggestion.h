#pragma once
// One entry of the early story's topping suggestions (RecipeCatalogue::suggestionTable): while the
// condition holds, the counter suggests `count` toppings at the start of a day, each drawn from `candidates` among
// those not available yet.
#include <cstdint>
#include <string>
#include <vector>

struct ToppingSuggestion {
    std::string condition;  // a condition list ("chapter1_progress=7")
    int32_t count = 0;
    std::vector<int32_t> candidates;  // topping ids
};
