#pragma once
// One row of the decoration catalogue ("items.csv"), passed by value all over the game: the night menu's
// shop rows, the shop interior, the garden, the kitchen, rewards and quests each keep their own copy.
// `owned` and `inUse` are refreshed from the player profile by the catalogue before a copy is handed out.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/ConditionTerm.h"

namespace engine {
class Node;
}

struct DecorItemInfo {
    int32_t id = 0;
    std::string category;  // "0_SHOP_ITEM", "1_SHOP_WALL", ... "9_TOPPING_SKIN"
    std::string label;     // shown as the item's name
    std::string type;      // e.g. "TABLES"
    std::string subType;   // e.g. "T_ITEM", "MASCOT", "DIALOGUE_BUBBLE", "MYPAD", "TROPHY"
    std::string setName;   // decoration set or event tag, "DEFAULT" for the starting items
    std::string slot;      // placement slot, kitchen station kind ("CUTTER", "OVEN" ...) or a topping code
    std::string spriteSheets;
    int32_t frameCount = 1;
    float frameDelay = 0;
    float animValueA = 0;  // pause after each animation loop
    int32_t animValueB = 0;
    int32_t placement = 0;  // "FR" 1, "BK" 2, "BC" 3, "BF" 4, "BB" 5
    int32_t zOrder = 0;
    int32_t minDay = 0;
    bool hiddenUnlessOwned = false;
    std::vector<std::pair<int32_t, int32_t>> costs;  // (currency: 0 funds, 1 gems; amount)
    std::string spriteName;
    engine::Node* sequenceValue = nullptr;  // prepared by item factories, not owned
    std::vector<int32_t> frameSequence;
    int32_t size = 1;  // "BIG" 2, "SMALL" 1, "NONE" 0
    std::string extraText;
    int32_t extraNumber = 0;
    std::vector<ConditionTerm> conditions;
    std::string extraText2;
    std::string extraSheet;
    bool owned = false;
    bool inUse = false;

    // The stations of the kitchen: pizza board, prep table, boxing and cutting tables, topping and dough
    // bins, cutter, warmer, trash can and oven.
    bool isKitchenEquipment() const {
        static const char* const kStations[] = {
            "PIZZABOARD",     "PREPTABLE", "BOXINGTABLE", "CUTTINGTABLE", "CONTAINER",
            "DOUGHCONTAINER", "CUTTER",    "WARMER",      "TRASHCAN",     "OVEN"};
        for (const char* station : kStations)
            if (slot == station) return true;
        return false;
    }
    // A whole table set (not a single table item).
    bool isTableSet() const { return type == "TABLES" && subType != "T_ITEM"; }
    // The four shop items the shop interior and the night menu's previews place by rules of their own.
    bool needsSpecialPlacement() const {
        return category == "0_SHOP_ITEM" && (id == 25 || id == 237 || id == 238 || id == 379);
    }
};
