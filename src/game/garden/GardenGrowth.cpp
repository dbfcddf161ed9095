#include "game/garden/GardenGrowth.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/CSVManager.h"
#include "core/GardenBeds.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"

namespace garden_growth_detail {

constexpr int32_t kEmptySlot = -1;
constexpr int32_t kGrowing = 1;
constexpr int32_t kGrown = 4;
constexpr int32_t kHealthy = 5;
constexpr int32_t kMostWeeds = 3;

// A timer keeps counting down while a grown plant waits; it never wraps round to a long wait.
int32_t countDown(int32_t timer, int32_t seconds) {
    return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, int64_t(timer) - seconds));
}

// A weed interval must be positive; a table row that says otherwise would divide by zero, so it counts as
// one second and says so once.
int32_t weedInterval(int32_t seconds, int32_t seedType) {
    if (seconds > 0) return seconds;
    engine::logOnce("garden-weed-interval-" + std::to_string(seedType),
                    "gardenPrepPlantData.csv: plant %d has a weed interval of %d s; 1 s is used", seedType, seconds);
    return 1;
}

// Growth, then weeds, of one planted slot; `row` is a fresh copy of the seed's table row.
void advanceSlot(GardenPlant& slot, const GardenPlant& row, int32_t elapsed) {
    if (slot.plantState == kGrowing) {
        slot.growthTimer = countDown(std::min(slot.growthTimer, row.growthCap), elapsed);
        if (slot.growthTimer <= 0) {
            // A timer that ran out while stages remain stays spent and takes a stage at each later update.
            --slot.growthStage;
            if (slot.growthStage <= 0) {
                slot.plantState = kGrown;
                slot.growthTimer = 0;
            }
        }
    } else if (slot.plantState == kGrown) {
        slot.weedCount = 0;
    }

    slot.weedTimer = countDown(slot.weedTimer, elapsed);
    if (slot.weedTimer > 0 || slot.plantState == kGrown) return;
    // Each whole interval overshot is one chance of a weed; the next countdown keeps the part left over.
    const int64_t overshoot = -int64_t(slot.weedTimer);
    const int64_t rolls = overshoot / weedInterval(row.weedTimer, row.seedType);
    const int32_t chance = slot.refined ? row.refinedWeedChance : row.weedChance;
    // Three weeds is all a plant holds, so a long absence stops rolling there.
    for (int64_t roll = 0; roll < rolls && slot.weedCount < kMostWeeds; ++roll)
        if (randomInt(100) + 1 <= chance) slot.weedCount = std::min(slot.weedCount + 1, kMostWeeds);
    const int64_t interval = weedInterval(slot.refined ? row.refinedWeedInterval : row.weedTimer, row.seedType);
    slot.weedTimer = static_cast<int32_t>(interval - overshoot % interval);
}

bool isPlanted(const GardenPlant& slot) { return slot.seedType != kEmptySlot; }

// Whether slot `index` of the beds lies in `bed` (-1: any bed).
bool inBed(size_t index, int bed) { return bed == -1 || static_cast<int>(index) / GardenBeds::kSlotsPerBed == bed; }

}  // namespace garden_growth_detail

void GardenGrowth::updatePlants(GardenBeds& beds, int32_t elapsedSeconds) const {
    using namespace garden_growth_detail;
    beds.lastUpdateTime = static_cast<int32_t>(getServerTime());
    // A clock set back does not make the plants wait longer: no time has passed for them.
    const int32_t elapsed = std::max(0, elapsedSeconds);
    for (GardenPlant& slot : beds.slots) {
        if (!isPlanted(slot)) continue;
        advanceSlot(slot, tables_.getGardenPlant(slot.seedType), elapsed);
    }
    profile_.saveCounterGarden(beds);
}

bool GardenGrowth::bedNeedsAttention(const PlayerProfile& profile, int bed) {
    using namespace garden_growth_detail;
    if (bed < -1 || bed >= GardenBeds::kBeds) return false;
    const GardenBeds garden = profile.loadCounterGarden();
    for (size_t i = 0; i < garden.slots.size(); ++i) {
        if (!inBed(i, bed)) continue;
        const GardenPlant& plant = garden.slots[i];
        if (isPlanted(plant) && plant.plantState != kGrowing && plant.plantState != kHealthy) return true;
    }
    return false;
}

bool GardenGrowth::isBedEmpty(const PlayerProfile& profile, int bed) {
    using namespace garden_growth_detail;
    if (bed < -1 || bed >= GardenBeds::kBeds) return true;
    const GardenBeds garden = profile.loadCounterGarden();
    for (size_t i = 0; i < garden.slots.size(); ++i)
        if (inBed(i, bed) && isPlanted(garden.slots[i])) return false;
    return true;
}

int32_t GardenGrowth::shortestGrowthTimer(const PlayerProfile& profile) {
    using namespace garden_growth_detail;
    int32_t shortest = -1;
    for (const GardenPlant& slot : profile.loadCounterGarden().slots)
        if (isPlanted(slot) && slot.plantState == kGrowing && (shortest < 0 || slot.growthTimer < shortest))
            shortest = slot.growthTimer;
    return shortest;
}

bool GardenGrowth::isNeglected(const PlayerProfile& profile) {
    constexpr const char* kDaysSinceHarvestKey = "counter_garden_days_since_harvest";
    constexpr int32_t kNeglectedAfterDays = 3;
    return profile.getBool(kDaysSinceHarvestKey, false) &&
           profile.getCounterGardenNotVisitedDays() >= kNeglectedAfterDays;
}
