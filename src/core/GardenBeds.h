#pragma once
// The whole counter garden as one value: when it was last brought up to date, the seed stock and the 24
// slots (4 beds of 6). Every garden screen loads it from the profile (PlayerProfile::loadCounterGarden),
// advances and changes its own copy, and stores it back (PlayerProfile::saveCounterGarden). Copied freely.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/GardenPlant.h"

struct GardenBeds {
    static constexpr int kBeds = 4;
    static constexpr int kSlotsPerBed = 6;
    static constexpr int kSeedTypes = 14;

    // Server time in seconds of the last growth update, kept under "counter_garden_prevDay".
    int32_t lastUpdateTime = 0;
    // (seed type, count) for seed types 0 to 13 in order.
    std::vector<std::pair<int32_t, int32_t>> seeds;
    // Bed 0 slots 0-5, then bed 1, bed 2, bed 3.
    std::vector<GardenPlant> slots;
};
