#pragma once
// A fresh game-state manager, table registry and loaded (empty) player profile per test, every singleton
// made afresh, the profile in a temporary writable folder and the engine log captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "support/CapturedLog.h"
#include "support/FreshSingletons.h"
#include "support/MemoryTables.h"

class GameManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("gm"));
        engine::resetLogOnce();
        log_.start();
        profile = PlayerProfile::getInstance();
        profile->load();
        manager = GameManager::getInstance();
    }
    void TearDown() override {
        fresh_.end();
        log_.stop();
    }

    // Serves the given text as the manager's "toppings.csv".
    void useToppingsTable(const std::string& text) {
        tables_.members = {{"toppings.csv", text}};
        manager->setTableSource(tables_.source());
    }

    bool logged(const std::string& part) const { return log_.contains(part); }
    // Whether the profile file is in the test's writable folder.
    bool profileSaved() const { return std::filesystem::exists(fresh_.path("profile.dat")); }
    void forgetProfileFile() const { std::filesystem::remove(fresh_.path("profile.dat")); }

    // Drops the profile and loads it again from the folder, as a new start of the game would.
    void restartProfile() {
        PlayerProfile::destroyInstance();
        profile = PlayerProfile::getInstance();
        profile->load();
    }

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;
    test_support::CapturedLog log_;

private:
    test_support::FreshSingletons fresh_;
    test_support::MemoryTables tables_;
};
