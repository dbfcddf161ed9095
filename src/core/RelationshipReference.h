#pragma once
// One row of "relationshipReference.csv", kept under a relationship point count: the extra tip a friendly
// customer leaves, and a second percentage that scales one of the customer's values.
#include <cstdint>

struct RelationshipReference {
    int32_t extraTipPercent = 0;
    int32_t secondPercent = 0;
};
