#pragma once
// The money rules' services made apart from the game's shared ones, in memory: a profile that is never written
// and a topping catalogue of four rows (the dough 800, the tomato sauce 100, the cheese 150, the pepperoni 200;
// supply costs 50, 2, 3 and 6), so every price can be worked out by hand. Nothing of the shipped game is read.
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "support/MemoryTables.h"

namespace money_test {

struct MemoryShop {
    PlayerProfile::Separate profile = PlayerProfile::makeSeparate();
    GameManager::Separate catalogue = GameManager::makeSeparate();
    test_support::MemoryTables tables;

    MemoryShop() {
        profile->useMemoryStorage();
        tables.members["toppings.csv"] =
            "header\n" + toppingRow("DOUGH", "do", "", 50, 800) + toppingRow("TOMATO_SAUCE", "tms", "sa", 2, 100) +
            toppingRow("CHEESE", "ch", "white", 3, 150) + toppingRow("PEPPERONI", "pe", "meats", 6, 200);
        catalogue->setTableSource(tables.source());
        catalogue->setLanguageCodeSource([] { return std::string("en"); });
        catalogue->loadToppings("toppings.csv");
    }

    // One line of "toppings.csv" with the key, code, groups, supply cost and sale price filled.
    static std::string toppingRow(const char* key, const char* code, const char* groups, int cost, int price) {
        std::vector<std::string> cells(21);
        cells[0] = key;
        cells[1] = code;
        cells[17] = std::to_string(cost);
        cells[18] = std::to_string(price);
        cells[19] = groups;
        std::string line;
        for (size_t i = 0; i < cells.size(); ++i) line += (i ? "#" : "") + cells[i];
        return line + "\n";
    }
};

}  // namespace money_test
