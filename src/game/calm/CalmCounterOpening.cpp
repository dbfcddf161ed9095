#include "game/calm/CalmCounterOpening.h"

#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/story/StoryProgress.h"

namespace calm_counter_opening_detail {

constexpr const char* kStackedCounter = "StackedCounter";
constexpr const char* kTablet = "MyPad";

}  // namespace calm_counter_opening_detail

void CalmCounterOpening::repairOlderSave(GameManager& manager, PlayerProfile& profile, uint32_t day) {
    namespace d = calm_counter_opening_detail;
    StoryProgress(profile).grantBasicToppings(manager);
    if (!manager.hasUpgrade(d::kStackedCounter) && manager.isToppingUnlockedById(kChicken))
        manager.buyUpgrade(WriteMode::Active, d::kStackedCounter);
    // The tablet comes with the second day; it arrives as a purchase, so the delivery man brings it later.
    if (day > 1 && !manager.hasUpgrade(d::kTablet)) {
        profile.addRecentlyPurchasedUpgrade(manager.getUpgradeByName(d::kTablet).id);
        manager.buyUpgrade(WriteMode::Active, d::kTablet);
    }
}
