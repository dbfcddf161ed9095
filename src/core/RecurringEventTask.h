#pragma once
// One row of "recurringEventTasks.csv": a task of the recurring time-attack event, with its step
// thresholds and the reward of each step.
#include <cstdint>
#include <string>
#include <vector>

struct RecurringEventTask {
    int32_t taskNumber = 0;
    std::string text1;
    std::string text3;
    std::vector<int32_t> stepThresholds;
    int32_t stepCount = 0;
    std::vector<int32_t> stepRewards;
};
