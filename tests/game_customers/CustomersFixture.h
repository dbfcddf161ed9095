#pragma once
// The order rules' tests: a fresh manager, profile and registry per test (the orders fixture), with the shared
// generator seeded, the shipped topping catalogue and order codes, and the dialog table each test writes. The registry's other tables are the shipped ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/RemoteConfig.h"
#include "core/SharedConstants.h"
#include "game/orders/OrderQueue.h"
#include "game/visits/CustomerPool.h"
#include "game/visits/CustomerVisitBuilder.h"
#include "game/visits/QuestSystem.h"
#include "game_orders/OrdersFixture.h"

namespace customers_test {

// The text of a table as the repository ships it (found beside this file when the test runs outside CTest).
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

// A dialog row: texts, order, markers, weight, kind and id; the other columns empty.
inline std::string dialogRow(int id, const std::string& order, int weight = 10, int kind = 1,
                             const std::string& markers = "") {
    return "say " + std::to_string(id) + "#plainly " + std::to_string(id) + "#0#" + order + "#" + markers + "#" +
           std::to_string(weight) + "#" + std::to_string(kind) + "#" + std::to_string(id) + "####\n";
}

inline const char* kDialogHeader = "text0#text1#n#order#markers#weight#kind#id#s8#s9#conditions#lock\n";

class CustomersTest : public orders_test::OrdersTest {
protected:
    void SetUp() override {
        OrdersTest::SetUp();
        setRandomSeed(20240601);
        CSVManager* registry = CSVManager::getInstance();
        registry->loadZuzuzOrderCodes();
        registry->loadScoreReference();
        setTable("toppings.csv", shippedTableText("toppings.csv"));
        manager->loadToppings("toppings.csv");
        profile->setDay(1);
    }

    // Reads the dialog rows (a header is put before them) as the manager's "dialog.csv".
    void useDialogs(const std::string& rows) {
        setTable("dialog.csv", std::string(kDialogHeader) + rows);
        queue().loadDialogs(manager->tableReader());
    }

    // The day's order queue.
    static OrderQueue& queue() { return *OrderQueue::getInstance(); }
    // The day's generic customers, and the visits made of them and the queue.
    static CustomerPool& pool() { return *CustomerPool::getInstance(); }
    CustomerVisitBuilder visits() const { return CustomerVisitBuilder(*manager, *profile, queue(), pool()); }
    // Refills the pool from the manager's sprite-sheet table.
    void buildPool() const { pool().build(*manager, *RemoteConfig::getInstance(), *profile); }
    static std::string nextCustomer() { return pool().next(*QuestSystem::getInstance()); }

    // Makes the toppings the player's, by code.
    void unlock(std::initializer_list<const char*> codes) {
        for (const char* code : codes)
            profile->setHasTopping(manager->getToppingByCode(code).keyName, true, WriteMode::Active);
    }
    void unlockBasics() { unlock({"tms", "ch", "pe", "sg", "mu", "ol", "on", "bp"}); }

    // Switches the given seasons on with a window around 15 June (today).
    void turnOn(std::initializer_list<const char*> prefixes) {
        engine::ValueMap values;
        for (const char* prefix : prefixes) addSwitch(values, prefix, true, "6/10", "6/20");
        setRemoteConfig(values);
    }

    // The ids of the day's queue, in order.
    std::vector<int32_t> queueIds() const {
        std::vector<int32_t> ids;
        for (const OrderDialog& dialog : queue().dayQueue()) ids.push_back(dialog.dialogId);
        return ids;
    }
};

}  // namespace customers_test
