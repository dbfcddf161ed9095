#pragma once
// A group of chapter-5 evidence: the rows of "ch5Investigation.csv" under one group name, with their
// numbers in file order.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Ch5Evidence.h"

struct Ch5EvidenceGroup {
    std::string name;
    std::vector<int32_t> evidenceNumbers;
    std::map<int32_t, Ch5Evidence> evidence;
};
