/*
 * Sorts a venue's visit rows into intro guests and session customers, hands them out in that
 * order, and keeps the clock and the retry price. Judging a visit, moving the clock and selling a
 * retry are separate calls that do not trigger each other, so the scene has to sequence them: take
 * a customer, judge the score, then advance the clock or offer the retry. The clock texts and the
 * dialogue search are static and use no session state, and the countdown runs apart from the
 * session's clock.
 */
#include "game/events/EventCounterSession.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "core/NumberFormat.h"

namespace eventcountersession_detail {

constexpr const char* kActionPrefix = "do:";
// The truck's clock starts at 5:30 in the evening and runs two hours; the castle's starts at 10 and runs one.
constexpr int kTruckFirstHour = 5;
constexpr int kCastleFirstHour = 10;
constexpr int kAfternoon = 12;
constexpr float kTruckClockLength = 2.0f;
constexpr float kCastleClockLength = 1.0f;

// The quarter must be 0 to 3, giving :00, :15, :30 or :45; callers clamp it.
std::string clockText(int hour, int quarter) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", hour, quarter * 15);
    return text;
}

bool sessionRowOf(const VisitDefinition& row, int session) {
    // The day column carries the session's number, 1-based; a single-day range.
    return row.dayTest == VisitDefinition::kDayRange && row.dayFirst == session + 1 && row.dayLast == session + 1;
}

}  // namespace eventcountersession_detail

EventCounterSession::Rules EventCounterSession::foodTruckRules() {
    namespace d = eventcountersession_detail;
    Rules rules;
    rules.tag = "bonfyre_fest";
    rules.clockLength = d::kTruckClockLength;
    rules.passMark = kFoodTruckPassMark;
    return rules;
}

EventCounterSession::Rules EventCounterSession::castleRules() {
    namespace d = eventcountersession_detail;
    Rules rules;
    rules.tag = "dracula_castle";
    rules.withIntro = true;
    rules.clockLength = d::kCastleClockLength;
    rules.passMark = kCastlePassMark;
    rules.onlyFlaggedFail = true;
    rules.clockOnlyWithOrders = true;
    return rules;
}

EventCounterSession::EventCounterSession(const Rules& rules, const std::vector<VisitDefinition>& rows, int session)
    : rules_(rules), session_(session) {
    namespace d = eventcountersession_detail;
    for (const VisitDefinition& row : rows) {
        // Only the first condition of a row is compared with the tag; a tag further down the list
        // does not count.
        if (row.conditions.empty() || row.conditions.front().name != rules_.tag) continue;
        if (!d::sessionRowOf(row, session)) continue;
        if (row.timing == kVisitDuringDay) sessionVisits_.push_back(row);
        else if (row.timing == kVisitBeforeOpening && rules_.withIntro) introVisits_.push_back(row);
    }
    // Eight truck customers give steps of 2.0 / 8 = 0.25. The empty case avoids dividing by zero.
    step_ = sessionVisits_.empty() ? 0.0f : rules_.clockLength / float(sessionVisits_.size());
}

// Intro rows are erased as they are handed out, while session rows stay in place behind the
// served_ index, so sessionVisits() and the total in servedText() hold throughout. A customer
// counts as served when handed out, not when finished.
std::optional<EventCounterSession::Taken> EventCounterSession::takeNext() {
    if (!introVisits_.empty()) {
        Taken taken{introVisits_.front(), false};
        introVisits_.erase(introVisits_.begin());
        return taken;
    }
    if (served_ >= sessionVisits_.size()) return std::nullopt;
    return Taken{sessionVisits_[served_++], true};
}

bool EventCounterSession::hasNextCustomer(bool stop) const {
    // Intro guests always come, even after a leave (they come first, so none is left by then in play).
    if (!introVisits_.empty()) return true;
    return !stop && served_ < sessionVisits_.size();
}

std::string EventCounterSession::servedText() const {
    return std::to_string(served_) + " / " + std::to_string(sessionVisits_.size());
}

// Under the castle's rules an intro guest passes even with forceFail set. A score equal to the
// mark passes: 92 is enough there.
bool EventCounterSession::passes(float score, bool forceFail, bool sessionVisit) const {
    if (rules_.onlyFlaggedFail && !sessionVisit) return true;
    return !forceFail && score >= rules_.passMark;
}

void EventCounterSession::advanceClock(bool hadOrders) {
    if (rules_.clockOnlyWithOrders && !hadOrders) return;
    // The cap absorbs rounding in the summed steps and any extra call after the last customer.
    progress_ = std::min(rules_.clockLength, progress_ + step_);
}

float EventCounterSession::remaining() const {
    if (rules_.clockLength <= 0.0f) return 0.0f;
    return std::clamp(1.0f - progress_ / rules_.clockLength, 0.0f, 1.0f);
}

std::string EventCounterSession::truckClockText(float elapsed, bool twentyFourHours) {
    namespace d = eventcountersession_detail;
    // The added half shifts the hour change, because the clock starts at half past. Elapsed 0
    // gives hour 0, quarter 2, so 5:30; 0.25 gives a = 0.5, hour 1, quarter 0, so 6:00; 1 gives
    // 7:30.
    const double a = 2.0 * std::clamp(double(elapsed), 0.0, 1.0);
    const int hour = int(a + 0.5);
    const int quarter = std::clamp(int((a - hour + 0.5) * 4.0), 0, 3);
    return d::clockText(hour + d::kTruckFirstHour + (twentyFourHours ? d::kAfternoon : 0), quarter);
}

std::string EventCounterSession::castleClockText(float elapsed, bool twentyFourHours) {
    namespace d = eventcountersession_detail;
    // This clock starts on the hour, so no shift is needed: 0.6 gives quarter int(2.4) = 2, so
    // 10:30, and 1 gives hour 1, so 11:00.
    const double e = std::clamp(double(elapsed), 0.0, 1.0);
    const int hour = int(e);
    const int quarter = std::clamp(int((e - hour) * 4.0), 0, 3);
    return d::clockText(hour + d::kCastleFirstHour + (twentyFourHours ? d::kAfternoon : 0), quarter);
}

// The gems arrive by value and are only compared. The caller deducts them and must read
// retryPrice() before this call, since it doubles here.
bool EventCounterSession::buyRetry(int gems) {
    if (gems < retryPrice_) return false;
    // Doubling stops short of overflowing; nobody buys that many.
    if (retryPrice_ < (1 << 29)) retryPrice_ *= 2;
    return true;
}

// Truncation counts whole seconds only: a limit of 120 with 0.5 elapsed shows 119. When not
// running, the full limit is reported.
int EventCounterSession::Countdown::left() const {
    if (!running()) return std::max(0, limit);
    return std::max(0, int(float(limit) - elapsed));
}

bool EventCounterSession::Countdown::step(float dt) {
    if (!running()) return false;
    elapsed += dt;
    // Because left() truncates, the time is up once less than one full second remains.
    if (left() > 0) return false;
    elapsed = -1.0f;
    return true;
}

// Sets the time left instead of adding to it: with a limit of 300, extending by 120 puts elapsed
// at 180. Seconds beyond the limit are cut to the limit, since elapsed may not go negative, which
// would mean stopped.
void EventCounterSession::Countdown::extend(int seconds) { elapsed = std::max(0.0f, float(limit - seconds)); }

std::string EventCounterSession::Countdown::text() const {
    if (running()) return formatTimer(left());
    return formatTimer(std::max(0, limit));
}

DialogueLine EventCounterSession::findFinalDialogueLine(const std::string& start,
                                                        const std::function<DialogueLine(const std::string&)>& lookup) {
    namespace d = eventcountersession_detail;
    DialogueLine deepest = lookup(start);
    if (deepest.id.empty()) return deepest;
    std::set<std::string> seen{start};
    std::vector<DialogueLine> level{deepest};
    // Breadth first: each round one level deeper; the first line of the deepest level wins.
    while (!level.empty()) {
        std::vector<DialogueLine> next;
        for (const DialogueLine& line : level) {
            for (const DialogueOption& option : line.options) {
                const std::string& target = option.target;
                // rfind with position 0 matches only at the start, so this is a prefix test.
                if (target.empty() || target.rfind(d::kActionPrefix, 0) == 0) continue;
                // Marked before the lookup, so an id without a line is also looked up just once.
                if (!seen.insert(target).second) continue;
                DialogueLine found = lookup(target);
                if (found.id.empty()) continue;
                next.push_back(std::move(found));
            }
        }
        // An empty round keeps the previous level's line, which is then the answer.
        if (!next.empty()) deepest = next.front();
        level = std::move(next);
    }
    return deepest;
}
