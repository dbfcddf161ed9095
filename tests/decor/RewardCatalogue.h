#pragma once
// A small decoration catalogue for the reward and gift tests, served to DecorManager from memory: two ceiling
// pieces whose slots exclude each other, two window pieces that do not, and a wall.
#include <string>

#include "game/decor/DecorManager.h"
#include "support/MemoryTables.h"

namespace reward_catalogue {

// One "items.csv" row of 24 fields: id, category, name, type, sub-type, set "DEFAULT", slot, sprite name.
inline std::string itemRow(int id, const std::string& category, const std::string& type, const std::string& subType,
                           const std::string& slot) {
    const std::string n = std::to_string(id);
    return n + "#" + category + "#Item " + n + "#" + type + "#" + subType + "#DEFAULT#" + slot + "##0#######item_" + n +
           "####SMALL####\n";
}

inline const char* kItemsHeader =
    "id#category#name#type#sub_type#set#slot#animation#z_order#first_day#hidden#note#price_funds#price_gems#spare#"
    "sprite#own_sheet#spare2#sheets#size#description#number#conditions#extra\n";

// Loads the catalogue; `tables` must outlive the manager's use of it.
inline void load(test_support::MemoryTables& tables) {
    tables.members["items.csv"] = std::string(kItemsHeader) + itemRow(500, "0_SHOP_ITEM", "LIGHTS", "FAN", "CEILING") +
                                  itemRow(501, "0_SHOP_ITEM", "LIGHTS", "LAMP", "CEILING_LIGHT") +
                                  itemRow(502, "0_SHOP_ITEM", "WINDOWS", "CURTAIN", "WI") +
                                  itemRow(503, "0_SHOP_ITEM", "WINDOWS", "CURTAIN", "WII") +
                                  itemRow(504, "1_SHOP_WALL", "WALLS", "WALL", "");
    DecorManager* decor = DecorManager::getInstance();
    decor->setTableSource(tables.source());
    decor->loadItems();
}

}  // namespace reward_catalogue
