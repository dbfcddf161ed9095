#include "core/RemoteConfig.h"
#include "game/dialogue/TextMacros.h"
#include "game/events/SeasonStories.h"
#include "night/NightMenuRules.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "core/CSVManager.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/money/Affordability.h"
#include "night/SeasonalTabRules.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "game/upgrades/ShopEquipment.h"

namespace night_menu_rules_detail {

// The chapter-2 step at which the toppings button wears its badge (the story's toppings are on offer).
constexpr uint32_t kToppingsBadgeStep = 5;
// The oven condition from which the repairs button wears its badge, and the night it always does.
constexpr int32_t kWornOven = 50;
constexpr int32_t kRepairsBadgeNight = 4;
constexpr int32_t kDecorationsBadgeNight = 3;
// The wheel moves a fifth of the view a notch.
constexpr float kWheelShare = 5.0f;
// The menu's frame: 42.6% of the screen's width, kept between 65% and 75% of its height; the side bar is 48%
// of the frame's height wide, and a category button at most 38% of it (buttons are 2.62 heights wide).
constexpr float kPanelWidthShare = 0.426f;
constexpr float kPanelLeastHeightShare = 0.65f;
constexpr float kPanelMostHeightShare = 0.75f;
constexpr float kSideBarShare = 0.48f;
constexpr float kButtonWidthShare = 0.38f;
constexpr float kButtonWidthPerHeight = 2.62f;
// The column's gaps: never under a fifteenth of a button (they still read as separate buttons), never over
// half a button (a few categories stay together in the bar's middle instead of drifting to its ends).
constexpr float kLeastGapShare = 1.0f / 15;
constexpr float kMostGapShare = 0.5f;

}  // namespace night_menu_rules_detail

NightMenuRules::Flags NightMenuRules::flagsFor(int32_t night, bool shopOnly) {
    namespace d = night_menu_rules_detail;
    GameManager* manager = GameManager::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Night 1 holds the player until pepperoni is bought, but only one who can pay for it.
    bool pepperoniPayable = profile->getFunds() >= 1;
    if (pepperoniPayable) {
        const Price price = manager->getToppingById(kPepperoniId).purchasePrice;
        pepperoniPayable = Affordability(*PlayerProfile::getInstance()).canAffordFunds(price) &&
                           Affordability(*PlayerProfile::getInstance()).canAffordGems(price);
    }
    Flags flags;
    flags.toppingPurchaseRequired =
        !shopOnly && night == 1 && !PlayerToppings(*manager, *profile).isAvailable(kPepperoniId) && pepperoniPayable;
    flags.warmerPurchaseRequired = warmerPurchaseRequired(shopOnly);
    flags.toppingsBadge = flags.toppingPurchaseRequired || profile->getChapter2Progress() == d::kToppingsBadgeStep;
    flags.repairsBadge =
        night > 0 && (ShopEquipment(*CSVManager::getInstance(), *profile).ovenCondition(night + 1) <= d::kWornOven ||
                      night == d::kRepairsBadgeNight);
    flags.decorationsBadge = night == d::kDecorationsBadgeNight || SeasonalTabRules::hasBadge("HALLOWEEN") ||
                             SeasonalTabRules::hasBadge("WINTER");
    const int32_t chapter4 = int32_t(profile->getChapter4Progress());
    for (const DrPriceItem& gadget : CSVManager::getInstance()->getDrPriceItems())
        if (gadget.number2 == chapter4) flags.gadgetsBadge = true;
    flags.flowersBadge =
        SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).isMothersDayFlowerTabShown();
    return flags;
}

bool NightMenuRules::warmerPurchaseRequired(bool shopOnly) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const PlayerUpgrades upgrades(*CSVManager::getInstance(), *profile);
    if (shopOnly || profile->getChapter3Progress() < 3 || upgrades.has(kWarmerUpgrade)) return false;
    const UpgradeInfo warmer = upgrades.byName(kWarmerUpgrade);
    if (warmer.name.empty()) return false;
    const Affordability purse(*profile);
    return purse.canAffordFunds(warmer.price) && purse.canAffordGems(warmer.price);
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
        if (!PlayerToppings(*manager, *PlayerProfile::getInstance()).isUnlocked(basic)) return true;
    return false;
}

float NightMenuRules::menuPanelHeight(float screenWidth, float screenHeight) {
    namespace d = night_menu_rules_detail;
    return std::max(std::min(d::kPanelWidthShare * screenWidth, d::kPanelMostHeightShare * screenHeight),
                    d::kPanelLeastHeightShare * screenHeight);
}

float NightMenuRules::sideBarWidth(float panelHeight) { return night_menu_rules_detail::kSideBarShare * panelHeight; }

float NightMenuRules::categoryButtonScale(float panelHeight, float frameHeight) {
    namespace d = night_menu_rules_detail;
    const float width = d::kButtonWidthPerHeight * frameHeight;
    const float room = d::kButtonWidthShare * panelHeight;
    return width > room && width > 0 ? room / width : 1.0f;
}

NightMenuRules::ColumnLayout NightMenuRules::categoryColumnLayout(float columnHeight, float buttonHeight,
                                                                  int32_t categories) {
    namespace d = night_menu_rules_detail;
    ColumnLayout layout;
    if (categories < 1 || buttonHeight <= 0) return layout;
    const float n = float(categories);
    const float evenGap = (columnHeight - n * buttonHeight) / (n + 1);
    layout.spacing = std::clamp(evenGap, d::kLeastGapShare * buttonHeight, d::kMostGapShare * buttonHeight);
    const float used = n * buttonHeight + (n + 1) * layout.spacing;
    layout.topMargin = std::max(0.0f, (columnHeight - used) / 2);
    return layout;
}

bool NightMenuRules::isInDecorationGroup(const std::string& key, const DecorItemInfo& item) {
    // The window pieces are dressing like any other in the catalogue; their window slots tell them apart.
    static const char* const kWindowSlots[] = {"WI", "WII", "WIII", "WINDOW_CURTAIN"};
    const bool window = item.subType == "DECORATION" && std::find(std::begin(kWindowSlots), std::end(kWindowSlots),
                                                                  item.slot) != std::end(kWindowSlots);
    if (key == "WINDOWS") return window;
    if (key == "ITEMS") return item.subType == "DECORATION" && !window;
    static const std::pair<const char*, const char*> kGroups[] = {
        {"COUNTERS", "COUNTER"},     {"COUNTER_ITEMS", "C_ITEM"}, {"OPENSIGNS", "OPENSIGN"},
        {"PLANT_POTS", "PLANT_POT"}, {"VASES", "FLOWER_VASE"},
    };
    for (const auto& [group, subType] : kGroups)
        if (key == group) return item.subType == subType;
    return false;
}

float NightMenuRules::wheelStepPercent(float viewExtent, float innerExtent) {
    if (innerExtent <= viewExtent) return 0.0f;
    return std::trunc(viewExtent / night_menu_rules_detail::kWheelShare) * 100.0f / (innerExtent - viewExtent);
}

std::string NightMenuRules::catalogueTabFor(const std::string& key) {
    static const std::pair<const char*, const char*> kTabs[] = {
        // The shop's dressing: the counter and what stands on it, the window, the signs, the pots and vases.
        {"COUNTERS", "DECORATION"},
        {"COUNTER_ITEMS", "DECORATION"},
        {"OPENSIGNS", "DECORATION"},
        {"WINDOWS", "DECORATION"},
        {"PLANT_POTS", "DECORATION"},
        {"VASES", "DECORATION"},
        {"ITEMS", "DECORATION"},
        {"TABLE_ITEMS", "TABLES"},
        {"KITCHEN_ITEMS", "KITCHEN"},
        {"MYPAD_CASES", "MYPAD"},
        {"BOXES", "PIZZABOX"},
        {"WALLS", "WALL"},
        {"SKINS_DIALOGUE", "DIALOGUE_BUBBLE"},
        {"TROPHY_EMBLEM", "TROPHY"},
        {"TOPPING_SKINS", "TOPPING_SKIN"},
    };
    for (const auto& [asked, tab] : kTabs)
        if (key == asked) return tab;
    return key;
}
