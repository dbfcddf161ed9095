#pragma once
// The later game rules' tests: the order rules' fixture (fresh manager and profile in a temporary folder, the
// clock set by the test, tables from texts) with the achievement system reading its table from a text, and its
// notices written down instead of queued (put back to the game's own after each test).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "app/LayerWiring.h"
#include "engine/base/AutoreleasePool.h"
#include "game/AchievementSystem.h"
#include "game_orders/OrdersFixture.h"
#include "support/MemoryTables.h"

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
        AchievementSystem::Hooks hooks;
        hooks.showNotice = [this](const std::string& title, const std::string& text) {
            notices.push_back(title + ": " + text);
        };
        AchievementSystem::setHooks(hooks);
    }
    void TearDown() override {
        connectLayers();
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
    // Replaces one hook, keeping the notice recorder.
    template <class Edit>
    void editHooks(Edit edit) {
        AchievementSystem::Hooks hooks;
        hooks.showNotice = [this](const std::string& title, const std::string& text) {
            notices.push_back(title + ": " + text);
        };
        edit(hooks);
        AchievementSystem::setHooks(hooks);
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
};

}  // namespace late_test
