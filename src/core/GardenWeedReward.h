#pragma once
// One row of "gardenPrepWeedRewards.csv": what pulling a weed may give ("fund", "gem" or "seed"), how much,
// and the chance in percent. The garden sets the picture when it draws the reward.
#include <cstdint>
#include <string>

struct GardenWeedReward {
    std::string kind;
    int32_t amount = 0;
    float chance = 0.0f;
    std::string picture;
};
