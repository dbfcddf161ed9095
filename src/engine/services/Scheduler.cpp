#include "engine/services/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/base/Log.h"

namespace engine {

namespace scheduler_detail {
// Frame times are sums of floats; a 0.5 s timer stepped at 1/90 s must fire on frame 45, not 46.
constexpr double kTimeEpsilon = 1e-5;

// "callback '<key>' threw: <reason>". The failure may be running out of memory, so building the text may
// fail too: then a short text that needs no memory of its own stands in.
std::string describeFailure(const std::string& what, const char* reason) noexcept {
    try {
        return "callback '" + what + "' threw: " + reason;
    } catch (...) {
        return "out of memory";
    }
}
}  // namespace scheduler_detail

struct Scheduler::Timer {
    std::string key;
    Callback callback;
    float interval = 0;
    unsigned int repeat = REPEAT_FOREVER;
    float delay = 0;
    bool useDelay = false;
    double phase = 0;      // time towards the next call
    double sinceLast = 0;  // time since the previous call (what the callback receives)
    unsigned int executed = 0;
    bool cancelled = false;
};

struct Scheduler::TargetTimers {
    const void* target = nullptr;
    std::vector<std::unique_ptr<Timer>> timers;
    size_t liveCount = 0;
    bool paused = false;
};

struct Scheduler::UpdateEntry {
    const void* target = nullptr;
    int priority = 0;
    Callback callback;
    bool paused = false;
    bool dead = false;
    unsigned int sequence = 0;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::invokeGuarded(const std::function<void(float)>& callback, float dt, const std::string& what) {
    // A throwing callback must not leave the scheduler half-way through a frame: the failure is kept for the
    // loop to end the run with, and the rest of the frame runs.
    std::string failure;
    try {
        callback(dt);
        return;
    } catch (const std::exception& e) {
        failure = scheduler_detail::describeFailure(what, e.what());
    } catch (...) {
        failure = scheduler_detail::describeFailure(what, "an unknown exception");
    }
    try {
        engine::log("Scheduler: %s", failure.c_str());
    } catch (...) {
        // With no memory left even the log line may fail; the failure is still kept below.
    }
    if (failure_.empty()) failure_ = std::move(failure);
}

Scheduler::Timer* Scheduler::findTimer(const TargetTimers& entry, const std::string& key) const {
    for (const auto& timer : entry.timers)
        if (!timer->cancelled && timer->key == key) return timer.get();
    return nullptr;
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned int repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback || key.empty()) {
        engine::log("Scheduler: ignored a schedule without %s", callback ? "a key" : "a callback");
        return;
    }
    TargetTimers* entry;
    auto found = timerIndex_.find(target);
    if (found == timerIndex_.end()) {
        auto created = std::make_unique<TargetTimers>();
        created->target = target;
        created->paused = paused;
        entry = created.get();
        timerTargets_.push_back(std::move(created));
        timerIndex_[target] = entry;
    } else {
        entry = found->second;
    }
    if (Timer* old = findTimer(*entry, key)) {
        // The old callback may be the one running right now: drop it later, not here.
        old->cancelled = true;
        --entry->liveCount;
        timersNeedPurge_ = true;
    }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->callback = callback;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->useDelay = delay > 0;
    entry->timers.push_back(std::move(timer));
    ++entry->liveCount;
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, bool paused, const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto found = timerIndex_.find(target);
    if (found == timerIndex_.end()) return;
    TargetTimers* entry = found->second;
    Timer* timer = findTimer(*entry, key);
    if (!timer) return;
    timer->cancelled = true;
    timersNeedPurge_ = true;
    // An entry reachable from the index always has a live timer, so a new target at a recycled address
    // never inherits a dead one's pause state.
    if (--entry->liveCount == 0) timerIndex_.erase(found);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    auto found = timerIndex_.find(target);
    return found != timerIndex_.end() && findTimer(*found->second, key) != nullptr;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto found = timerIndex_.find(target);
    if (found != timerIndex_.end()) {
        for (auto& timer : found->second->timers) timer->cancelled = true;
        found->second->liveCount = 0;
        timerIndex_.erase(found);
        timersNeedPurge_ = true;
    }
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (auto& entry : timerTargets_) {
        for (auto& timer : entry->timers) timer->cancelled = true;
        entry->liveCount = 0;
    }
    timerIndex_.clear();
    timersNeedPurge_ = true;
    // The engine's own updates (the action manager) stay.
    for (auto it = updateIndex_.begin(); it != updateIndex_.end();) {
        if (it->second->priority == PRIORITY_SYSTEM) {
            ++it;
            continue;
        }
        it->second->dead = true;
        it = updateIndex_.erase(it);
        updatesNeedPurge_ = true;
    }
}

void Scheduler::insertUpdateSorted(std::unique_ptr<UpdateEntry> entry) {
    auto pos =
        std::upper_bound(updates_.begin(), updates_.end(), entry->priority,
                         [](int priority, const std::unique_ptr<UpdateEntry>& e) { return priority < e->priority; });
    updates_.insert(pos, std::move(entry));
}

void Scheduler::scheduleUpdateFunction(const Callback& callback, void* target, int priority, bool paused) {
    auto found = updateIndex_.find(target);
    if (found != updateIndex_.end()) {
        if (found->second->priority == priority) return;
        unscheduleUpdate(target);
    }
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->callback = callback;
    entry->paused = paused;
    entry->sequence = updateSequence_++;
    updateIndex_[target] = entry.get();
    if (updating_) pendingUpdates_.push_back(std::move(entry));
    else insertUpdateSorted(std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
    auto found = updateIndex_.find(target);
    if (found == updateIndex_.end()) return;
    found->second->dead = true;
    updateIndex_.erase(found);
    updatesNeedPurge_ = true;
}

bool Scheduler::isUpdateScheduled(const void* target) const { return updateIndex_.count(target) != 0; }

void Scheduler::pauseTarget(void* target) {
    if (auto t = timerIndex_.find(target); t != timerIndex_.end()) t->second->paused = true;
    if (auto u = updateIndex_.find(target); u != updateIndex_.end()) u->second->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    if (auto t = timerIndex_.find(target); t != timerIndex_.end()) t->second->paused = false;
    if (auto u = updateIndex_.find(target); u != updateIndex_.end()) u->second->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    if (auto t = timerIndex_.find(target); t != timerIndex_.end()) return t->second->paused;
    if (auto u = updateIndex_.find(target); u != updateIndex_.end()) return u->second->paused;
    return false;
}

void Scheduler::runUpdates(float dt) {
    static const std::string kUpdateName = "update";
    // Additions wait in pendingUpdates_, removals only mark entries, so the vector is stable here.
    for (size_t i = 0, n = updates_.size(); i < n; ++i) {
        UpdateEntry* entry = updates_[i].get();
        if (entry->dead || entry->paused) continue;
        invokeGuarded(entry->callback, dt, kUpdateName);
    }
}

void Scheduler::runTimers(float dt) {
    using scheduler_detail::kTimeEpsilon;
    // Targets and timers added during this pass are left for the next frame (the sizes are fixed here);
    // timers are only marked while the frame runs and are erased in purgeAfterFrame.
    for (size_t i = 0, targets = timerTargets_.size(); i < targets; ++i) {
        TargetTimers* entry = timerTargets_[i].get();
        for (size_t j = 0, count = entry->timers.size(); j < count; ++j) {
            if (entry->paused || entry->liveCount == 0) break;
            Timer* timer = entry->timers[j].get();
            if (timer->cancelled) continue;
            timer->phase += dt;
            timer->sinceLast += dt;
            bool fire = false;
            if (timer->useDelay) {
                if (timer->phase + kTimeEpsilon >= timer->delay) {
                    timer->phase -= timer->delay;
                    timer->useDelay = false;
                    fire = true;
                }
            } else if (timer->interval <= 0) {
                timer->phase = 0;
                fire = true;
            } else if (timer->phase + kTimeEpsilon >= timer->interval) {
                // At most one call a frame; a long stall does not turn into a burst of calls.
                timer->phase = std::fmod(std::max(0.0, timer->phase - timer->interval), double(timer->interval));
                fire = true;
            }
            if (!fire) continue;
            float elapsed = float(timer->sinceLast);
            timer->sinceLast = 0;
            ++timer->executed;
            if (timer->repeat != REPEAT_FOREVER && timer->executed > timer->repeat) {
                // Retire before the last call so the callback may schedule the same key again.
                timer->cancelled = true;
                timersNeedPurge_ = true;
                if (--entry->liveCount == 0) {
                    auto found = timerIndex_.find(entry->target);
                    if (found != timerIndex_.end() && found->second == entry) timerIndex_.erase(found);
                }
            }
            invokeGuarded(timer->callback, elapsed, timer->key);
        }
    }
}

void Scheduler::purgeAfterFrame() {
    if (updatesNeedPurge_) {
        updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const auto& e) { return e->dead; }),
                       updates_.end());
        updatesNeedPurge_ = false;
    }
    if (!pendingUpdates_.empty()) {
        std::vector<std::unique_ptr<UpdateEntry>> pending;
        pending.swap(pendingUpdates_);
        for (auto& entry : pending)
            if (!entry->dead) insertUpdateSorted(std::move(entry));
    }
    if (timersNeedPurge_) {
        for (auto& entry : timerTargets_) {
            auto& timers = entry->timers;
            timers.erase(std::remove_if(timers.begin(), timers.end(), [](const auto& t) { return t->cancelled; }),
                         timers.end());
        }
        timerTargets_.erase(
            std::remove_if(timerTargets_.begin(), timerTargets_.end(), [](const auto& e) { return e->timers.empty(); }),
            timerTargets_.end());
        timersNeedPurge_ = false;
    }
}

void Scheduler::update(float dt) {
    if (updating_) return;  // never re-entered from a callback
    dt *= timeScale_;
    purgeAfterFrame();
    updating_ = true;
    runUpdates(dt);
    runTimers(dt);
    updating_ = false;
    purgeAfterFrame();
    if (!queuedFunctions_.empty()) {
        std::vector<std::function<void()>> due;
        due.swap(queuedFunctions_);
        for (auto& function : due) invokeGuarded([&function](float) { function(); }, dt, "queued");
    }
}

void Scheduler::performFunctionInCocosThread(std::function<void()> function) {
    if (function) queuedFunctions_.push_back(std::move(function));
}

}  // namespace engine
