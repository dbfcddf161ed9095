/*
 * Keeps one status per session and moves single entries forward: unlock turns a waiting session
 * active, and collect turns a completed one collected. press and collectAll both go through
 * collect, so its status test is what stops a second payout. Each change hands the whole list to
 * the store callback, and the Enter button's answers are worked out afresh from that list.
 */
#include "game/events/SummerSessionBook.h"

#include <algorithm>

SummerSessionBook::SummerSessionBook(std::vector<int32_t> statuses,
                                     std::vector<std::pair<std::string, int32_t>> rewards, Grant grant, Store store)
    : statuses_(std::move(statuses)), grant_(std::move(grant)), store_(std::move(store)) {
    // From here on the list holds exactly kSessions entries, which the range checks before
    // indexing rely on.
    statuses_.resize(kSessions, kLocked);
    for (auto& row : rewards) rewards_.push_back(Reward{std::move(row.first), row.second});
}

int32_t SummerSessionBook::status(int session) const {
    return session >= 0 && session < kSessions ? statuses_[size_t(session)] : kLocked;
}

int SummerSessionBook::firstWith(int32_t status) const {
    const auto found = std::find(statuses_.begin(), statuses_.end(), status);
    return found == statuses_.end() ? -1 : int(found - statuses_.begin());
}

int SummerSessionBook::finishedCount() const {
    return int(std::count_if(statuses_.begin(), statuses_.end(),
                             [](int32_t s) { return s == kCompleted || s == kCollected; }));
}

SummerSessionBook::Reward SummerSessionBook::reward(int session) const {
    return session >= 0 && size_t(session) < rewards_.size() ? rewards_[size_t(session)] : Reward{};
}

bool SummerSessionBook::collect(int session) {
    // status answers kLocked for an index outside the list, so this one test also guards the write
    // below.
    if (status(session) != kCompleted) return false;
    statuses_[size_t(session)] = kCollected;
    if (store_) store_(statuses_);
    const Reward prize = reward(session);
    if (grant_ && !prize.kind.empty()) grant_(prize.kind, prize.amount);
    return true;
}

SummerSessionBook::Press SummerSessionBook::press(int session) {
    if (collect(session)) return Press::Collected;
    if (session >= 0 && session == firstWith(kWaiting)) return Press::OfferUnlock;
    return Press::Preview;
}

std::vector<int> SummerSessionBook::collectAll() {
    std::vector<int> collected;
    for (int i = 0; i < kSessions; ++i)
        if (collect(i)) collected.push_back(i);
    return collected;
}

SummerSessionBook::Unlock SummerSessionBook::unlock(int session, const SpendGems& spend) {
    // firstWith gives -1 when nothing waits; without the negative test a session of -1 would match
    // it and index before the list.
    if (session < 0 || session != firstWith(kWaiting)) return Unlock::NotOffered;
    if (!spend || !spend(kUnlockGems)) return Unlock::NotEnoughGems;
    statuses_[size_t(session)] = kActive;
    if (store_) store_(statuses_);
    return Unlock::Unlocked;
}

std::string SummerSessionBook::enterName(bool entryAllowed, bool permit, bool visitedToday) const {
    const bool anyActive = has(kActive);
    // The order decides which reason wins: a missing permit hides all the others, and
    // "already_visited" needs an active session.
    if (!permit) return "not_enough_avocado";
    if (entryAllowed && anyActive && !visitedToday) return "go_to_beach";
    if (finishedCount() >= kSessions) return "completed_all";
    if (!anyActive) return "no_night";
    if (entryAllowed) return "already_visited";
    return "cannot_enter";
}

bool SummerSessionBook::enterBright(bool entryAllowed, bool permit, bool visitedToday) const {
    return entryAllowed && has(kActive) && !visitedToday && permit;
}

std::vector<int> SummerSessionBook::beachStages(int session) {
    return {4 * session, 4 * session + 1, 4 * session + 2, 4 * session + 3};
}

SummerSessionBook::Place SummerSessionBook::place(int session) {
    // Sessions 9 to 13 need their own rule because the middle row has four boxes: 8 / 5 gives row
    // 1, column 3, while session 9 must start row 2 at column 0 instead of landing in row 1,
    // column 4.
    if (session > 8) return Place{2, session - 9};
    return Place{session / 5, session % 5};
}

int64_t SummerSessionBook::sessionNoon(int64_t firstDayMidnight, int session) {
    constexpr int64_t kDay = 86400;
    return firstDayMidnight + int64_t(session) * kDay + kDay / 2;
}
