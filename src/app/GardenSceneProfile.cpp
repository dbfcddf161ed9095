#include "app/GardenSceneProfile.h"

#include "app/GardenReadyProfile.h"
#include "core/CSVManager.h"
#include "core/GardenBeds.h"
#include "garden/GardenPictureRules.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/decor/DecorManager.h"

namespace garden_scene_profile_detail {

constexpr int kPlantedBed = 2;
constexpr int32_t kGrowing = 1;
constexpr int32_t kWithered = 3;
constexpr int32_t kGrown = 4;
// The garden items placed: the wooden fence, the tree row, the ferny bushes and the rainbow elephant.
constexpr int32_t kPlacedItems[] = {1, 103, 115, 119};

struct Planting {
    int32_t seed;
    int32_t state;
    // Growth done so far, in twelfths of the plant's growth span, and seconds beyond that.
    int32_t twelfths;
    int32_t extraSeconds;
};
// Slot 5's tomato turns to its next growth picture 30 s after the garden opens.
constexpr Planting kBedTwo[6] = {
    {8, kGrowing, 0, 0},    // garlic, just planted
    {0, kGrown, 12, 0},     // eggplant, ready to pick
    {5, kGrowing, 6, 0},    // basil, half way
    {9, kWithered, 0, 0},   // jalapeno, withered
    {2, kGrowing, 10, 0},   // onion, nearly there
    {1, kGrowing, 3, -30},  // tomato, half a minute before its third twelfth
};

}  // namespace garden_scene_profile_detail

void seedGardenSceneProfile() {
    namespace d = garden_scene_profile_detail;
    seedGardenReadyProfile();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setBool("chapter4_garden_reset", true, true);
    profile->setBool("counter_garden_scrolled_first_time", true, true);
    GardenBeds beds = profile->loadCounterGarden();
    beds.slots.assign(GardenBeds::kBeds * GardenBeds::kSlotsPerBed, garden_picture::emptySlot());
    const CSVManager* tables = CSVManager::getInstance();
    for (int slot = 0; slot < GardenBeds::kSlotsPerBed; ++slot) {
        const d::Planting& planting = d::kBedTwo[slot];
        GardenPlant plant = tables->getGardenPlant(planting.seed);
        plant.seedType = planting.seed;
        plant.plantState = planting.state;
        plant.growthStage = 1;
        plant.maxGrowth = plant.growthCap;
        const int32_t done = plant.growthCap / 12 * planting.twelfths + planting.extraSeconds;
        plant.growthTimer = planting.state == d::kGrown ? 0 : plant.growthCap - done;
        beds.slots[static_cast<size_t>(d::kPlantedBed * GardenBeds::kSlotsPerBed + slot)] = plant;
    }
    beds.lastUpdateTime = static_cast<int32_t>(getServerTime());
    profile->saveCounterGarden(beds);
    DecorManager* decor = DecorManager::getInstance();
    for (int32_t id : d::kPlacedItems) decor->equipGardenItem(id);
}
