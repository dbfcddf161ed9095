#pragma once
// One row of "threeDayEventTasks.csv": a task of the three-day event, kept under its task number. Task 1
// has three reward steps, every other task five.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ConditionTerm.h"
#include "core/EventReward.h"

struct ThreeDayEventTask {
    std::string text0;
    int32_t group = 0;
    int32_t taskNumber = 0;
    std::string text3;
    std::string text4;
    std::string text5;
    int32_t number6 = 0;
    std::vector<ConditionTerm> conditions;
    int32_t stepCount = 0;  // the reward steps plus one
    std::vector<EventReward> steps;
    int32_t number8 = 0;
    std::string text9;
    int32_t number10 = 0;
};
