#pragma once
// The later game rules' tests: the order rules' fixture (fresh manager and profile in a temporary folder, the
// clock set by the test, tables from texts) with the achievement system reading its table from a text, and its
// notices written down instead of dropped down (the game's own come back after each test).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "decor/DecorRows.h"
#include "engine/base/AutoreleasePool.h"
#include "game/achievements/AchievementSystem.h"
#include "game/decor/DecorManager.h"
#include "game_orders/OrdersFixture.h"
#include "support/MemoryTables.h"
#include "support/ScopedScreenLinks.h"

namespace late_test {

// The text of a table as the repository ships it.
inline std::string shippedTableText(const std::string& name) {
    const char* source = std::getenv("FORNALIA_SOURCE_DIR");
    const std::filesystem::path root = source && *source
                                           ? std::filesystem::path(source)
                                           : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    std::ifstream in(root / "data" / "tables" / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline const char* kAchievementHeader =
    "id#sort#title#description#target#variable#category#prerequisite#hidden#secret#chapter#icon#note#gems#spare#"
    "store\n";

// One row of "achievement.csv" with all 16 columns.
struct AchievementRow {
    int id = 1;
    int target = 10;
    std::string variable = "served_customers";
    std::string category = "OTHER";
    std::string prerequisite = "";
    int sort = 0;
    int chapter = 1;
    bool secret = false;
    std::string store = "";
    int gems = 5;

    std::string text() const {
        return std::to_string(id) + "#" + std::to_string(sort) + "#Title " + std::to_string(id) + "#Does " +
               std::to_string(id) + "#" + std::to_string(target) + "#" + variable + "#" + category + "#" +
               prerequisite + "#0#" + (secret ? "1" : "0") + "#" + std::to_string(chapter) + "#trophy##" +
               std::to_string(gems) + "##" + store + "\n";
    }
};

class LateRulesTest : public orders_test::OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        achievements = AchievementSystem::getInstance();
        achievements->setTableSource(achievementTables_.source());
        screenLinks_.slots.achievementNotice = [this](const std::string& title, const std::string& text) {
            notices.push_back(title + ": " + text);
        };
        screenLinks_.apply();
    }
    void TearDown() override {
        engine::AutoreleasePool::current().drain();
        OrdersTest::TearDown();
    }

    // Reads the rows (the header is put before them) as "achievement.csv".
    void useAchievements(const std::vector<AchievementRow>& rows) {
        std::string text = kAchievementHeader;
        for (const AchievementRow& row : rows) text += row.text();
        useAchievementText(text);
    }
    void useAchievementText(const std::string& text) {
        achievementTables_.members[AchievementSystem::kTableName] = text;
        achievements->load(AchievementSystem::kTableName);
    }
    // A decoration catalogue of these items.csv rows (decor_test::itemRow), read from memory.
    void useDecorItems(const std::string& rows) {
        decorTables_.members["itemCategories.csv"] = decor_test::kCategoriesHeader;
        decorTables_.members["items.csv"] = std::string(decor_test::kItemsHeader) + rows;
        DecorManager::getInstance()->setTableSource(decorTables_.source());
        DecorManager::getInstance()->loadData();
    }

    // The shipped topping catalogue, with only the toppings named (by code) the player's.
    void useShippedToppings(std::initializer_list<const char*> owned) {
        setTable("toppings.csv", shippedTableText("toppings.csv"));
        manager->loadToppings("toppings.csv");
        for (const char* code : owned)
            profile->setHasTopping(manager->getToppingByCode(code).keyName, true, WriteMode::Active);
    }

    AchievementSystem* achievements = nullptr;
    std::vector<std::string> notices;
    test_support::MemoryTables achievementTables_;
    test_support::MemoryTables decorTables_;
    test_support::ScopedScreenLinks screenLinks_;
};

}  // namespace late_test
