#include "core/RemoteConfig.h"
#include "game/art/CounterSheets.h"

#include <algorithm>

#include "core/DecorItemInfo.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/seasons/ZuzuzPassManager.h"
#include "game/ToppingStock.h"
#include "core/CSVManager.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace counter_sheets_detail {

constexpr const char* kShopItems = "0_SHOP_ITEM";
constexpr const char* kFloors = "2_SHOP_FLOOR";
constexpr const char* kBoxes = "3_KITCHEN_PIZZABOX";
// The oven the kitchen shows when the profile names none (or one without a look of its own).
constexpr int kDefaultOvenItem = 465;
// Topping ids the kitchen may offer a bin for. Pepperoni stands on the first day's table, locked, and is the
// player's from the second day; the event's topping is the player's once any of it is in stock.
constexpr int kLastRealTopping = 29;
constexpr int kPepperoni = 3;
constexpr int kEventTopping = 14;
// Every counter loads these, whatever the player owns.
constexpr const char* kFixedSheets[] = {
    "UI Sprites",         "Counter Sprites", "Interior Sprites", "Flame Sprites", "Delivery Sprites",
    "Street Car Sprites", "Night Sprites",   "Kitchen Sprites",  "Zuzuz",         CounterSheets::kTabletSheet,
};

// The list in the order first asked for, each sheet once.
struct SheetList {
    std::vector<std::string> names;
    void add(const std::string& name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
};

}  // namespace counter_sheets_detail

std::string CounterSheets::chapterInteriorSheet(int chapter) {
    switch (chapter) {
    case 1: return "Interior Sprites Ch1";
    case 2: return "Interior Sprites Ch2";
    case 3: return "Interior Sprites Ch3";
    case 4: return "Interior Sprites Ch4";
    case 5: return "InteriorSpritesCh5";
    default: return std::string();
    }
}

std::vector<std::string> CounterSheets::decorationSheets(const DecorItemInfo& item) {
    std::vector<std::string> sheets;
    if (!item.extraSheet.empty()) sheets.push_back(item.extraSheet);
    if (item.subType == "MYPAD") return sheets;
    for (std::string word : splitString(item.spriteSheets, ",")) {
        trimWhitespace(word);
        if (!word.empty() && word != "NEON") sheets.push_back(std::move(word));
    }
    return sheets;
}

std::string CounterSheets::toppingSheet(const std::string& toppingCode) {
    return toppingCode.empty() ? std::string() : "Kitchen Topping " + toppingCode;
}

std::vector<std::string> CounterSheets::forProfile() {
    namespace d = counter_sheets_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* manager = GameManager::getInstance();
    DecorManager* decor = DecorManager::getInstance();
    d::SheetList list;
    for (const char* sheet : d::kFixedSheets) list.add(sheet);

    // The shop: its pizza box, its chapter's street, the winter dress and the floor's own sheet.
    list.add(decor->getItemInCategory(d::kBoxes, int32_t(profile->getCurrentZuzuzBox())).spriteName);
    list.add(chapterInteriorSheet(PlayerProfile::getInstance()->getCurrentChapter()));
    if (SeasonCalendar(*RemoteConfig::getInstance()).isWinter22Active()) list.add("Winter");
    list.add(decor->getItemInCategory(d::kFloors, int32_t(profile->getCurrentFloor())).extraSheet);

    // The decorations in use (the kitchen's stations among them), the tablet's case, the counter's pot
    // or vase, and the mascot walking the street.
    for (const DecorItemInfo& item : decor->getAvailableItemsInCategory(d::kShopItems)) {
        if (!item.inUse) continue;
        if (item.subType == "MYPAD") {
            list.add(item.spriteSheets);
            continue;
        }
        // A kitchen station shows its look from its own sheet alone.
        if (item.isKitchenEquipment()) {
            list.add(item.extraSheet);
            continue;
        }
        for (const std::string& sheet : decorationSheets(item)) list.add(sheet);
        if (item.subType == "PLANT_POT") list.add(kPlantPotSheet);
        if (item.subType == "FLOWER_VASE") list.add(kVaseSheet);
        if (item.subType == "PLANT_POT" || item.subType == "FLOWER_VASE") list.add(kPlantAuxSheet);
    }
    list.add(decor->getCurrentMascotName());
    // The pizza pass opens from its button at any moment of the day: its sheet stays in for the day rather
    // than being read and decoded again at every opening.
    if (ZuzuzPassManager::getInstance()->showsCounterButton(manager->getDay())) list.add(kPassSheet);

    // The kitchen: the boxes of the courier's warmer, the oven's look, the warmer, and a bin per topping the
    // day offers.
    if (PlayerUpgrades(*CSVManager::getInstance(), *profile).isActive("ZuzuzWarmer") ||
        profile->getChapter4Progress() >= 1)
        list.add("pizzabox_duvire");
    const int ovenItem =
        profile->getActiveStorage() ? profile->getInt("current_oven_skin", d::kDefaultOvenItem) : d::kDefaultOvenItem;
    std::string oven = decor->getItemOfSubtype("OVEN", ovenItem).extraSheet;
    if (oven.empty()) oven = decor->getItemOfSubtype("OVEN", d::kDefaultOvenItem).extraSheet;
    list.add(oven);
    if (PlayerUpgrades(*CSVManager::getInstance(), *profile).isActive("ZuzuzWarmer")) list.add("Zuzuz Warmer Sprites");
    for (int topping = 0; topping <= d::kLastRealTopping; ++topping) {
        const bool onTable =
            PlayerToppings(*manager, *profile).isAvailable(topping) || topping == d::kPepperoni ||
            (topping == d::kEventTopping && ToppingStock::amount(*PlayerProfile::getInstance(), topping) >= 1);
        if (onTable) list.add(toppingSheet(manager->getToppingById(topping).code));
    }
    return list.names;
}
