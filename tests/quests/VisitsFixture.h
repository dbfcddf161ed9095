#pragma once
// A fresh profile, game-state manager, table registry and visit scheduler per test, in a temporary writable
// folder, with the engine log captured and the shared generator seeded. Tables come from texts the test hands
// in: a small topping catalogue (sauces, cheese, two meats, two veggies, a garden-stock avocado, the doughs), the order codes below and,
// for the scheduler, a visit table.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "game/GameManager.h"
#include "game/visits/CustomerPool.h"
#include "game/visits/QuestSystem.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/MemoryTables.h"
#include "support/WiredLayers.h"

namespace visits_test {

// Ids of the catalogue below.
constexpr int32_t kTms = 0, kPes = 1, kCh = 2, kPe = 3, kSg = 4, kMu = 5, kOl = 6, kAvocado = 25, kWheat = 32;

inline const char* kVisitToppings =
    "key#code#c2#icon#ax#ay#funds#gems#tier#c9#c10#c11#c12#c13#c14#c15#c16#cost#sale#groups#c20\n"
    "TOMATO_SAUCE#tms#SAUCE#i#0.5#0.5###0#0###0#false#false#false#false#1#2#sa,red#\n"
    "PESTO_SAUCE#pes#SAUCE#i#0.5#0.5###0#0###0#false#false#false#false#1#2#sa,green#\n"
    "CHEESE#ch#CHEESE#i#0.5#0.5###0#0###0#false#false#false#false#2#3#white#\n"
    "PEPPERONI#pe#MEAT#i#0.5#0.5###0#0###0#false#false#false#false#3#5#meats#\n"
    "SAUSAGE#sg#MEAT#i#0.5#0.5###0#0###0#false#false#false#false#4#7#meats#\n"
    "MUSHROOM#mu#VEGGIE#i#0.5#0.5###0#0###0#false#false#false#false#2#3#veggies#\n"
    "OLIVE#ol#VEGGIE#i#0.5#0.5###0#0###0#false#false#false#false#2#4#veggies#\n"
    "AVOCADO#ao#FRUIT#i#0.5#0.5###0#0###0#false#true#false#false#2#4#fruits#\n"
    "WHEAT_DOUGH#wt#DOUGH#i#0.5#0.5###1#0###0#false#false#false#false#6#4#do#\n"
    "DOUGH#do#DOUGH#i#0.5#0.5###99#0###0#false#false#false#false#8#10#do#\n";

inline const char* kVisitOrderCodes =
    "code#type#members#min_count\n"
    "pepperoni_classic#ZUZUZ#tms, ch, pe#0\n"
    "any_meat#CATEGORY#MEAT#2\n"
    "any_veggie#CATEGORY#VEGGIE#3\n"
    "any_fruit#CATEGORY#FRUIT#1\n";

// One row of the visit table with every column named; text() joins them with '#'.
struct VisitRow {
    std::string id{}, count{}, days{}, chance{}, storyKey{}, storyValue{}, lock{}, conditions{},
        timing = "day", character = "m001", voice = "m", dialogue = "line", orders{}, value1{}, value2{}, value3{},
        bad{}, mediocre{}, good{}, flag{}, number{};
    std::string text() const { return fieldsText(21); }
    // Only the first `fieldCount` fields, as a table row that stops early.
    std::string fieldsText(size_t fieldCount) const {
        const std::string fields[] = {id,         count,  days,      chance,   storyKey, storyValue, lock,
                                      conditions, timing, character, voice,    dialogue, orders,     value1,
                                      value2,     value3, bad,       mediocre, good,     flag,       number};
        std::string line = fields[0];
        for (size_t i = 1; i < fieldCount && i < std::size(fields); ++i) line += "#" + fields[i];
        return line + "\n";
    }
};

class VisitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("visits"));
        engine::resetLogOnce();
        log_.start();
        setRandomSeed(20261214);
        profile = PlayerProfile::getInstance();
        profile->load();
        tables_.members["toppings.csv"] = kVisitToppings;
        tables_.members["zuzuzOrderCodes.csv"] = kVisitOrderCodes;
        CSVManager::getInstance()->setTableSource(tables_.source());
        CSVManager::getInstance()->loadZuzuzOrderCodes();
        manager = GameManager::getInstance();
        manager->setTableSource(tables_.source());
        manager->loadToppings("toppings.csv");
        // A new game starts with tomato sauce and cheese.
        own({"TOMATO_SAUCE", "CHEESE"});
        CustomerPool::getInstance()->setCustomers({"f001", "f034", "f041", "m002", "b003"},
                                                  CustomerPool::getInstance()->cursor());
        scheduler = QuestSystem::getInstance();
        scheduler->setVisitTableSource(tables_.source());
    }

    void TearDown() override {
        fresh_.end();
        log_.stop();
    }

    // Makes each topping the player's (by its profile key name).
    void own(std::initializer_list<const char*> keyNames) {
        for (const char* key : keyNames) profile->setHasTopping(key, true, WriteMode::Active);
    }

    // Loads a visit table: the header, then one row a line, '#' between fields.
    void loadVisitTable(const std::string& rows) {
        tables_.members["quests.csv"] = std::string(kVisitHeader) + rows;
        scheduler->loadVisits("quests.csv");
    }

    // The ids of the visits, in order.
    static std::vector<std::string> idsOf(const std::vector<VisitDefinition>& visits) {
        std::vector<std::string> ids;
        for (const VisitDefinition& visit : visits) ids.push_back(visit.id);
        return ids;
    }

    static constexpr const char* kVisitHeader =
        "id#visit_count#days#chance#story_key#story_value#story_lock#conditions#timing#character#voice#dialogue#"
        "orders#value1#value2#value3#reaction_bad#reaction_mediocre#reaction_good#flag#number\n";

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;
    QuestSystem* scheduler = nullptr;
    test_support::CapturedLog log_;

private:
    test_support::FreshSingletons fresh_;
    test_support::MemoryTables tables_;
};

}  // namespace visits_test
