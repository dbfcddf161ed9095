/*
 * Works out which step of a task to show and which steps can be claimed, from the task's row, its
 * progress and the caller's claimed flags. usableSteps bounds every walk over the thresholds, and
 * pointsOf checks the reward list separately. claimSteps repeats claimNextStep until nothing is
 * ready, while boxOf only reads the flags.
 */
#include "game/events/TimeAttackTaskBook.h"

#include <algorithm>

int TimeAttackTaskBook::usableSteps(const RecurringEventTask& task) {
    return std::max(0, std::min<int>(task.stepCount, int(task.stepThresholds.size())));
}

TimeAttackTaskBook::Box TimeAttackTaskBook::boxOf(const RecurringEventTask& task, int32_t progress,
                                                  const std::vector<bool>& claimed) {
    Box box;
    const int steps = usableSteps(task);
    if (steps == 0) return box;
    // The box shows the first unclaimed step, even when its target is already reached; missing
    // flags count as unclaimed.
    int done = 0;
    while (done < steps && size_t(done) < claimed.size() && claimed[size_t(done)]) ++done;
    int32_t shownProgress = progress;
    if (done == steps) {
        box.finished = true;
        // A finished task shows its last target as reached, such as 20/20, whatever the progress
        // says.
        shownProgress = task.stepThresholds[size_t(steps - 1)];
        done = steps - 1;
    }
    box.step = done;
    box.target = task.stepThresholds[size_t(done)];
    box.points = pointsOf(task, done);
    box.shown = std::max<int32_t>(0, std::min(shownProgress, box.target));
    box.fill = box.target > 0 ? std::min(1.0f, float(std::max<int32_t>(0, shownProgress)) / float(box.target)) : 0.0f;
    return box;
}

int TimeAttackTaskBook::claimNextStep(const RecurringEventTask& task, int32_t progress, std::vector<bool>& claimed) {
    const int steps = usableSteps(task);
    if (claimed.size() < size_t(steps)) claimed.resize(size_t(steps), false);
    for (int i = 0; i < steps; ++i) {
        // With targets 5, 10 and 20 and a progress of 12, successive calls return 0, 1 and then
        // -1.
        if (claimed[size_t(i)] || progress < task.stepThresholds[size_t(i)]) continue;
        claimed[size_t(i)] = true;
        return i;
    }
    return -1;
}

int32_t TimeAttackTaskBook::pointsOf(const RecurringEventTask& task, int step) {
    return step >= 0 && size_t(step) < task.stepRewards.size() ? task.stepRewards[size_t(step)] : 0;
}

std::vector<int32_t> TimeAttackTaskBook::claimSteps(const RecurringEventTask& task, int32_t progress,
                                                    std::vector<bool>& claimed) {
    std::vector<int32_t> points;
    // Each successful call sets one more flag, so the loop ends after at most usableSteps claims.
    for (int step = claimNextStep(task, progress, claimed); step >= 0; step = claimNextStep(task, progress, claimed))
        points.push_back(pointsOf(task, step));
    return points;
}

std::string TimeAttackTaskBook::progressText(const Box& box) {
    return std::to_string(box.shown) + "/" + std::to_string(box.target);
}
