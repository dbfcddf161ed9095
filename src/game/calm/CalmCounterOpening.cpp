/*
 * Brings a profile up to date in a fixed order: basic toppings, then the stacked counter, then the
 * tablet. Toppings go first so that the chicken check sees whatever that step unlocked. The checks
 * and purchases use the profile singleton while the topping grant and the recent-purchase entry
 * use the parameter, so callers must pass that same profile.
 */
#include "game/calm/CalmCounterOpening.h"

#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/story/StoryProgress.h"
#include "core/CSVManager.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace calm_counter_opening_detail {

constexpr const char* kStackedCounter = "StackedCounter";
constexpr const char* kTablet = "MyPad";

}  // namespace calm_counter_opening_detail

void CalmCounterOpening::repairOlderSave(GameManager& manager, PlayerProfile& profile, uint32_t day) {
    namespace d = calm_counter_opening_detail;
    StoryProgress(profile).grantBasicToppings(manager);
    if (!PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has(d::kStackedCounter) &&
        PlayerToppings(manager, *PlayerProfile::getInstance()).isUnlockedById(kChicken))
        PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance())
            .buy(WriteMode::Active, d::kStackedCounter);
    // The tablet comes with the second day; it arrives as a purchase, so the delivery man brings it later.
    if (day > 1 && !PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has(d::kTablet)) {
        // Sits inside the ownership check, so a later opening does not queue the tablet again once
        // it is owned.
        profile.addRecentlyPurchasedUpgrade(
            PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).byName(d::kTablet).id);
        PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).buy(WriteMode::Active, d::kTablet);
    }
}
