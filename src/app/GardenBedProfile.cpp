/*
 * Sets up one garden bed for a close-up by rewriting part of what seedGardenSceneProfile() leaves.
 * It loads the garden into a local copy, replaces four slots, sets the seed counts, and saves the
 * copy back. Nothing done to the copy reaches the profile before saveCounterGarden(). The
 * fertiliser and the upgrade are written to the profile directly.
 */
#include "app/GardenBedProfile.h"

#include <utility>

#include "app/GardenSceneProfile.h"
#include "core/CSVManager.h"
#include "core/GardenBeds.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/GameManager.h"
#include "game/garden/GardenBedRules.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace garden_bed_profile_detail {

constexpr int kBed = 2;
constexpr int32_t kGarlic = 8, kTomato = 1, kJalapeno = 9;
constexpr int32_t kThreeHours = 3 * 3600;
constexpr int32_t kGarlicSeeds = 5, kTomatoSeeds = 120;
// Seeds bought at past seed sales, of the crops the garden grows: eggplant, onion and basil.
constexpr std::pair<int32_t, int32_t> kBoughtSeeds[] = {{0, 3}, {2, 4}, {5, 6}};
constexpr int32_t kFertilizer = 2;
constexpr int32_t kGreenThumb = 30;

// Starts from the crop's table row and fills in the running state. The refined flag chooses which
// growth time becomes maxGrowth, and growthTimer is the time still to go, so a grown plant has 0.
GardenPlant planted(int32_t seed, int32_t state, int32_t timeLeft, bool refined) {
    GardenPlant plant = CSVManager::getInstance()->getGardenPlant(seed);
    plant.seedType = seed;
    plant.plantState = state;
    plant.growthStage = 1;
    plant.refined = refined;
    plant.maxGrowth = refined ? plant.refinedGrowthTime : plant.growthTime;
    plant.growthTimer = timeLeft;
    return plant;
}

}  // namespace garden_bed_profile_detail

void seedGardenBedProfile() {
    namespace d = garden_bed_profile_detail;
    // Has to run first: it assigns every slot of the garden afresh and would wipe out the plants
    // set below.
    seedGardenSceneProfile();
    PlayerProfile* profile = PlayerProfile::getInstance();
    GardenBeds beds = profile->loadCounterGarden();
    // Returns a reference into `beds`, so assigning to slot(n) changes the copy in place.
    auto slot = [&](int index) -> GardenPlant& {
        return beds.slots[static_cast<size_t>(d::kBed * GardenBeds::kSlotsPerBed + index)];
    };
    slot(0) = d::planted(d::kGarlic, garden_bed::kGrown, 0, false);
    slot(1) = d::planted(d::kTomato, garden_bed::kGrowing, d::kThreeHours, false);
    slot(1).weedCount = 2;
    // Its weeds stay put for the first minutes of the scene.
    slot(1).weedTimer = slot(1).weedTimer * 4;
    GardenPlant jalapeno = d::planted(d::kJalapeno, garden_bed::kGrowing, 0, true);
    // Half of maxGrowth is known only once planted() has chosen the refined span, so the timer
    // passed above is 0 and is set here.
    jalapeno.growthTimer = jalapeno.maxGrowth / 2;
    slot(2) = jalapeno;
    slot(3) = garden_bed::emptiedSlot(CSVManager::getInstance()->getGardenPlant(0));
    // Changes the counts of seeds already in the garden's list; a crop without an entry is not
    // added.
    for (auto& [seed, count] : beds.seeds) {
        if (seed == d::kGarlic) count = d::kGarlicSeeds;
        if (seed == d::kTomato) count = d::kTomatoSeeds;
        for (const auto& [bought, bag] : d::kBoughtSeeds)
            if (seed == bought) count = bag;
    }
    // Stamped with the current server time, so the timers above count from now.
    beds.lastUpdateTime = static_cast<int32_t>(getServerTime());
    profile->saveCounterGarden(beds);
    profile->setCounterGardenFertilizerCount(d::kFertilizer);
    PlayerUpgrades(*CSVManager::getInstance(), *profile).buy(WriteMode::Persistent, "GreenThumb");
    // Written after the purchase, so this count is the one that stands.
    profile->setInt("garden_greenthumb", d::kGreenThumb, true);
}
