#pragma once
// One row of "news.csv": an item of the television news that opens a day. Rows are grouped by `key`
// ("STORY", "LOG_IN", "ZA_FACT" ...); the day's opening picks from the groups.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ConditionTerm.h"

struct NewsEntry {
    int32_t id = -1;
    std::string key;
    std::vector<ConditionTerm> conditions;
    std::string story;          // "STORY" and "EVENT" rows: the story whose progress they follow
    std::string storyProgress;  // ... and the progress at which they apply
    std::string text;           // the line shown; a format for "DAY_PARAM" rows
    int32_t visual = -1;        // the picture number on the studio television; 0 or less: none
    bool skippable = false;     // the show offers its skip control while this item runs
    // the speaker in the news show ("LOCAL_REVIEW", "CRITIC_REVIEW", "DR_PRICE", "OLIVER"; anything else: the
    // newscaster); "DAY_PARAM" rows: their text is a format
    std::string action;
};
