#pragma once
// One review line of "reviews.csv": the star score it belongs to, the line, the name it is shown under, and
// whose own line it is. Copied by value; an entry with an empty text means "no line found".
#include <cstdint>
#include <string>
#include <vector>

#include "core/ConditionTerm.h"

struct ReviewEntry {
    int32_t score = 0;  // 0 to 5 stars
    std::string text;   // may hold text macros, which the caller expands
    std::string reviewerName;
    std::string characterId;  // empty: any customer may give it
    int32_t variant = 0;      // above 0: only for the character's visits of that variant
    std::vector<ConditionTerm> conditions;
    int32_t index = 0;  // place among the lines of its score, from 0, in table order
};
