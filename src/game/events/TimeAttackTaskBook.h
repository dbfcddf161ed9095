#pragma once
// The time attack's event tasks as rules: each task has steps with rising targets; a step whose target the
// task's progress reached is claimed for its points, which fill the reward strip. A row whose lists are
// shorter than its step count uses the steps both lists hold (a missing point value counts 0); nothing is read
// past a list. The claimed steps are flags the caller keeps in the profile.
#include <cstdint>
#include <string>
#include <vector>

#include "core/RecurringEventTask.h"

class TimeAttackTaskBook {
public:
    // What a task's box shows.
    struct Box {
        int step = 0;       // the step shown
        int32_t shown = 0;  // progress shown against the target (at most the target)
        int32_t target = 0;
        int32_t points = 0;     // the shown step's reward
        float fill = 0.0f;      // the meter, 0 to 1
        bool finished = false;  // every step claimed: the checkmark shows
    };

    // The steps a row can offer.
    static int usableSteps(const RecurringEventTask& task);
    static Box boxOf(const RecurringEventTask& task, int32_t progress, const std::vector<bool>& claimed);
    // Claims the first reached open step: sets its flag (growing the list when short) and returns its index,
    // or -1 when none is ready.
    static int claimNextStep(const RecurringEventTask& task, int32_t progress, std::vector<bool>& claimed);
    // The points of a step; 0 past the row's list.
    static int32_t pointsOf(const RecurringEventTask& task, int step);
    // Claims every reached open step in order; sets their flags (growing the list when short) and returns the
    // points of each step claimed, in order.
    static std::vector<int32_t> claimSteps(const RecurringEventTask& task, int32_t progress,
                                           std::vector<bool>& claimed);
    // "%d/%d" of the box.
    static std::string progressText(const Box& box);
};
