#include "night/NightMenuRules.h"

#include <algorithm>
#include <cmath>

#include "core/CSVManager.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "night/SeasonalTabRules.h"

namespace night_menu_rules_detail {

// The chapter-2 step at which the toppings button wears its badge (the story's toppings are on offer).
constexpr uint32_t kToppingsBadgeStep = 5;
// The oven condition from which the repairs button wears its badge, and the night it always does.
constexpr int32_t kWornOven = 50;
constexpr int32_t kRepairsBadgeNight = 4;
constexpr int32_t kDecorationsBadgeNight = 3;
// The wheel moves a fifth of the view a notch.
constexpr float kWheelShare = 5.0f;

}  // namespace night_menu_rules_detail

NightMenuRules::Flags NightMenuRules::flagsFor(int32_t night, bool shopOnly) {
    namespace d = night_menu_rules_detail;
    GameManager* manager = GameManager::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Night 1 holds the player until pepperoni is bought, but only one who can pay for it.
    bool pepperoniPayable = profile->getFunds() >= 1;
    if (pepperoniPayable) {
        const Price price = manager->getToppingById(kPepperoniId).purchasePrice;
        pepperoniPayable = manager->canAffordFunds(price) && manager->canAffordGems(price);
    }
    Flags flags;
    flags.toppingPurchaseRequired =
        !shopOnly && night == 1 && !manager->isToppingAvailable(kPepperoniId) && pepperoniPayable;
    flags.toppingsBadge = flags.toppingPurchaseRequired || profile->getChapter2Progress() == d::kToppingsBadgeStep;
    flags.repairsBadge =
        night > 0 && (manager->getOvenCondition(night + 1) <= d::kWornOven || night == d::kRepairsBadgeNight);
    flags.decorationsBadge = night == d::kDecorationsBadgeNight || SeasonalTabRules::hasBadge("HALLOWEEN") ||
                             SeasonalTabRules::hasBadge("WINTER");
    return flags;
}

std::string NightMenuRules::lockedCategoryOn(int32_t night) {
    if (night == 1) return "UPGRADES";
    if (night == 2 || night == 3) return "REPAIRS";
    return "";
}

int32_t NightMenuRules::lockedNightsLeft(const std::string& key, int32_t night) {
    if (key == "UPGRADES") return 1;
    if (key == "REPAIRS") return std::max(1, 4 - night);
    return 0;
}

std::string NightMenuRules::playMoreToUnlockText(int32_t nights) {
    const std::string line = CSVManager::getInstance()->getMiscLine("play_more_to_unlock");
    return applyFormTokens(formatLocalized(line, nights), false);
}

bool NightMenuRules::hasToppingsNotification(int32_t night) {
    if (PlayerProfile::getInstance()->getRevovureOffer() != static_cast<uint32_t>(night)) return false;
    const GameManager* manager = GameManager::getInstance();
    for (const char* basic : {"PEPPERONI", "SAUSAGE", "MUSHROOM", "OLIVE", "ONION", "PEPPER"})
        if (!manager->isToppingUnlocked(basic)) return true;
    return false;
}

float NightMenuRules::wheelStepPercent(float viewExtent, float innerExtent) {
    if (innerExtent <= viewExtent) return 0.0f;
    return std::trunc(viewExtent / night_menu_rules_detail::kWheelShare) * 100.0f / (innerExtent - viewExtent);
}
