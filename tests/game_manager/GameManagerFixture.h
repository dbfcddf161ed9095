#pragma once
// A fresh game-state manager, table registry and player profile per test, with the profile in a temporary
// writable folder and the engine log captured.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "support/CapturedLog.h"
#include "support/MemoryTables.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"

class GameManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.create("gm"));
        engine::resetLogOnce();
        log_.start();
        PlayerProfile::destroyInstance();
        GameManager::destroyInstance();
        CSVManager::destroyInstance();
        profile = PlayerProfile::getInstance();
        manager = GameManager::getInstance();
    }
    void TearDown() override {
        GameManager::destroyInstance();
        CSVManager::destroyInstance();
        PlayerProfile::destroyInstance();
        log_.stop();
        folder_.remove();
    }

    // Serves the given text as the manager's "toppings.csv".
    void useToppingsTable(const std::string& text) {
        tables_.members = {{"toppings.csv", text}};
        manager->setTableSource(tables_.source());
    }

    bool logged(const std::string& part) const { return log_.contains(part); }

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;
    test_support::CapturedLog log_;

private:
    test_support::TempWritableFolder folder_;
    test_support::MemoryTables tables_;
};
