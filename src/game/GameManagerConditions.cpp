// What the named conditions ask of the rules besides the rules' own tests: the garden's attention and
// neglect tests over the stored beds.
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/garden/GardenGrowth.h"

namespace gamemanager_conditions_detail {
constexpr const char* kDaysSinceHarvestKey = "counter_garden_days_since_harvest";
constexpr int32_t kNeglectedAfterDays = 3;
}  // namespace gamemanager_conditions_detail

bool GameManager::doesAnyPlantNeedAttention() const {
    return GardenGrowth::bedNeedsAttention(*PlayerProfile::getInstance(), -1);
}

bool GameManager::isGardenNeglected() const {
    namespace d = gamemanager_conditions_detail;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    return profile->getBool(d::kDaysSinceHarvestKey, false) &&
           profile->getCounterGardenNotVisitedDays() >= d::kNeglectedAfterDays;
}
