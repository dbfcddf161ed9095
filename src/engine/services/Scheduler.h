#pragma once
// The frame clock's dispatcher. The Director owns one Scheduler and calls update(dt) once a frame; every
// timed thing in the game hangs off it: per-target updates (a node's update(dt), the action manager) run
// first in priority order (lower first), then the keyed callbacks ("COUNTDOWN_TIMER", "coinsUpdate", ...).
// Targets are opaque keys: a node passes `this`. Nothing here retains a target; a node unschedules itself
// when it is cleaned up or destroyed. Scheduling and unscheduling from inside a callback is safe, including
// a callback removing itself; what is scheduled during a frame first runs on the next frame.
//
// An exception never leaves update(): a callback that throws is logged, the frame runs on, and the first
// such failure is kept (getFailure) for the application loop, which ends the run with a crash report and a
// failing exit code. A game that lost part of a frame's work cannot be trusted to go on as if nothing
// happened, nor to end as a success.
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A repeat count meaning "until unscheduled".
constexpr unsigned int REPEAT_FOREVER = UINT_MAX - 1;

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    static constexpr unsigned int REPEAT_FOREVER = engine::REPEAT_FOREVER;
    // Priority of the engine's own per-frame work (the action manager): runs before every game update.
    static constexpr int PRIORITY_SYSTEM = INT_MIN;
    static constexpr int PRIORITY_NON_SYSTEM_MIN = PRIORITY_SYSTEM + 1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `callback` every `interval` seconds (0: every frame), first after `delay` when a delay is given,
    // `repeat` + 1 times in all (REPEAT_FOREVER: until unscheduled). The callback receives the time since its
    // previous call. Scheduling a key the target already has replaces that callback. `paused` only applies
    // when the target has nothing scheduled yet; otherwise the target's current pause state holds.
    void schedule(const Callback& callback, void* target, float interval, unsigned int repeat, float delay, bool paused,
                  const std::string& key);
    // The same, repeating forever with no delay.
    void schedule(const Callback& callback, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    // Removes the target's keyed callbacks and its per-frame update.
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    // Calls target->update(dt) every frame; lower priorities run first. Re-registering with another
    // priority moves the target; with the same priority it changes nothing.
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused) {
        scheduleUpdateFunction([target](float dt) { target->update(dt); }, static_cast<void*>(target), priority,
                               paused);
    }
    void scheduleUpdateFunction(const Callback& callback, void* target, int priority, bool paused);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;

    // A paused target keeps its callbacks and elapsed time but receives nothing until resumed.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Multiplies every frame's dt (slow motion, fast-forward); 1 is normal speed.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Runs `function` once on the next frame, after that frame's updates and keyed callbacks. Answers that
    // must not run inside the call that asked for them (a completion handed over from a network answer) come
    // back this way. Functions queued while the queue runs wait for the frame after.
    void performFunctionInCocosThread(std::function<void()> function);
    // How many functions wait for the next frame.
    size_t getQueuedFunctionCount() const { return queuedFunctions_.size(); }

    // Runs one frame: updates by priority, then keyed callbacks, then the queued functions.
    void update(float dt);

    // The first exception that escaped a callback, as "callback '<key>' threw: <what>"; "" while none has.
    const std::string& getFailure() const { return failure_; }
    bool hasFailed() const { return !failure_.empty(); }

private:
    struct Timer;
    struct TargetTimers;
    struct UpdateEntry;

    Timer* findTimer(const TargetTimers& entry, const std::string& key) const;
    void runTimers(float dt);
    void runUpdates(float dt);
    void purgeAfterFrame();
    void insertUpdateSorted(std::unique_ptr<UpdateEntry> entry);
    // Calls a callback, catching what it throws: logged, and kept as the failure when it is the first.
    void invokeGuarded(const std::function<void(float)>& callback, float dt, const std::string& what);

    float timeScale_ = 1.0f;
    std::string failure_;
    bool updating_ = false;
    std::vector<std::function<void()>> queuedFunctions_;
    unsigned int updateSequence_ = 0;

    // Keyed callbacks, by target; targets kept in the order they first scheduled something.
    std::vector<std::unique_ptr<TargetTimers>> timerTargets_;
    std::unordered_map<const void*, TargetTimers*> timerIndex_;
    bool timersNeedPurge_ = false;

    // Per-frame updates sorted by (priority, registration order); additions during a frame wait in pending.
    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
    std::unordered_map<const void*, UpdateEntry*> updateIndex_;
    bool updatesNeedPurge_ = false;
};

}  // namespace engine
