#pragma once
// A season of the pizza pass: two rows of "zuzuzPass.csv", the first giving the season and its free track,
// the second its chef track on the same thresholds. The pass manager fills the switch and the dates from
// remote configuration. A default season (empty id, no levels, switched off) stands for "no season".
#include <cstdint>
#include <string>
#include <vector>

#include "core/ZuzuzPassLevel.h"

struct ZuzuzPassSeason {
    std::string id;           // such as "truffle01"
    std::string toppingCode;  // the season's topping in the toppings table
    int32_t number = 0;       // the named conditions find seasons by it
    std::string contentKey;   // story content switched on while the season is the current one
    int32_t levelCount = 0;
    std::vector<ZuzuzPassLevel> freeLevels;  // level 0 first
    std::vector<ZuzuzPassLevel> chefLevels;  // level i has the threshold of free level i
    bool enabled = false;                    // from remote configuration, like the two dates
    std::string startDate;                   // month/day, first day of the season
    std::string endDate;                     // month/day, the day it is over
};
