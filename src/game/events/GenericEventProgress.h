#pragma once
// The running generic event as the player plays it: which rewards each task has reached, which were
// collected, the shared reward boxes of a long event, buying the next reward with gems, and the countdown.
// Both event popups and the counter's event button read and change the event through one of these, made for
// the event record they copied; the progress itself lives in the player profile.
//
// A task is addressed by its lane: its place among the event's active tasks, top to bottom. Crediting a
// reward is the caller's (the reward code lives with the screens): it hands in a function that credits a
// kind and an amount and tells whether anything was credited. Every collection is saved before the call
// returns, so a crash never pays a reward twice.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/GenericEventInfo.h"
#include "core/GenericEventTask.h"

class GenericEventProgress {
public:
    using Grant = std::function<bool(const std::string& kind, int32_t amount)>;

    // What buying the next reward came to.
    enum class Purchase {
        Bought,        // gems taken, progress raised (and the reward collected unless it is a box)
        NotNextTier,   // the tier is reached already or lies further than the next one: nothing happens
        NotEnoughGems  // nothing changed
    };

    // The price in gems of buying one reward's progress.
    static constexpr int32_t kTierPrice = 5;
    // Every fifth reward of a long event's task is a box the tasks share.
    static constexpr int kBoxEvery = 5;
    // The boxes of a long event count (and are marked on) at most this many tasks.
    static constexpr size_t kBoxLanes = 3;
    // Task 1 counts the opening of the event.
    static constexpr int32_t kOpeningTask = 1;
    // The task whose numbers are shown in hundredths.
    static constexpr int32_t kHundredthsTask = 14;
    // The countdown turns to the warning colour below three days.
    static constexpr int64_t kWarningSeconds = 259200;

    // Takes the event's active tasks now; `grant` credits a reward (may be empty in tests of the rules).
    GenericEventProgress(GenericEventInfo event, Grant grant);

    static bool isBoxTier(int tier) { return (tier + 1) % kBoxEvery == 0; }
    // The current event's tasks whose conditions hold now, in table order.
    static std::vector<GenericEventTask> currentActiveTasks();
    // The event's button shows: an event is current, switched on, today is in its window.
    static bool isRunning(const GenericEventInfo& event);
    // Seconds to the night after the event's end date while today is in its window (never below 0); -1
    // outside the window.
    static int64_t remainingSeconds(const GenericEventInfo& event);
    // Something waits to be collected: rule A for a short event (tiers up to the first unreached one, then the
    // final reward), the shared rule of the boxes for a long one.
    static bool hasClaimableForBadge(const GenericEventInfo& event);

    const GenericEventInfo& event() const { return event_; }
    bool isLong() const { return event_.longForm != 0; }
    int tierCount() const { return event_.stepCount; }
    const std::vector<GenericEventTask>& tasks() const { return tasks_; }
    size_t laneCount() const { return tasks_.size(); }
    // The lanes a box counts: the first three, or fewer when the event has fewer.
    size_t boxLaneCount() const;

    int32_t progress(size_t lane) const;
    std::vector<bool> collected(size_t lane) const;
    bool isCollected(size_t lane, int tier) const;
    bool isReached(size_t lane, int tier) const;
    bool isFinalReached(size_t lane) const;
    bool isFinalCollected(size_t lane) const;
    // The tier is the lane's next one: unreached, and the first tier or after a reached one.
    bool isNextTier(size_t lane, int tier) const;
    // Every lane a box counts reached the box's tier.
    bool isBoxReached(int box) const;
    bool isBoxCollected(int box) const;
    // How many of the box's lanes reached its tier (the box's lock overlay).
    int boxLanesOpen(int box) const;
    // The first tier the lane has not reached, or the last tier when every one is.
    int currentTier(size_t lane) const;

    // Opening a popup: task 1 counts it once.
    void countOpening();
    // A final flag left set while its progress is below the final threshold is cleared; saves.
    void clearUnearnedFinalFlags();
    // The completion statistic of a short event is due: every task reached its final and fifth tier.
    bool isShortEventComplete() const;
    // Every long-event lane collected all its tiers.
    bool isEveryTierCollected() const;

    // Collects a reached, uncollected tier (a long event's box tiers only through collectBox); saves.
    bool collectTier(size_t lane, int tier);
    bool collectFinal(size_t lane);
    // Collects a reached, uncollected box: its reward is the first lane's tier; marked on every box lane; saves.
    bool collectBox(int box);
    // Collects everything reached, never buying; true when anything was collected.
    bool collectAll();
    // Takes the price in gems and raises the lane's progress to the tier, then collects it unless it is a box
    // tier; saves.
    Purchase buyTier(size_t lane, int tier);
    // Anything reached and not yet collected (the short popup counts its final rewards, the long one its boxes).
    bool hasClaimable() const;

    // The number shown for a threshold or a progress of the task (hundredths for task 14).
    static int32_t shownNumber(const GenericEventTask& task, int32_t value);

    // The three task entries of the quest-popup record: name and progress, blank for missing tasks.
    struct RecordEntry {
        std::string name;
        int32_t progress = 0;
    };
    std::vector<RecordEntry> questPopupRecord() const;

private:
    void writeFlags(size_t lane, const std::vector<bool>& flags);
    bool credit(const std::string& kind, int32_t amount) const;

    GenericEventInfo event_;
    Grant grant_;
    std::vector<GenericEventTask> tasks_;
};
