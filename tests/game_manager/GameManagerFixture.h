#pragma once
// A fresh game-state manager, table registry and player profile per test, with the profile in a temporary
// writable folder and the engine log captured.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "game/GameManager.h"

class GameManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/fornalia-gm-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = std::string(pattern) + "/";
        engine::FileUtils::getInstance()->setWritablePath(folder_);
        engine::resetLogOnce();
        previousSink_ = engine::setLogSink([this](std::string_view line) { log_.emplace_back(line); });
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
        engine::setLogSink(previousSink_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Serves the given text as the manager's "toppings.csv".
    void useToppingsTable(const std::string& text) {
        manager->setTableSource([text](const std::string& member, bool hasHeader) {
            if (member != "toppings.csv") throw std::runtime_error("no test table " + member);
            return splitCsvText(text, "#", hasHeader);
        });
    }

    bool logged(const std::string& part) const {
        for (const std::string& line : log_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    PlayerProfile* profile = nullptr;
    GameManager* manager = nullptr;
    std::vector<std::string> log_;

private:
    std::string folder_;
    engine::LogSink previousSink_;
};
