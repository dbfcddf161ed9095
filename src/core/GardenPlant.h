#pragma once
// A plant of the garden: one row of "gardenPrepPlantData.csv", completed with the state of one bed slot by
// the garden. A fresh copy of a table row carries the table's values and a default slot state; the garden
// sets the state fields when it loads a slot. Copied freely.
#include <cstdint>
#include <string>

struct GardenPlant {
    int32_t seedType = 0;             // plant id (column 16); -1 in an empty slot
    std::string cropCode;             // topping code of the crop (column 1)
    std::string name;                 // plant key name (column 0), the lookup key
    bool enabled = false;             // column 2 is "TRUE" or "true"
    int32_t sortOrder = 0;            // column 3
    std::string refineUpgrade;        // column 4: the upgrade that makes a planting refined
    int32_t reservedA = 0;            // column 15: crop pieces shown at harvest
    int32_t harvestYield = 0;         // column 7
    int32_t growthTimer = 0;          // slot state
    int32_t maxGrowth = 0;            // slot state
    int32_t growthCap = 0;            // column 5
    int32_t growthTime = 0;           // column 6
    int32_t weedTimer = 0;            // column 8 in a fresh row
    int32_t weedChance = 0;           // column 9
    int32_t weedCount = 0;            // slot state
    int32_t growthStage = 1;          // slot state
    int32_t plantState = 0;           // slot state
    bool refined = false;             // slot state
    int32_t reservedB = 0;            // column 10
    int32_t refinedGrowthTime = 0;    // column 11
    int32_t refinedHarvestYield = 0;  // column 12
    int32_t refinedWeedInterval = 0;  // column 13
    int32_t refinedWeedChance = 0;    // column 14
};
