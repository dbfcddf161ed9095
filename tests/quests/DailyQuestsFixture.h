#pragma once
// The daily quests, the review lines and the pizza pass over a fresh profile and tables held in memory, on the
// named-condition fixture (fixed clock, remote configuration set by the test). A pass season "truffle01" (number
// 1, topping "tr") can be switched on for June, which the fixture's date lies in.
#include <string>

#include "core/CSVManager.h"
#include "core/SharedConstants.h"
#include "game/seasons/ZuzuzPassManager.h"
#include "quests/ConditionsFixture.h"
#include "game/quests/QuestManager.h"
#include "support/CapturedLog.h"

namespace daily_test {

// Two pass seasons of three levels: thresholds 100, 150, 400 (effective tokens start at 100).
inline const char* kPassTable =
    "season#topping#number#content#levels#t1#k1#i1#a1#t2#k2#i2#a2#t3#k3#i3#a3\n"
    "truffle01#tr#1#truffle_content#3#100#OTHER#FUNDS#500#150#OTHER#GEMS#2#400#TOPPING#tr#5\n"
    "truffle01####3##OTHER#GEMS#1##DECOR#DECORATION#45##CONTENT#can_bulk_purchase_topping_tr#3\n"
    "olive02#ol#2#olive_content#1#100#OTHER#GEMS#1\n"
    "olive02####1##OTHER#GEMS#2\n";

class DailyQuestsTest : public conditions_test::ConditionsTest {
protected:
    void SetUp() override {
        ConditionsTest::SetUp();
        log.start();
        setRandomSeed(1);
        CSVManager::getInstance()->setTableSource(tables.source());
        tables.members["zuzuzPass.csv"] = kPassTable;
        CSVManager::getInstance()->loadZuzuzPass();
        questManager = QuestManager::getInstance();
        pass = ZuzuzPassManager::getInstance();
    }
    void TearDown() override {
        ConditionsTest::TearDown();
        log.stop();
    }

    // Reads the two quest tables (rows after a header line) and indexes them.
    void loadQuests(const std::string& regularRows, const std::string& premiumRows = "") {
        tables.members["myPadQuests.csv"] =
            "id#type#target#rarity#weight#icon#text#price#reward#conditions\n" + regularRows;
        tables.members["myPadPremiumQuests.csv"] =
            "id#type#target#chapters#rarity#weight#icon#text#reward#conditions\n" + premiumRows;
        CSVManager::getInstance()->loadMyPadQuests();
        CSVManager::getInstance()->loadMyPadPremiumQuests();
        questManager->rebuildQuestIndex();
    }

    // Names season `first` as pass season 1 and `second` as season 2 (empty: none), both switched on for the
    // window given, and loads the seasons.
    void configurePass(const std::string& first, const std::string& second = "", const std::string& start = "6/1",
                       const std::string& end = "7/1") {
        engine::ValueMap values;
        if (!first.empty()) {
            values["ZUZUZ_PASS_1_ID"] = engine::Value(first);
            addSeason(values, "ZUZUZ_PASS_1", true, start, end);
        }
        if (!second.empty()) {
            values["ZUZUZ_PASS_2_ID"] = engine::Value(second);
            addSeason(values, "ZUZUZ_PASS_2", true, start, end);
        }
        setRemoteConfig(values);
        pass->loadSeasons();
    }

    QuestManager* questManager = nullptr;
    ZuzuzPassManager* pass = nullptr;
    test_support::MemoryTables tables;
    test_support::CapturedLog log;
};

}  // namespace daily_test
