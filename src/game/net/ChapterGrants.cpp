/*
 * Raises the player's profile to the state that goes with a chapter's content: upgrades, toppings,
 * a plant, decor, achievements and, for the fourth chapter, the day, counters and tutorial flags.
 * The chapter functions are cumulative, each calling the one before it first, so
 * grantChapter4Content applies all four sets in ascending order. Upgrades and achievements are
 * given by id through two lookup functions, which answer false for an id they can't find. The
 * changes go through the shared singletons, and the chapter functions return nothing to their
 * caller.
 */
#include "game/net/ChapterGrants.h"

#include <initializer_list>
#include <string>
#include <utility>

#include "core/PlayerProfile.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "core/CSVManager.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace chapter_grants_detail {

constexpr int32_t kChapter4Day = 200;
constexpr uint32_t kChapter4Progress = 49;
constexpr int32_t kChapter4FarmerAmount = 12;

// The result of each grant is dropped, so an id that matches no upgrade is passed over and the
// rest of the list is still worked through.
void grantUpgrades(std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) chapter_grants::grantUpgradeById(id);
}

void completeAchievements(std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) chapter_grants::completeAchievementById(id);
}

}  // namespace chapter_grants_detail

namespace chapter_grants {

bool grantUpgradeById(int32_t upgradeId) {
    const UpgradeInfo upgrade =
        PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).byId(upgradeId);
    // An empty name means that no upgrade has this id. The test comes before the profile is
    // touched because both writes below are keyed by the name.
    if (upgrade.name.empty()) return false;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setHasUpgrade(upgrade.name, true, WriteMode::Persistent);
    profile->activateUpgrade(WriteMode::Persistent, upgrade.name);
    return true;
}

bool completeAchievementById(int32_t achievementId) {
    AchievementSystem* achievements = AchievementSystem::getInstance();
    // A returned record with an id of 0 or less counts as not found, and nothing is completed
    // then.
    if (achievements->getAchievementById(achievementId).id <= 0) return false;
    achievements->completeAchievement(achievementId);
    return true;
}

void grantChapter1Content() {
    namespace d = chapter_grants_detail;
    PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).unlock(3);
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setPlantReceived("eggplant", true);
    profile->setPlantState("eggplant", 0);
    profile->setPlantWithered("eggplant", false);
    profile->setPlantTutorialSeen("eggplant", true);
    d::grantUpgrades({3, 4, 5, 6, 7, 13, 14, 15, 16, 17, 18, 19, 20, 21});
    d::completeAchievements({22, 61, 63, 99});
}

void grantChapter2Content() {
    namespace d = chapter_grants_detail;
    grantChapter1Content();
    d::grantUpgrades({8, 22, 23, 24, 25, 26});
    PlayerProfile::getInstance()->unlockDecor(29, WriteMode::Active);
    d::completeAchievements({68, 69, 70, 71, 72, 73, 74});
}

void grantChapter3Content() {
    namespace d = chapter_grants_detail;
    grantChapter2Content();
    d::grantUpgrades({9, 28, 29, 30});
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->unlockDecor(116, WriteMode::Active);
    profile->unlockDecor(117, WriteMode::Active);
    d::completeAchievements({89, 94});
}

void grantChapter4Content() {
    namespace d = chapter_grants_detail;
    grantChapter3Content();
    PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* game = GameManager::getInstance();
    // The day is set without looking at the current one, so a profile already at day 250 is given
    // 200 too.
    profile->setDay(d::kChapter4Day);
    for (int32_t topping : {18, 19, 20}) PlayerToppings(*game, *profile).unlock(topping);
    d::grantUpgrades({31, 32, 33});
    profile->unlockDecor(229, WriteMode::Active);
    profile->unlockZuzuzBox(32, WriteMode::Active);
    d::completeAchievements({222, 231, 221, 230});
    // The previous and the current progress get the same value, 49, which leaves no difference
    // between the two.
    profile->setChapter4PrevProgress(d::kChapter4Progress);
    profile->setChapter4Progress(d::kChapter4Progress);
    profile->setChapter4FarmerQuestCurrentAmount(d::kChapter4FarmerAmount);
    const std::pair<const char*, uint32_t> visits[] = {{"Zuvoruve", 7}, {"Revovure_Ch4", 3}, {"Vediru", 5},
                                                       {"Zarazuvu", 5}, {"Vozar", 5},        {"Price", 11},
                                                       {"Zaror", 5},    {"Botanist_Ch4", 4}, {"Farmer_Ch4", 2}};
    for (const auto& [character, count] : visits) profile->setCharacterCounter(character, count);
    for (const char* flag : {"HAS_HARVESTED_GARLIC", "HAS_HARVESTED_SLICED_TOMATO", "HAS_HARVESTED_JALAPENO"})
        profile->setBool(flag, true, false);
    profile->setChapter4GardenGarlicTutorialDone(true);
    profile->setChapter4GardenTomatoTutorialDone(true);
    profile->setChapter4GardenJalapenoTutorialDone(true);
    profile->unlockCounterGardenBed(2);
    profile->unlockCounterGardenBed(3);
    profile->setChapter4GardenDecorUnlocked(true);
    profile->setBool("HAS_SEEN_HOUSE_SPECIAL_TUTORIAL", true, false);
    profile->setChapter4GotMegabyte(true);
    // Granted only while the profile reads 0, so one that already holds some help gets no more
    // from this call.
    if (profile->getFreeMegabyteHelp() == 0) profile->grantFreeMegabyteHelp();
}

}  // namespace chapter_grants
