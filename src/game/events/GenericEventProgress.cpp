/*
 * Answers what the player of the running generic event has reached and collected, and pays out the
 * rewards. The constructor copies the event and fixes its task list, which lane numbers index from
 * then on, while progress and collected flags are read afresh from the profile at each question. A
 * task's flags are numbered by tier, and a short event keeps its final reward's flag at index
 * tierCount(). Collecting checks that the reward is reached and uncollected, sets the flag,
 * credits through the grant and saves.
 */
#include "game/events/CurrentGenericEvent.h"
#include "game/events/GenericEventProgress.h"

#include <algorithm>
#include <utility>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/GameManager.h"
#include "game/net/Analytics.h"
#include "game/NamedConditions.h"
#include "game/money/Wallet.h"

namespace generic_event_progress_detail {

// The gem currency of the spending record.
constexpr int32_t kGemCurrency = 1;
// The quest-popup record always carries three tasks.
constexpr size_t kRecordTasks = 3;

// An index past the end of the stored flags counts as not collected, so a short list needs no
// padding before it is read.
bool flagAt(const std::vector<bool>& flags, size_t at) { return at < flags.size() && flags[at]; }

}  // namespace generic_event_progress_detail

GenericEventProgress::GenericEventProgress(GenericEventInfo event, Grant grant)
    : event_(std::move(event)), grant_(std::move(grant)) {
    // Without an event id the list stays empty, and the lane queries then answer 0, false or an
    // empty list.
    if (!event_.eventId.empty()) tasks_ = currentActiveTasks();
}

std::vector<GenericEventTask> GenericEventProgress::currentActiveTasks() {
    // Conditions are evaluated at this moment, so a later call can give a different list. A lane
    // number therefore belongs to the object it came from.
    return CSVManager::getInstance()->getActiveGenericEventTasks(
        [](const std::vector<ConditionTerm>& terms) { return checkConditions(terms); });
}

bool GenericEventProgress::isRunning(const GenericEventInfo& event) {
    // The event record holds the names of remote configuration entries, not their values, so the
    // switch and both dates are looked up on each call.
    if (event.eventId.empty() || !getRemoteConfigBool(event.switchKey)) return false;
    return isTodayInDateWindow(getRemoteConfigString(event.startDateKey), getRemoteConfigString(event.endDateKey));
}

int64_t GenericEventProgress::remainingSeconds(const GenericEventInfo& event) {
    if (!isTodayInDateWindow(getRemoteConfigString(event.startDateKey), getRemoteConfigString(event.endDateKey)))
        return -1;
    const int64_t end = getNextOccurrenceTime(getRemoteConfigString(event.endDateKey));
    // Clamped at 0 so that a negative result can only mean that today is outside the window.
    return std::max<int64_t>(0, end - int64_t(getServerTime()));
}

// Static, so it builds its own task list and needs no object. A long event is left to the same
// rule hasClaimable uses.
bool GenericEventProgress::hasClaimableForBadge(const GenericEventInfo& event) {
    if (event.eventId.empty()) return false;
    if (event.longForm != 0)
        return CurrentGenericEvent::getInstance().hasUnclaimedReward(*CSVManager::getInstance(),
                                                                     *PlayerProfile::getInstance());
    namespace d = generic_event_progress_detail;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const int tiers = event.stepCount;
    for (const GenericEventTask& task : currentActiveTasks()) {
        const int32_t progress = profile->getGenericEventTaskProgress(task.taskNumber);
        const std::vector<bool> flags = profile->getGenericEventCollected(task.taskNumber, tiers);
        for (int tier = 0; tier < tiers && size_t(tier) < task.steps.size(); ++tier) {
            // Stopping here relies on thresholds that rise with the tier: with thresholds 10, 25,
            // 50 and progress 30, tiers 0 and 1 are examined and tier 2 ends the loop.
            if (task.steps[size_t(tier)].threshold > progress) break;
            if (!d::flagAt(flags, size_t(tier))) return true;
        }
        // The final reward's flag follows the tier flags: with five tiers they are 0 to 4 and the
        // final one is 5. If the stored list has no such entry, no final reward is announced.
        if (size_t(tiers) < flags.size() && !flags[size_t(tiers)] && progress >= task.finalThreshold) return true;
    }
    return false;
}

size_t GenericEventProgress::boxLaneCount() const { return std::min(kBoxLanes, tasks_.size()); }

int32_t GenericEventProgress::progress(size_t lane) const {
    if (lane >= tasks_.size()) return 0;
    return PlayerProfile::getInstance()->getGenericEventTaskProgress(tasks_[lane].taskNumber);
}

std::vector<bool> GenericEventProgress::collected(size_t lane) const {
    if (lane >= tasks_.size()) return {};
    return PlayerProfile::getInstance()->getGenericEventCollected(tasks_[lane].taskNumber, tierCount());
}

bool GenericEventProgress::isCollected(size_t lane, int tier) const {
    return tier >= 0 && generic_event_progress_detail::flagAt(collected(lane), size_t(tier));
}

// Also serves as the range check for collectTier and buyTier, since a lane or tier without a step
// is never reached.
bool GenericEventProgress::isReached(size_t lane, int tier) const {
    if (lane >= tasks_.size() || tier < 0 || size_t(tier) >= tasks_[lane].steps.size()) return false;
    return progress(lane) >= tasks_[lane].steps[size_t(tier)].threshold;
}

bool GenericEventProgress::isFinalReached(size_t lane) const {
    return !isLong() && lane < tasks_.size() && progress(lane) >= tasks_[lane].finalThreshold;
}

bool GenericEventProgress::isFinalCollected(size_t lane) const { return isCollected(lane, tierCount()); }

// With thresholds 10, 25, 50 and progress 30, only tier 2 qualifies: tier 1 is reached, tier 2 is
// not. This keeps purchases to one step at a time.
bool GenericEventProgress::isNextTier(size_t lane, int tier) const {
    if (lane >= tasks_.size() || tier < 0 || size_t(tier) >= tasks_[lane].steps.size()) return false;
    return !isReached(lane, tier) && (tier == 0 || isReached(lane, tier - 1));
}

// Requiring at least one lane keeps an event without tasks from counting 0 of 0 as reached, and
// lets collectBox read the first task.
bool GenericEventProgress::isBoxReached(int box) const {
    const size_t lanes = boxLaneCount();
    return lanes > 0 && size_t(boxLanesOpen(box)) == lanes;
}

int GenericEventProgress::boxLanesOpen(int box) const {
    // The box sits on the last tier of its group of five: box 0 is tier 4, box 1 is tier 9.
    const int tier = box * kBoxEvery + kBoxEvery - 1;
    int open = 0;
    for (size_t lane = 0; lane < boxLaneCount(); ++lane)
        if (isReached(lane, tier)) ++open;
    return open;
}

// The first lane can speak for all, because collectBox marks the same tier on every box lane.
bool GenericEventProgress::isBoxCollected(int box) const { return isCollected(0, box * kBoxEvery + kBoxEvery - 1); }

int GenericEventProgress::currentTier(size_t lane) const {
    const int tiers = lane < tasks_.size() ? int(tasks_[lane].steps.size()) : 0;
    for (int tier = 0; tier < tiers; ++tier)
        if (!isReached(lane, tier)) return tier;
    return std::max(tiers - 1, 0);
}

void GenericEventProgress::countOpening() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Only a zero count is raised, so opening the popup again changes nothing. No save is
    // requested here.
    if (profile->getGenericEventTaskProgress(kOpeningTask) == 0) profile->setGenericEventTaskProgress(kOpeningTask, 1);
}

void GenericEventProgress::clearUnearnedFinalFlags() {
    if (isLong()) return;
    for (size_t lane = 0; lane < tasks_.size(); ++lane) {
        std::vector<bool> flags = collected(lane);
        // The size check comes first because the stored list may end before the final flag.
        if (size_t(tierCount()) < flags.size() && flags[size_t(tierCount())] && !isFinalReached(lane))
            flags[size_t(tierCount())] = false;
        writeFlags(lane, flags);
    }
    PlayerProfile::getInstance()->save();
}

bool GenericEventProgress::isShortEventComplete() const {
    if (isLong() || tasks_.empty()) return false;
    // With five tiers this asks for tier 4 as well as the final threshold. Collected flags play no
    // part, so rewards may still be waiting.
    for (size_t lane = 0; lane < tasks_.size(); ++lane)
        if (!isFinalReached(lane) || !isReached(lane, tierCount() - 1)) return false;
    return true;
}

bool GenericEventProgress::isEveryTierCollected() const {
    if (tasks_.empty()) return false;
    for (size_t lane = 0; lane < tasks_.size(); ++lane)
        for (int tier = 0; tier < tierCount(); ++tier)
            if (!isCollected(lane, tier)) return false;
    return true;
}

bool GenericEventProgress::collectTier(size_t lane, int tier) {
    // A box tier is refused here so that one lane cannot take the shared reward alone.
    if (lane >= tasks_.size() || (isLong() && isBoxTier(tier))) return false;
    if (!isReached(lane, tier) || isCollected(lane, tier)) return false;
    std::vector<bool> flags = collected(lane);
    flags[size_t(tier)] = true;
    // The flag is written before the reward is credited, and both reach the file in the one save below.
    writeFlags(lane, flags);
    const EventReward& reward = tasks_[lane].steps[size_t(tier)];
    // The grant's answer is not consulted: the flag stays set whether or not anything was
    // credited.
    credit(reward.kind, reward.amount);
    PlayerProfile::getInstance()->save();
    return true;
}

bool GenericEventProgress::collectFinal(size_t lane) {
    if (isLong() || lane >= tasks_.size() || !isFinalReached(lane) || isFinalCollected(lane)) return false;
    std::vector<bool> flags = collected(lane);
    flags[size_t(tierCount())] = true;
    writeFlags(lane, flags);
    credit(tasks_[lane].finalKind, tasks_[lane].finalAmount);
    PlayerProfile::getInstance()->save();
    return true;
}

bool GenericEventProgress::collectBox(int box) {
    const int tier = box * kBoxEvery + kBoxEvery - 1;
    // A last group of fewer than five tiers has no box: with 12 tiers, box 2 would be tier 14 and
    // is refused.
    if (!isLong() || tier >= tierCount() || !isBoxReached(box) || isBoxCollected(box)) return false;
    // Every counted lane gets the flag, but the reward is credited once, after the loop.
    for (size_t lane = 0; lane < boxLaneCount(); ++lane) {
        std::vector<bool> flags = collected(lane);
        flags[size_t(tier)] = true;
        writeFlags(lane, flags);
    }
    const EventReward& reward = tasks_[0].steps[size_t(tier)];
    credit(reward.kind, reward.amount);
    // Saved at once: a box left unsaved could be paid again after a crash.
    PlayerProfile::getInstance()->save();
    return true;
}

bool GenericEventProgress::collectAll() {
    bool any = false;
    for (size_t lane = 0; lane < tasks_.size(); ++lane) {
        // The collecting call stands before the "or" so that it still runs once something has been
        // collected; the other way round, the first success would skip the rest.
        for (int tier = 0; tier < tierCount(); ++tier) any = collectTier(lane, tier) || any;
        any = collectFinal(lane) || any;
    }
    // Boxes need their own pass, as collectTier turned their tiers down in the loop above.
    if (isLong())
        for (int box = 0; box * kBoxEvery < tierCount(); ++box) any = collectBox(box) || any;
    return any;
}

// The order matters: the tier is checked before gems are taken, and progress is raised before
// collectTier, which would otherwise find the tier unreached.
GenericEventProgress::Purchase GenericEventProgress::buyTier(size_t lane, int tier) {
    if (!isLong() || !isNextTier(lane, tier)) return Purchase::NotNextTier;
    if (!Wallet::spendGems(Wallet::Posting::Purchase, kTierPrice)) return Purchase::NotEnoughGems;
    PlayerProfile* profile = PlayerProfile::getInstance();
    Analytics::getInstance()->logCurrencySpent(generic_event_progress_detail::kGemCurrency, kTierPrice);
    // Progress becomes exactly the threshold, not threshold plus progress: at 30 of 50 it is set
    // to 50. As the tier was unreached, this can only raise it.
    profile->setGenericEventTaskProgress(tasks_[lane].taskNumber, tasks_[lane].steps[size_t(tier)].threshold);
    // A box tier collects nothing here; the purchase itself is saved all the same.
    if (!collectTier(lane, tier)) profile->save();
    return Purchase::Bought;
}

bool GenericEventProgress::hasClaimable() const {
    if (isLong())
        return CurrentGenericEvent::getInstance().hasUnclaimedReward(*CSVManager::getInstance(),
                                                                     *PlayerProfile::getInstance());
    for (size_t lane = 0; lane < tasks_.size(); ++lane) {
        // Unlike the badge's rule, this looks at every tier and does not stop at the first
        // unreached one.
        for (int tier = 0; tier < tierCount(); ++tier)
            if (isReached(lane, tier) && !isCollected(lane, tier)) return true;
        if (isFinalReached(lane) && !isFinalCollected(lane)) return true;
    }
    return false;
}

int32_t GenericEventProgress::shownNumber(const GenericEventTask& task, int32_t value) {
    // Whole-number division drops the remainder: 1250 is shown as 12.
    return task.taskNumber == kHundredthsTask ? value / 100 : value;
}

std::vector<GenericEventProgress::RecordEntry> GenericEventProgress::questPopupRecord() const {
    std::vector<RecordEntry> entries(generic_event_progress_detail::kRecordTasks);
    // Tasks beyond the third are left out; with two tasks the third entry keeps its blank name and
    // 0.
    for (size_t lane = 0; lane < std::min(tasks_.size(), entries.size()); ++lane)
        entries[lane] = RecordEntry{tasks_[lane].name, progress(lane)};
    return entries;
}

void GenericEventProgress::writeFlags(size_t lane, const std::vector<bool>& flags) {
    PlayerProfile::getInstance()->setGenericEventCollected(tasks_[lane].taskNumber, tierCount(), flags);
}

bool GenericEventProgress::credit(const std::string& kind, int32_t amount) const {
    // An empty grant credits nothing and answers false instead of being called, which would throw.
    return grant_ ? grant_(kind, amount) : false;
}
