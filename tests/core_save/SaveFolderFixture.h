#pragma once
// A fresh writable folder per test, with every singleton dropped before and after, and the engine log kept
// quiet (saves log a line each). Nothing is loaded by itself: a test writes the files it needs, then calls
// startGame() to load the profile from them as the game's start-up does.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "support/FreshSingletons.h"

class SaveFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("save"));
        previousSink_ = engine::setLogSink([](std::string_view) {});
    }
    void TearDown() override {
        fresh_.end();
        engine::setLogSink(previousSink_);
    }

    std::string path(const std::string& name) const { return fresh_.path(name); }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    std::vector<uint8_t> readFile(const std::string& name) const {
        return engine::FileUtils::getInstance()->getDataFromFile(path(name));
    }
    void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(bytes, path(name)));
    }
    // Loads the profile from the folder, as the game's start-up does.
    PlayerProfile* startGame() {
        PlayerProfile* profile = PlayerProfile::getInstance();
        profile->load();
        return profile;
    }
    // Drops the profile and loads it again from disk, as a new start of the game would.
    PlayerProfile* restartGame() {
        PlayerProfile::destroyInstance();
        return startGame();
    }

    test_support::FreshSingletons fresh_;
    engine::LogSink previousSink_;
};
