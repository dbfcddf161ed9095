#pragma once
// A fresh writable folder per test, with the profile singleton dropped before and after, and the engine log
// kept quiet (saves log a line each).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"

class SaveFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.create("save"));
        previousSink_ = engine::setLogSink([](std::string_view) {});
        PlayerProfile::destroyInstance();
    }
    void TearDown() override {
        PlayerProfile::destroyInstance();
        engine::setLogSink(previousSink_);
        folder_.remove();
    }

    std::string path(const std::string& name) const { return folder_.path(name); }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    std::vector<uint8_t> readFile(const std::string& name) const {
        return engine::FileUtils::getInstance()->getDataFromFile(path(name));
    }
    void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeDataToFile(bytes, path(name)));
    }
    // Drops the profile and loads it again from disk, as a new start of the game would.
    PlayerProfile* restartGame() {
        PlayerProfile::destroyInstance();
        return PlayerProfile::getInstance();
    }

    test_support::TempWritableFolder folder_;
    engine::LogSink previousSink_;
};
