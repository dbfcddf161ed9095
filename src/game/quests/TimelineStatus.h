#pragma once
// What the tablet's story timeline shows on its cards and which tab it opens on: the rules of the timeline
// app, kept apart from its scene so they can be checked without one. A status is also the name of the card's
// banner pictures and the end of its caption key ("event_card_progress_" + status).
#include <string>

#include "core/PastEventStory.h"

namespace timeline_status {

inline constexpr const char* kLocked = "locked";
inline constexpr const char* kInProgress = "in_progress";
inline constexpr const char* kCompleted = "completed";
inline constexpr const char* kIncomplete = "incomplete";
// A past event ended this many days ago or fewer still counts as this year's, missed ("incomplete"), even when
// its dates come round again.
inline constexpr int kDaysBeforeAnEventReturns = 306;

// Chapter card `chapter` (1 to 5) while the player is in `currentChapter`; the last chapter counts as
// finished once its story progress `lastChapterProgress` is "completed".
std::string chapterStatus(int chapter, int currentChapter, const std::string& lastChapterProgress);

// What the past event's card needs to know, read from the profile, the remote configuration and the clock.
struct PastEventFacts {
    bool completed = false;      // the player finished its story
    std::string start, end;      // its configured month/day dates; empty when not configured
    int daysSinceEnd = 0;        // whole days since the last passing of its end date
    bool todayInWindow = false;  // today lies between start and end
};
std::string pastEventStatus(const PastEventStory& event, const PastEventFacts& facts);
// The facts as the game holds them now.
PastEventFacts readPastEventFacts(const PastEventStory& event);

// The tab the timeline opens on: the story (1) from day 3 when a story is there to show, else the chapters (0).
int startTab(int day, bool storyTabAvailable);

}  // namespace timeline_status
