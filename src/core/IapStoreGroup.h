#pragma once
// One row of "iapStoreGroups.csv": a shelf of the in-game store. Groups are shown from the highest
// `order` down.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ConditionTerm.h"

struct IapStoreGroup {
    std::string id;
    int32_t order = 0;
    bool flag = false;
    std::string text3;  // the shelf's title
    std::string text4;  // the shelf's banner picture
    std::vector<ConditionTerm> conditions;
};
