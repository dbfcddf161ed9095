// Sheets by name with a count of users, and the range search of the order tables.
#include <gtest/gtest.h>

#include <utility>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteFrameCache.h"
#include "game_manager/GameManagerFixture.h"

namespace {

class SpriteSheets : public GameManagerFixture {
protected:
    void SetUp() override {
        GameManagerFixture::SetUp();
        engine::ArtLibrary::getInstance()->loadRecipesFromText(
            "sheet,Kitchen Sprites\nframe,topping_test,16,16\ncircle,8,8,7,fill=#C82D23\n"
            "sheet,Splash\nframe,splash_a,8,8\nrect,0,0,8,8,fill=#FFFFFF\n",
            "test.csv");
        manager->spriteSheetCounts = {{"Kitchen Sprites", "1"}, {"Splash", "extra", "3"}};
    }
    void TearDown() override {
        GameManagerFixture::TearDown();
        engine::AutoreleasePool::current().drain();
    }
    static bool hasFrame(const char* name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
    }
};

TEST_F(SpriteSheets, PartsFollowTheLastColumn) {
    EXPECT_EQ(manager->getSpriteSheetParts("Splash"), (std::vector<std::string>{"Splash#0", "Splash#1", "Splash#2"}));
    EXPECT_TRUE(manager->hasSpriteSheet("Kitchen Sprites"));
    EXPECT_FALSE(manager->hasSpriteSheet("Garden"));
    EXPECT_TRUE(manager->getSpriteSheetParts("Garden").empty());
}

// The count is a cell of a loose file: one no sheet could have is damage, and the sheet loads no parts.
TEST_F(SpriteSheets, PartCountsBeyondAnySheetReadNoParts) {
    const struct {
        const char* count;
        size_t parts;
    } cases[] = {{"64", 64}, {"65", 0}, {"100000", 0}, {"-3", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        manager->spriteSheetCounts = {{"Odd", c.count}};
        EXPECT_EQ(manager->getSpriteSheetParts("Odd").size(), c.parts);
    }
    EXPECT_TRUE(logged("counts 65 parts"));
}

TEST_F(SpriteSheets, LastUserFreesTheFrames) {
    manager->loadSpriteSheet("Kitchen Sprites");
    manager->loadSpriteSheet("Kitchen Sprites");
    EXPECT_TRUE(logged("-=-=-Loading spritesheet: Kitchen Sprites"));
    EXPECT_TRUE(hasFrame("topping_test"));
    EXPECT_EQ(manager->loadedSpriteSheets["Kitchen Sprites"], 2);

    manager->unloadSpriteSheet("Kitchen Sprites");
    EXPECT_TRUE(hasFrame("topping_test"));
    manager->unloadSpriteSheet("Kitchen Sprites");
    EXPECT_FALSE(hasFrame("topping_test"));
    EXPECT_TRUE(logged("-=-=-Unloading spritesheet: Kitchen Sprites"));

    // One unload too many only complains.
    log_.clear();
    manager->unloadSpriteSheet("Kitchen Sprites");
    manager->unloadSpriteSheet("Never Loaded");
    EXPECT_EQ(log_.lines, (std::vector<std::string>{"Spritesheet doesn't loaded", "Spritesheet doesn't loaded"}));
    EXPECT_EQ(manager->loadedSpriteSheets["Never Loaded"], 0);

    // A sheet without a row loads nothing but is still counted.
    manager->loadSpriteSheet("Garden");
    EXPECT_EQ(manager->loadedSpriteSheets["Garden"], 1);
}

TEST(FindRowByRange, HalvesUntilTheRangeHoldsTheValue) {
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    const std::vector<std::pair<int, int>> rows = {{0, 9}, {10, 19}, {20, 29}};
    auto bounds = [](const std::pair<int, int>& row) { return row; };

    EXPECT_EQ(GameManager::findRowByRange(rows, 3, 15, bounds).second, 1);
    EXPECT_EQ(lines.back(), "Value was found by 1 steps");
    const auto found = GameManager::findRowByRange(rows, 3, 25, bounds);
    EXPECT_EQ(found.first, rows[2]);
    EXPECT_EQ(lines.back(), "Value was found by 2 steps");
    EXPECT_EQ(lines[lines.size() - 2], "Passed array size: 3");

    // Above the last range there is no row; a count beyond the rows is held to them.
    const auto missing = GameManager::findRowByRange(rows, 10, 35, bounds);
    EXPECT_EQ(missing.second, 3);
    EXPECT_EQ(missing.first, (std::pair<int, int>()));
    EXPECT_EQ(lines.back(), "Value wasn't found by 2 steps");
    EXPECT_EQ(GameManager::findRowByRange(std::vector<std::pair<int, int>>(), 0, 5, bounds).second, 0);
    engine::setLogSink(previous);
}

}  // namespace
