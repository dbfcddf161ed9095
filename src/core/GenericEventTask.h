#pragma once
// One row of the current generic event's task table: what the player does, when the task is active, and
// the reward steps. The task number keys the task's progress in the profile.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ConditionTerm.h"
#include "core/EventReward.h"

struct GenericEventTask {
    std::string name;
    std::vector<ConditionTerm> conditions;  // empty in the table without conditions: always active
    int32_t taskNumber = 0;
    std::vector<EventReward> steps;
    int32_t finalThreshold = 0;  // the final reward of a short event
    std::string finalKind;
    int32_t finalAmount = 0;
};
