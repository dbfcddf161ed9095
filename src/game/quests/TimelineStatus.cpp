/*
 * Decides the timeline's card statuses and opening tab from plain values, with readPastEventFacts
 * as the one function that touches the profile, the configuration and the clock.
 */
#include "game/quests/TimelineStatus.h"

#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"

namespace timeline_status {

namespace {
constexpr int kLastChapter = 5;
constexpr int kFirstStoryTabDay = 3;
}  // namespace

std::string chapterStatus(int chapter, int currentChapter, const std::string& lastChapterProgress) {
    int current = currentChapter;
    // Chapter 5 has no successor to move the player on, so a finished story counts as chapter 6
    // and card 5 falls through to completed.
    if (current == kLastChapter && lastChapterProgress == kCompleted) current = kLastChapter + 1;
    if (current < chapter) return kLocked;
    return current == chapter ? kInProgress : kCompleted;
}

std::string pastEventStatus(const PastEventStory& event, const PastEventFacts& facts) {
    if (facts.completed) return kCompleted;
    // Only events that follow their configured dates can be running again.
    if (event.order >= 0) return kIncomplete;
    if (facts.start.empty() || facts.end.empty()) return kIncomplete;
    // Must come after the test for empty dates, since daysSinceEnd stays 0 without an end date. An
    // end 305 days ago is still incomplete; from 306 on, the window decides between in progress
    // and locked.
    if (facts.daysSinceEnd < kDaysBeforeAnEventReturns) return kIncomplete;
    return facts.todayInWindow ? kInProgress : kLocked;
}

PastEventFacts readPastEventFacts(const PastEventStory& event) {
    PastEventFacts facts;
    facts.completed = PlayerProfile::getInstance()->isEventStoryCompleted(event.id);
    const RemoteConfig* config = RemoteConfig::getInstance();
    facts.start = config->getString(event.startDateKey);
    facts.end = config->getString(event.endDateKey);
    if (!facts.end.empty()) facts.daysSinceEnd = getDaysSinceDate(facts.end, getServerTime());
    // The window needs both dates; with either one empty the flag keeps its default of false.
    if (!facts.start.empty() && !facts.end.empty()) facts.todayInWindow = isTodayInDateWindow(facts.start, facts.end);
    return facts;
}

int startTab(int day, bool storyTabAvailable) { return day >= kFirstStoryTabDay && storyTabAvailable ? 1 : 0; }

}  // namespace timeline_status
