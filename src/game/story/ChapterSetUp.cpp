// The set-up of a chapter's start: everything a player who just reached a story chapter would have, written
// into the profile when the server moves the player's progress there. Each chapter builds on the one before
// (chapter 2 alone starts afresh), then the chapters' recipes are opened and the shop's upkeep made fresh.
#include "game/story/ChapterSetUp.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/ProfileWriteMode.h"
#include "core/ToppingInfo.h"
#include "game/Recipe.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "game/events/FestivalSchedule.h"
#include "game/orders/RecipeCatalogue.h"
#include "game/ToppingStock.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace chapter_start_detail {

// Also the lower bound of the recipe filter in setUp, which is what keeps chapter 0 recipes out.
constexpr int kFirstChapter = 1;
constexpr int kLastChapter = 5;
// The decoration chapter 2's tablet arrives with.
constexpr int32_t kChapter2Decoration = 168;
constexpr int kLockRepairsGiven = 3;
constexpr int32_t kChapter5GardenStock = 36;

// Writes totals rather than adding to them, so running a set-up twice leaves the same counts.
// Characters not named keep the count they had.
void setVisitCounters(PlayerProfile& profile, std::initializer_list<std::pair<const char*, uint32_t>> counters) {
    for (const auto& [name, visits] : counters) profile.setCharacterCounter(name, visits);
}

// Writes four values and leaves the rest of the profile as it is, including anything a later
// chapter has put there.
void setUpChapter1(PlayerProfile& profile) {
    profile.setDay(1);
    profile.setChapter1Progress(1);
    profile.setCharacterCounter("Hobo1", 0);
    profile.setPeppertitiWinDay(0);
}

// Does not run setUpChapter1 first, so the values it needs from chapter 1, such as progress 22 and
// six "Hobo1" visits, are written out here. Chapters 3 to 5 all pass through this function.
void setUpChapter2(GameManager& manager, PlayerProfile& profile) {
    profile.setDay(22);
    profile.setChapter1Progress(22);
    profile.setChapter2StartedDay(22);
    profile.setChapter2Progress(1);
    setVisitCounters(profile, {{"Hobo1", 6}, {"Botanist", 2}, {"Vediv Uduru", 1}});
    // MyPad is bought and then switched on as well. The upgrades handed out in chapters 3 and 4
    // are bought here without an activation call.
    PlayerUpgrades(*CSVManager::getInstance(), profile).buy(WriteMode::Active, "MyPad");
    profile.activateUpgrade(WriteMode::Active, "MyPad");
    profile.setPeppertitiWinDay(0);
    profile.setPlantReceived("eggplant", true);
    profile.setPlantState("eggplant", 0);
    profile.setPlantWithered("eggplant", false);
    profile.setPlantTutorialSeen("eggplant", true);
    // Goes through the shared decor manager rather than the profile passed in, unlike the lines
    // around it.
    DecorManager::getInstance()->equipItem(kChapter2Decoration);
}

// Runs chapter 2's set-up first and then overwrites what has moved on since: the day goes from 22
// to 72 and chapter 2's progress from 1 to 30. Called the other way round, the chapter 2 values
// would win.
void setUpChapter3(GameManager& manager, PlayerProfile& profile) {
    setUpChapter2(manager, profile);
    profile.setDay(72);
    profile.setChapter2Progress(30);
    // Counted back from the day set just above: 72 - 3 = 69, the same day as the last festival
    // below. Before setDay(72) it would come out as 19.
    profile.setPeppertitiWinDay(profile.getDay() - 3);
    PlayerUpgrades(*CSVManager::getInstance(), profile).buy(WriteMode::Active, "SpeedyOven");
    PlayerUpgrades(*CSVManager::getInstance(), profile).buy(WriteMode::Active, "BigCounter");
    for (int32_t id : {32, 12, 11, 13, 9, 10, 1}) PlayerToppings(manager, profile).unlock(id);
    // These three toppings are neither owned nor open to unlock at this point. Chapter 4's set-up
    // opens them for unlocking but still does not hand them over.
    for (const char* topping : {"SHRIMP", "CORN", "CHICKEN"}) {
        profile.setHasTopping(topping, false, WriteMode::Active);
        profile.setCanUnlockTopping(topping, false);
    }
    // Chapter 2's weekly festivals, each on the day it fell.
    const std::pair<int32_t, uint32_t> festivals[] = {{8, 34}, {10, 41}, {7, 48}, {6, 55}, {9, 62}, {5, 69}};
    // The key is the festival's code name and the value its day. The days run from 34 to 69 in
    // steps of seven.
    for (const auto& [festival, day] : festivals)
        profile.setChapter2FestValue(FestivalSchedule::codeName(festival), day);
    // Adds to the counters chapter 2 wrote; "Hobo1", "Botanist" and "Vediv Uduru" are not named
    // here and keep theirs.
    setVisitCounters(profile, {{"Delivery Man", 1},
                               {"Math Student", 2},
                               {"Magician", 5},
                               {"Fitness Person", 5},
                               {"Vampire", 5},
                               {"World Traveler", 5}});
    profile.setChapter3StartedDay(profile.getDay());
    profile.setChapter3Progress(1);
    profile.setChapter3Ranking(30);
}

// Runs chapter 3, which runs chapter 2, and then moves the result on. Day, ranking and progress
// from chapter 3 are replaced below, so the call has to stay first.
void setUpChapter4(GameManager& manager, PlayerProfile& profile) {
    setUpChapter3(manager, profile);
    profile.setDuvireHasSeenTutorial();
    PlayerUpgrades(*CSVManager::getInstance(), profile).buy(WriteMode::Active, "StackedCounter");
    PlayerUpgrades(*CSVManager::getInstance(), profile).buy(WriteMode::Active, "ZuzuzWarmer");
    profile.setDay(151);
    for (int32_t id : {15, 16, 17}) PlayerToppings(manager, profile).unlock(id);
    // Reverses the lock chapter 3's set-up put on these toppings. They remain unowned, because the
    // "has" flag is not touched.
    for (const char* topping : {"SHRIMP", "CORN", "CHICKEN"}) profile.setCanUnlockTopping(topping, true);
    profile.setDuvireHasSeenTutorial();
    profile.setChapter3Progress(33);
    profile.setChapter3Ranking(1);
    profile.setChapter3ZuzuzPaloozaWin(true);
    // The same 151 as in setDay above, written as a literal. Chapter 5 repeats it as its own
    // started day without setting the day again, so all three have to change together.
    profile.setChapter4StartedDay(151);
    profile.setChapter4Progress(1);
    profile.setRizevadUnlocked(true, WriteMode::Active);
}

// Keeps the day that chapter 4 left, 151, so both chapters begin on the same day in a profile made
// this way.
void setUpChapter5(GameManager& manager, PlayerProfile& profile) {
    setUpChapter4(manager, profile);
    // The names ending in "_Ch4" are counters of their own: "Botanist_Ch4" becomes 4 while the
    // "Botanist" count of 2 from chapter 2 stays.
    setVisitCounters(profile, {{"Zuvoruve", 7},
                               {"Revovure_Ch4", 3},
                               {"Vediru", 5},
                               {"Zarazuvu", 5},
                               {"Vozar", 5},
                               {"Price", 11},
                               {"Zaror", 5},
                               {"Botanist_Ch4", 4},
                               {"Farmer_Ch4", 2}});
    // Ties each garden topping to the flag that says it has been harvested, so that a stock is not
    // given without the matching flag.
    const std::pair<int32_t, const char*> harvests[] = {{ToppingInfo::kGarlic, "HAS_HARVESTED_GARLIC"},
                                                        {ToppingInfo::kSlicedTomato, "HAS_HARVESTED_SLICED_TOMATO"},
                                                        {ToppingInfo::kJalapeno, "HAS_HARVESTED_JALAPENO"}};
    for (const auto& [topping, harvestedKey] : harvests) {
        // Sets the stock to 36 rather than adding 36, so a larger amount already there is
        // replaced.
        ToppingStock::getInstance()->setAmount(profile, topping, kChapter5GardenStock);
        profile.setBool(harvestedKey, true, false);
    }
    profile.setChapter4GardenGarlicTutorialDone(true);
    profile.unlockCounterGardenBed(2);
    profile.setChapter4GardenTomatoTutorialDone(true);
    profile.unlockCounterGardenBed(3);
    profile.setChapter4GardenJalapenoTutorialDone(true);
    profile.setChapter4GardenDecorUnlocked(true);
    profile.setChapter4Progress(49);
    profile.setBool("HAS_SEEN_HOUSE_SPECIAL_TUTORIAL", true, false);
    profile.setChapter4GotMegabyte(true);
    profile.setChapter4GardenDecorUnlocked(true);
    // resetProgress returns the chapter to this same step. The write has to stay above the table
    // load, which depends on how far the story has come.
    profile.setStoryProgress("Ch5", "act1_peppertiti_conv1");
    profile.setChapter5StartedDay(151);
    // The chapter-5 tables are read only once the story is past chapter 4: now it is.
    CSVManager::getInstance()->loadChapter5Tables();
}

}  // namespace chapter_start_detail

// Runs one chapter's set-up, opens recipes up to that chapter, dates the upkeep and saves. For
// chapter 3 the recipes of chapters 1, 2 and 3 are opened.
void ChapterSetUp::setUp(int chapter) const {
    namespace d = chapter_start_detail;
    // Leaves before any write or save, so a number outside 1 to 5 changes nothing. It is also why
    // the default case below can only mean chapter 5.
    if (chapter < d::kFirstChapter || chapter > d::kLastChapter) return;
    PlayerProfile& profile = profile_;
    switch (chapter) {
    case 1: d::setUpChapter1(profile); break;
    case 2: d::setUpChapter2(game_, profile); break;
    case 3: d::setUpChapter3(game_, profile); break;
    case 4: d::setUpChapter4(game_, profile); break;
    default: d::setUpChapter5(game_, profile); break;
    }
    // The seasonal recipes (chapter 0) are never opened this way.
    for (const Recipe& recipe : RecipeCatalogue::of(game_).all())
        if (recipe.chapter >= d::kFirstChapter && recipe.chapter <= chapter) profile.setRecipeOpened(recipe.id, 1);
    // Read after the chapter's set-up so that the upkeep carries the new day. For chapter 3 the
    // oven repair and bug spray are dated 72, not the day the player was on before.
    const uint32_t day = profile.getDay();
    profile.setLastOvenRepair(day);
    profile.setLastBugsprayUse(day);
    // These repairs are added to the ones the profile already has, so a second run gives three
    // more, unlike the values that are simply set.
    for (int repair = 0; repair < d::kLockRepairsGiven; ++repair) profile.incrementLocksRepairs();
    profile.save();
}
