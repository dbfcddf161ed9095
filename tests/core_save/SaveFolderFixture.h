#pragma once
// A fresh writable folder per test, with the profile singleton dropped before and after, and the engine log
// kept quiet (saves log a line each).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

class SaveFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/fornalia-save-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = std::string(pattern) + "/";
        engine::FileUtils::getInstance()->setWritablePath(folder_);
        previousSink_ = engine::setLogSink([](std::string_view) {});
        PlayerProfile::destroyInstance();
    }
    void TearDown() override {
        PlayerProfile::destroyInstance();
        engine::setLogSink(previousSink_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string path(const std::string& name) const { return folder_ + name; }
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

    std::string folder_;
    engine::LogSink previousSink_;
};
