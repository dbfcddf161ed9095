#pragma once
// One row of "recurringEventTimeAttack.csv": a level of the time-attack event, its entries and three
// reward tiers. A tier's threshold is worked out from the level's entry count and the tier's fraction.
#include <cstdint>
#include <string>
#include <vector>

struct TimeAttackLevel {
    int32_t number0 = 0;
    int32_t number1 = 0;
    std::vector<int32_t> entries;
    std::vector<std::string> names;
    int32_t tier1Threshold = 0;
    std::string tier1Kind;
    int32_t tier1Amount = 0;
    int32_t tier2Threshold = 0;
    std::string tier2Kind;
    int32_t tier2Amount = 0;
    int32_t tier3Threshold = 0;
    std::string tier3Kind;
    int32_t tier3Amount = 0;
};
