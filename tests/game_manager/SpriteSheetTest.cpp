// Sheets by name with a count of users, the day's holds across scene changes, the queue that loads sheets a
// part at a time ahead of a scene, and the range search of the order tables.
#include <gtest/gtest.h>

#include <utility>

#include "core/RangeSearch.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/KeptArt.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/SheetHolds.h"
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
        manager->setSpriteSheetTable({{"Kitchen Sprites", "1"}, {"Splash", "extra", "3"}});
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
        manager->setSpriteSheetTable({{"Odd", c.count}});
        EXPECT_EQ(manager->getSpriteSheetParts("Odd").size(), c.parts);
    }
    EXPECT_TRUE(logged("counts 65 parts"));
}

TEST_F(SpriteSheets, LastUserFreesTheFrames) {
    SheetHolds::getInstance()->load("Kitchen Sprites");
    SheetHolds::getInstance()->load("Kitchen Sprites");
    EXPECT_TRUE(logged("-=-=-Loading spritesheet: Kitchen Sprites"));
    EXPECT_TRUE(hasFrame("topping_test"));
    EXPECT_EQ(SheetHolds::getInstance()->users("Kitchen Sprites"), 2);

    SheetHolds::getInstance()->unload("Kitchen Sprites");
    EXPECT_TRUE(hasFrame("topping_test"));
    SheetHolds::getInstance()->unload("Kitchen Sprites");
    EXPECT_FALSE(hasFrame("topping_test"));
    EXPECT_TRUE(logged("-=-=-Unloading spritesheet: Kitchen Sprites"));

    // One unload too many only complains.
    log_.clear();
    SheetHolds::getInstance()->unload("Kitchen Sprites");
    SheetHolds::getInstance()->unload("Never Loaded");
    EXPECT_EQ(log_.lines, (std::vector<std::string>{"Spritesheet doesn't loaded", "Spritesheet doesn't loaded"}));
    EXPECT_EQ(SheetHolds::getInstance()->users("Never Loaded"), 0);

    // A sheet without a row loads nothing but is still counted.
    SheetHolds::getInstance()->load("Garden");
    EXPECT_EQ(SheetHolds::getInstance()->users("Garden"), 1);
}

// Where a sheet's pictures come from each time: the run of a game keeps nothing between two loads but the
// loaded sheets themselves.
class DaySheets : public SpriteSheets {
protected:
    void SetUp() override {
        SpriteSheets::SetUp();
        // Every part of "Splash" with a picture of its own.
        engine::ArtLibrary::getInstance()->loadRecipesFromText(
            "sheet,Kitchen Sprites\nframe,topping_test,16,16\ncircle,8,8,7,fill=#C82D23\n"
            "sheet,Splash\nframe,splash_a,8,8\nrect,0,0,8,8,fill=#FFFFFF\n"
            "sheet,Splash#1\nframe,splash_b,8,8\nrect,0,0,8,8,fill=#FFFFFF\n"
            "sheet,Splash#2\nframe,splash_c,8,8\nrect,0,0,8,8,fill=#FFFFFF\n",
            "test.csv");
        keeping_ = engine::KeptArt::isKeeping();
        engine::KeptArt::setKeeping(false);
    }
    void TearDown() override {
        engine::KeptArt::setKeeping(keeping_);
        SpriteSheets::TearDown();
    }
    static long sheetLoads() { return engine::SpriteFrameCache::getInstance()->getSheetLoadCount(); }
    static long draws() { return engine::ArtLibrary::getInstance()->getDrawCount(); }
    // A scene built and left: it loads its sheet, a day scene then takes the day's hold on what is loaded, and
    // the scene unloads its sheet when it goes.
    void buildAndLeaveScene(bool dayScene) {
        SheetHolds::getInstance()->load("Kitchen Sprites");
        if (dayScene) SheetHolds::getInstance()->holdLoadedForDay();
        EXPECT_TRUE(hasFrame("topping_test"));
        SheetHolds::getInstance()->unload("Kitchen Sprites");
    }
    bool keeping_ = true;
};

TEST_F(DaySheets, AHeldSheetIsLoadedOnceHoweverOftenItsSceneIsBuilt) {
    struct Case {
        const char* what;
        bool dayScene;
        long loadsForThreeBuilds;
    };
    const Case cases[] = {
        {"a day scene's sheet loads with its first build only", true, 1},
        {"another scene's sheet loads with every build", false, 3},
    };
    for (const Case& c : cases) {
        const long before = sheetLoads();
        const long drawnBefore = draws();
        for (int build = 0; build < 3; ++build) buildAndLeaveScene(c.dayScene);
        EXPECT_EQ(sheetLoads() - before, c.loadsForThreeBuilds) << c.what;
        // The test's recipes have no baked file: each load draws the sheet's one frame.
        EXPECT_EQ(draws() - drawnBefore, c.loadsForThreeBuilds) << c.what;
        EXPECT_EQ(hasFrame("topping_test"), c.dayScene) << c.what;
        SheetHolds::getInstance()->releaseDay();
        EXPECT_FALSE(hasFrame("topping_test")) << c.what << ": back at the title nothing is held";
        EXPECT_FALSE(SheetHolds::getInstance()->isLoaded("Kitchen Sprites")) << c.what;
    }
    // The day's hold is taken once, so one release gives it back whatever the scenes did.
    SheetHolds::getInstance()->holdForDay("Kitchen Sprites");
    SheetHolds::getInstance()->holdForDay("Kitchen Sprites");
    SheetHolds::getInstance()->releaseDay();
    EXPECT_FALSE(SheetHolds::getInstance()->isLoaded("Kitchen Sprites"));
}

TEST_F(DaySheets, QueuedSheetsLoadAPartAtATimeAndAreThenHeld) {
    struct Case {
        const char* what;
        double budgetSeconds;
        int callsToLoadAll;
    };
    // "Splash" comes in three parts.
    const Case cases[] = {
        {"no time to spare: one part a frame", 0.0, 3},
        {"time enough: everything in one frame", 60.0, 1},
    };
    for (const Case& c : cases) {
        SheetHolds::getInstance()->preload({"Splash", "Garden"},
                                           true);  // a sheet the table does not list is never queued
        ASSERT_TRUE(SheetHolds::getInstance()->hasPreloads()) << c.what;
        const long before = sheetLoads();
        int calls = 0;
        while (SheetHolds::getInstance()->hasPreloads() && calls < 10) {
            SheetHolds::getInstance()->runPreload(c.budgetSeconds);
            ++calls;
            EXPECT_EQ(sheetLoads() - before, c.budgetSeconds > 0 ? 3 : calls) << c.what;
        }
        EXPECT_EQ(calls, c.callsToLoadAll) << c.what;
        EXPECT_TRUE(SheetHolds::getInstance()->isHeldForDay("Splash")) << c.what;
        EXPECT_FALSE(SheetHolds::getInstance()->isHeldForDay("Garden")) << c.what;
        // The scene that comes loads nothing more.
        log_.clear();
        SheetHolds::getInstance()->load("Splash");
        EXPECT_EQ(sheetLoads() - before, 3) << c.what;
        EXPECT_FALSE(logged("Loading spritesheet")) << c.what;
        SheetHolds::getInstance()->unload("Splash");
        SheetHolds::getInstance()->releaseDay();
        for (const char* frame : {"splash_a", "splash_b", "splash_c"}) EXPECT_FALSE(hasFrame(frame)) << c.what;
    }
}

TEST_F(DaySheets, ASheetOnlyLoadedAheadWaitsForItsSceneAndLeavingTheDayDropsTheQueue) {
    // Loaded ahead for the title: in the frame cache, held by nobody until the title loads it.
    SheetHolds::getInstance()->preload({"Kitchen Sprites"}, false);
    EXPECT_FALSE(SheetHolds::getInstance()->runPreload(0.0));
    EXPECT_TRUE(hasFrame("topping_test"));
    EXPECT_FALSE(SheetHolds::getInstance()->isLoaded("Kitchen Sprites"));
    EXPECT_FALSE(SheetHolds::getInstance()->isHeldForDay("Kitchen Sprites"));
    const long before = sheetLoads();
    SheetHolds::getInstance()->load("Kitchen Sprites");
    EXPECT_EQ(sheetLoads(), before);
    SheetHolds::getInstance()->unload("Kitchen Sprites");

    // The player goes back to the title while the day's sheets are still queued: nothing more loads.
    SheetHolds::getInstance()->preload({"Splash"}, true);
    SheetHolds::getInstance()->releaseDay();
    EXPECT_FALSE(SheetHolds::getInstance()->hasPreloads());
    EXPECT_FALSE(SheetHolds::getInstance()->runPreload(1.0));
    EXPECT_FALSE(hasFrame("splash_a"));
}

TEST(FindRowByRange, HalvesUntilTheRangeHoldsTheValue) {
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&](std::string_view line) { lines.emplace_back(line); });
    const std::vector<std::pair<int, int>> rows = {{0, 9}, {10, 19}, {20, 29}};
    auto bounds = [](const std::pair<int, int>& row) { return row; };

    EXPECT_EQ(findRowByRange(rows, 3, 15, bounds).second, 1);
    EXPECT_EQ(lines.back(), "Value was found by 1 steps");
    const auto found = findRowByRange(rows, 3, 25, bounds);
    EXPECT_EQ(found.first, rows[2]);
    EXPECT_EQ(lines.back(), "Value was found by 2 steps");
    EXPECT_EQ(lines[lines.size() - 2], "Passed array size: 3");

    // Above the last range there is no row; a count beyond the rows is held to them.
    const auto missing = findRowByRange(rows, 10, 35, bounds);
    EXPECT_EQ(missing.second, 3);
    EXPECT_EQ(missing.first, (std::pair<int, int>()));
    EXPECT_EQ(lines.back(), "Value wasn't found by 2 steps");
    EXPECT_EQ(findRowByRange(std::vector<std::pair<int, int>>(), 0, 5, bounds).second, 0);
    engine::setLogSink(previous);
}

}  // namespace
