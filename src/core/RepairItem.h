#pragma once
// One row of "repairs.csv": a repair the night menu offers when equipment wears out ("OvenRepair",
// "LocksRepair", "BugSpray", "WarmerRepair", "WindowWash"). Looked up by `name`.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ConditionTerm.h"
#include "core/Price.h"

struct RepairItem {
    int32_t id = 0;
    std::string name;
    std::vector<ConditionTerm> conditions;
    PriceList price;
    std::string picture;
    std::string firstText;
    std::string secondText;
};
