#pragma once
// One seasonal story of the tablet's timeline: a title, a cover, up to eight lines that unlock one after another
// as the event goes on, and its state, worked out from the player's event keys. The event-story registry
// (EventSystem) owns the stories and refreshes them; screens read copies or the registry's own records.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct EventStory {
    // Also the event name of the story's profile keys ("<id>_started", "<id>_event_progress" ...).
    std::string id;
    // The remote-configuration keys that switch the story on and give its window.
    std::string startDateKey;
    std::string endDateKey;
    std::string enabledKey;
    // Story-app line keys of the quit prompt, its yes and its no; empty when the story has none.
    std::string quitPromptKey;
    std::string quitYesKey;
    std::string quitNoKey;
    bool started = false;
    bool over = false;
    bool alwaysAvailable = false;
    bool changed = false;  // the state differs from the one last stored
    bool completed = false;
    bool shownInTimeline = true;
    int32_t endDay = 0;
    int32_t progress = 0;
    int32_t progressCount = 0;
    int32_t timelineNumber = 1;  // read by the timeline screen: 2 for the autumn story
    std::string imageName;
    std::string characterName;  // whose visit count the state may follow; empty: none
    std::string extraText;
    std::array<uint8_t, 3> colour{};
    // Event progress (or -1 for any other) -> visit-count threshold -> the state shown.
    std::map<int32_t, std::map<int32_t, int32_t>> stateMap;
    int32_t state = 0;
    std::string title;
    std::vector<std::string> descriptionLines;
    // For line i, the days after the start date from which it can be read.
    std::vector<int32_t> unlockDayOffsets;

    // Always available, or switched on and today inside its window.
    bool isAvailableNow() const;
    bool isActive() const { return started && !over; }
    // Line `index` (below 0: the one of the current state), clamped to the lines there are; "" without lines.
    std::string getDescriptionLine(int index) const;
    // "Next part unlocks on <date>" for the line after the current state; "" when no date is known for it.
    std::string getLockedLine() const;
};
