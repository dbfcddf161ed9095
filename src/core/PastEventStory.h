#pragma once
// One row of "pastEventStories.csv": an event whose story the tablet's timeline can replay. Stories
// with an order of 0 or below follow their configured dates.
#include <cstdint>
#include <string>

struct PastEventStory {
    bool enabled = false;
    std::string id;              // the event id, the lookup key
    std::string startDateKey;    // column 2 + "_START_DATE"
    std::string endDateKey;      // column 2 + "_END_DATE"
    std::string titleKey;        // column 3: story-app line key
    std::string descriptionKey;  // column 4: story-app line key
    std::string art;             // column 5: card texture without ".ccz"
    int32_t order = -1;
};
