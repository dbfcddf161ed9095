#pragma once
// One row of the tablet's daily-quest tables, "myPadQuests.csv" (the regular slots) or
// "myPadPremiumQuests.csv" (the extra slots of the pass season). Copied by value; a default row has type 0,
// which reads as "no quest".
#include <cstdint>
#include <string>
#include <vector>

#include "core/ConditionTerm.h"
#include "core/CostText.h"

struct MypadQuest {
    int32_t id = 0;
    int32_t type = 0;                     // questTypeFromName of column 1
    int32_t target = 0;                   // the amount to reach
    std::vector<int32_t> chapterTargets;  // premium rows: a target per story chapter
    int32_t rarity = 0;                   // the draw tier
    int32_t weight = 0;                   // the draw weight within the tier
    float probability = 0.0f;             // set by the quest manager when it indexes the rows
    std::string icon;
    std::string text;  // quest-app line key of the description
    CostText price;    // column 7; no one charges it
    CostText reward;   // column 8: what claiming pays
    std::vector<ConditionTerm> conditions;
};
