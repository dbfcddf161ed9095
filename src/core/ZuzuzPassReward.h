#pragma once
// One level's reward on a track of the pizza pass.
#include <cstdint>
#include <string>

struct ZuzuzPassReward {
    int32_t level = 0;
    std::string kind;
    std::string picture;
    int32_t amount = 0;
};
