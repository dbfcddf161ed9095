/*
 * Turns the seconds used in a visit into a percentage and a mood. Each advance adds time, derives
 * both from the share left and keeps the result as the last reading, which a stopped clock goes on
 * returning. Running out of time stops the clock until start is called again.
 */
#include "game/story/VisitClock.h"

namespace visits {

namespace visit_clock_detail {
// Below half the time the host looks irritated, below a fifth mad; the meter never cheers up by itself.
constexpr float kIrritatedBelow = 0.5f;
constexpr float kMadBelow = 0.2f;
}  // namespace visit_clock_detail

int meterPercent(float elapsed, float length) {
    if (length <= 0.0f || elapsed >= length) return 0;
    const float ratio = (length - elapsed) / length;
    return static_cast<int>(ratio * 100.0f);
}

void VisitClock::start() {
    elapsed_ = 0.0f;
    mood_ = kMoodNormal;
    running_ = true;
    last_ = Reading();
}

VisitClock::Reading VisitClock::advance(float dt) {
    namespace d = visit_clock_detail;
    if (!running_) return last_;
    Reading out;
    elapsed_ += dt;
    if (elapsed_ >= kVisitLength) {
        out.percent = 0;
        out.moodChanged = mood_ != kMoodMad;
        mood_ = kMoodMad;
        out.mood = mood_;
        out.timeUp = true;
        running_ = false;
        last_ = out;
        return out;
    }
    const float ratio = (kVisitLength - elapsed_) / kVisitLength;
    out.percent = static_cast<int>(ratio * 100.0f);
    // With half the time or more left the current mood stands, including one given through
    // setMood.
    int wanted = mood_;
    if (ratio < d::kMadBelow) wanted = kMoodMad;
    else if (ratio < d::kIrritatedBelow) wanted = kMoodIrritated;
    out.moodChanged = wanted != mood_;
    mood_ = wanted;
    out.mood = mood_;
    last_ = out;
    return out;
}

bool VisitClock::applyMissedTap(Reading* after) {
    if (!running_ || elapsed_ == 0.0f) return false;
    elapsed_ += kMissedTapPenalty;
    // A zero step applies the penalty through the normal path: 490 seconds become 510 and the
    // visit ends at once.
    const Reading out = advance(0.0f);
    if (after) *after = out;
    return true;
}

}  // namespace visits
