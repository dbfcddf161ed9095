#pragma once
// One row of the decoration category table ("itemCategories.csv"): a category of the catalogue, or one of
// the sub-categories the night shop shows as tabs under it. The night menu also makes extra ones of its own
// from three texts (name, button icon, caption).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/ConditionTerm.h"

struct DecorCategory {
    std::string name;
    std::string textA;  // the button icon of a night-shop tab
    std::string textB;  // its caption
    std::vector<ConditionTerm> conditions;
    std::string parentName;  // the category that holds a sub-category
    bool enabled = true;
    int32_t order = 0;

    DecorCategory() = default;
    DecorCategory(std::string name, std::string textA, std::string textB)
        : name(std::move(name)), textA(std::move(textA)), textB(std::move(textB)) {}
};
