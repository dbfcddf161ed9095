#pragma once
// One row of "genericEventsInfo.csv": a generic timed event. The game rules pick the current event from
// this list; its three remote-configuration keys switch it on and give its dates, and `taskTable` names the
// table of its tasks. A short event ("generic_short") has 5 reward steps a task, a long one 10.
#include <cstdint>
#include <string>
#include <vector>

#include "core/EventReward.h"

struct GenericEventInfo {
    bool enabled = false;
    int32_t longForm = 0;              // 0 for "generic_short", else 1
    std::string titleKey;              // column 5: popup-line key of the title
    std::string ribbonDecoration;      // column 6
    std::string eventId;               // column 1; empty when no event is current
    std::vector<EventReward> rewards;  // not filled by the table
    std::string buttonIcon;            // column 7
    std::string switchKey;             // column 2 + "_ENABLED"
    std::string startDateKey;          // column 2 + "_START_DATE"
    std::string endDateKey;            // column 2 + "_END_DATE"
    std::string shopTab;               // column 12: the night shop's tab key the event's shop button opens
    int32_t stepCount = 10;            // 5 for "generic_short"
    std::string taskTable;             // column 13, without ".csv"
    std::string artSheet;              // column 8
    std::string boxOverlay;            // column 9
    std::string shineImage;            // column 10
    std::string infoVariant;           // column 11
    std::string completionStat;        // column 4
};
