// Which garden seeds may be planted and offered. The chapter-4 tutorials unlock garlic, tomato and jalapeno
// as they run; the summer event lends the avocado to players who received it; every other seed follows its
// crop topping.
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"

namespace gamemanager_plant_unlock_detail {

constexpr int32_t kNoSeed = -1;
constexpr int32_t kGarlicSeed = 8;
constexpr int32_t kTomatoSeed = 1;
constexpr int32_t kJalapenoSeed = 9;
constexpr int32_t kAvocadoSeed = 10;

constexpr const char* kGarlicTutorialStarted = "CHAPTER4_GARLIC_TUTORIAL_STARTED";
constexpr const char* kTomatoTutorialDone = "chapter_4_garden_tomato_tutorial_done";
constexpr const char* kJalapenoTutorialDone = "chapter_4_garden_jalapeno_tutorial_done";

}  // namespace gamemanager_plant_unlock_detail

bool GameManager::isPlantUnlocked(int32_t seedType, bool strict) const {
    namespace d = gamemanager_plant_unlock_detail;
    if (seedType == d::kNoSeed) return false;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    if (seedType == d::kGarlicSeed &&
        (profile->isChapter4GardenGarlicTutorialDone() || profile->getBool(d::kGarlicTutorialStarted, false)))
        return true;
    if (seedType == d::kTomatoSeed && profile->getBool(d::kTomatoTutorialDone, false)) return true;
    if (seedType == d::kJalapenoSeed && profile->getBool(d::kJalapenoTutorialDone, false)) return true;
    if (seedType == d::kAvocadoSeed && !strict && isSummer23Active() && profile->hasSummer23ReceivedAvocado())
        return true;
    const GardenPlant plant = CSVManager::getInstance()->getGardenPlant(seedType);
    const std::map<std::string, int32_t> codes = getToppingCodeMap();
    const auto crop = codes.find(plant.cropCode);
    return plant.enabled && crop != codes.end() && isToppingUnlockedById(crop->second);
}
