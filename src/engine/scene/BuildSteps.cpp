#include "engine/scene/BuildSteps.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/WorkBudget.h"
#include "engine/scene/Node.h"
#include "engine/services/Director.h"

namespace engine {

namespace build_steps_detail {
// Every live queue, in the order they were made.
std::vector<BuildSteps*>& queues() {
    static std::vector<BuildSteps*> all;
    return all;
}

BuildSteps* firstWithSteps() {
    for (BuildSteps* queue : queues())
        if (queue->pending() > 0) return queue;
    return nullptr;
}
}  // namespace build_steps_detail

BuildSteps::BuildSteps() { build_steps_detail::queues().push_back(this); }

BuildSteps::~BuildSteps() {
    auto& all = build_steps_detail::queues();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void BuildSteps::add(std::function<void()> step) {
    if (step) steps_.push_back(std::move(step));
}

bool BuildSteps::runOne() {
    if (steps_.empty()) return false;
    // Taken off the queue before it runs: a step that finishes the queue itself (or queues more) sees only
    // the steps after it.
    std::function<void()> step = std::move(steps_.front());
    steps_.pop_front();
    step();
    return true;
}

void BuildSteps::finish() {
    while (runOne()) {}
}

bool BuildSteps::runFor(double budgetSeconds) {
    const double start = work_budget::now();
    runOne();
    while (!steps_.empty() && work_budget::now() - start < budgetSeconds) runOne();
    return !steps_.empty();
}

bool BuildSteps::runSlice(double budgetSeconds) {
    const double start = work_budget::now();
    bool ranOne = false;
    while (BuildSteps* queue = build_steps_detail::firstWithSteps()) {
        if (ranOne && work_budget::now() - start >= budgetSeconds) break;
        queue->runOne();
        ranOne = true;
    }
    return anyPending();
}

void BuildSteps::finishAll() {
    // A step may destroy a queue or make a new one: look the next one up afresh after every step.
    while (BuildSteps* queue = build_steps_detail::firstWithSteps()) queue->runOne();
}

bool BuildSteps::anyPending() { return build_steps_detail::firstWithSteps() != nullptr; }

void BuiltInSteps::enterBuilt(std::function<void()> then) {
    if (!takenOver_) later_.finish();
    if (later_.pending() == 0) {
        if (then) then();
        return;
    }
    later_.add(std::move(then));
}

void runOneAFrame(Node* host, std::vector<std::function<void()>> steps) {
    if (!host || steps.empty()) return;
    if (work_budget::waitsForSideWork()) {
        for (const std::function<void()>& step : steps)
            if (step) step();
        return;
    }
    auto left = std::make_shared<std::deque<std::function<void()>>>(steps.begin() + 1, steps.end());
    if (steps.front()) steps.front()();
    if (left->empty()) return;
    static unsigned int runs = 0;
    const std::string key = "one_a_frame_" + std::to_string(++runs);
    // Asked for from a scheduled callback or an action, the scheduler may still call it in this frame's update:
    // the next step waits for a frame the Director has not counted yet when it is asked.
    const unsigned int askedIn = Director::getInstance()->getTotalFrames();
    host->schedule(
        [host, left, key, askedIn](float) {
            if (Director::getInstance()->getTotalFrames() == askedIn) return;
            // Taken off the list before it runs: a step may do anything to its host, the list among it.
            std::function<void()> step = std::move(left->front());
            left->pop_front();
            if (left->empty()) host->unschedule(key);
            if (step) step();
        },
        key);
}

}  // namespace engine
