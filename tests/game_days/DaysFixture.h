#pragma once
// The day rules' tests: the order rules' fixture (fresh manager, profile, registry and remote configuration in
// a temporary folder, the clock set by the test, the shipped topping catalogue, the generator seeded), plus the
// registry's tables served from texts, and a few shorthands. A test that stands in for the day's scenes uses
// test_support::ScopedScreenLinks, which puts the game's back.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/CSVManager.h"
#include "engine/base/AutoreleasePool.h"
#include "game/events/LocalNotificationRegistry.h"
#include "game_customers/CustomersFixture.h"
#include "support/MemoryTables.h"
#include "support/ScopedScreenLinks.h"

namespace days_test {

constexpr int64_t kDaySeconds = 86400;

class DaysTest : public customers_test::CustomersTest {
protected:
    void SetUp() override {
        CustomersTest::SetUp();
        LocalNotificationRegistry::getInstance()->flush();
    }
    void TearDown() override {
        LocalNotificationRegistry::getInstance()->flush();
        // No frame runs in these tests, so what they autoreleased (event listeners) is released here.
        engine::AutoreleasePool::current().drain();
        CustomersTest::TearDown();
    }

    // Serves `text` (header line first where the table has one) as a registry member read from memory.
    void setRegistryTable(const std::string& member, const std::string& text) {
        registryTables_.members[member] = text;
        CSVManager::getInstance()->setTableSource(registryTables_.source());
    }
    const std::vector<std::string>& registryReads() const { return registryTables_.reads; }

    // Makes the toppings the player's, by id.
    void own(std::initializer_list<int32_t> ids) {
        for (int32_t id : ids) profile->setHasTopping(manager->getToppingById(id).keyName, true, WriteMode::Active);
    }

    test_support::MemoryTables registryTables_;
};

}  // namespace days_test
