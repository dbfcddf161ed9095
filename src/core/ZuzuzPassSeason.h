#pragma once
// A season of the pizza pass: two rows of "zuzuzPass.csv", the first giving the season and its free track,
// the second its second track. The pass manager fills the switch and the dates from remote configuration.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ZuzuzPassReward.h"

struct ZuzuzPassSeason {
    std::string id;
    std::string name;
    int32_t number2 = 0;
    std::string text3;
    int32_t levelCount = 0;
    std::vector<ZuzuzPassReward> freeTrack;
    std::vector<ZuzuzPassReward> secondTrack;
    bool enabled = false;
    std::string startDate;
    std::string endDate;
};
