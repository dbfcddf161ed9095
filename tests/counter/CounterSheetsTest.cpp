// The counter's sheet list: loaded ahead through the preload queue for a seeded profile, the counter then
// builds without loading a sheet of its own and without drawing a picture before its sheet is in.
#include <string>
#include <vector>

#include "counter/CounterSceneFixture.h"
#include "game/art/CounterSheets.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/SheetHolds.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace {

using counter_test::CounterSceneTest;

struct SeededShop {
    const char* what;
    int day;
    std::function<void(PlayerProfile*, GameManager*, DecorManager*)> seed;
};

class CounterSheetsTest : public CounterSceneTest, public ::testing::WithParamInterface<SeededShop> {};

constexpr const char* kLoading = "-=-=-Loading spritesheet: ";

TEST_P(CounterSheetsTest, ThePreloadedListLeavesTheCounterNothingToLoad) {
    const SeededShop& shop = GetParam();
    profile->setDay(uint32_t(shop.day));
    shop.seed(profile, manager, DecorManager::getInstance());

    const std::vector<std::string> sheets = CounterSheets::forProfile();
    SheetHolds::getInstance()->preload(sheets, true);
    for (int slice = 0; slice < 1000 && SheetHolds::getInstance()->hasPreloads(); ++slice)
        SheetHolds::getInstance()->runPreload(0.05);
    ASSERT_FALSE(SheetHolds::getInstance()->hasPreloads());

    log.clear();
    ASSERT_NE(openCounter(), nullptr);
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find(kLoading), std::string::npos) << shop.what << ": not in the list: " << line;
        EXPECT_EQ(line.find("used before its sheet"), std::string::npos) << shop.what << ": " << line;
        EXPECT_EQ(line.find("no picture or recipe"), std::string::npos) << shop.what << ": " << line;
    }
}

const SeededShop kShops[] = {
    {"a first day with the starting shop", 1, [](PlayerProfile*, GameManager*, DecorManager*) {}},
    {"a later day with a bought shop", 6,
     [](PlayerProfile* profile, GameManager* manager, DecorManager* decor) {
         profile->setChapter4Progress(1);  // the courier's warmer boxes
         PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance())
             .buy(WriteMode::Active, "ZuzuzWarmer");
         PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).buy(WriteMode::Active, "MyPad");
         profile->setCurrentZuzuzBox(2, WriteMode::Active);       // the basil green box
         for (int item : {23, 317, 467}) decor->equipItem(item);  // the leafy case, a flower vase, a new oven
         profile->setInt("current_oven_skin", 467, false);
         profile->unlockMascot(2, WriteMode::Active);
         profile->setCurrentMascot(2, WriteMode::Active);
     }},
};

INSTANTIATE_TEST_SUITE_P(Shops, CounterSheetsTest, ::testing::ValuesIn(kShops));

}  // namespace
