// Plants the visitors hand over: the botanist's eggplant pot on the counter, the Mother's Day vase with the
// flower the player picks, and the summer festival that sends the player to the garden with avocado seeds and
// buys back the counter-garden seeds nobody planted.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>

#include "characters/Character.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace character_plant_hooks_detail {

constexpr const char* kEggplant = "eggplant";
constexpr const char* kFlower = "flower";
constexpr int kEggplantPot = 168;
// The vase the player gets when no vase of their own stands on the counter.
constexpr int kStoryVase = 317;
constexpr const char* kVaseSubtype = "FLOWER_VASE";
constexpr const char* kVaseUpgrade = "Vase";
// The eggplant comes back to life once the vase's flower has been handed over.
constexpr uint32_t kEggplantRevivedState = 5;
constexpr const char* kNextFlowerKey = "MOTHERS_DAY_23_EVENT_NEXT_FLOWER";

// The avocado seeds of the summer festival and of the game makers' present.
constexpr int kAvocadoSeed = 10;
constexpr int kFestivalAvocados = 30;
constexpr int kPresentAvocados = 20;
// The garden festival's licence is the avocado topping.
constexpr int32_t kAvocadoTopping = 25;
// Up to this chapter-3 progress the garden is not open yet.
constexpr uint32_t kGardenClosedUpTo = 10;
// What one unplanted seed of the counter garden is worth when the festival buys it back, by seed index.
const std::map<int32_t, int> kSeedRefunds = {{5, 200}, {10, 450}, {0, 250}, {3, 300}, {2, 300}, {4, 350}};

// The vase decoration standing on the counter; -1 when none is in use.
int32_t vaseInUse() {
    for (const DecorItemInfo& vase : DecorManager::getInstance()->getItemsBySubtype(kVaseSubtype))
        if (vase.inUse) return vase.id;
    return -1;
}

}  // namespace character_plant_hooks_detail

using namespace character_plant_hooks_detail;

// ---- the eggplant pot ----------------------------------------------------------------------------------------

void Character::doGetEggplant() {
    sayLine("botanist_eggplant_water");
    DecorManager::getInstance()->equipItem(kEggplantPot);
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setPlantReceived(kEggplant, true);
    profile->setPlantState(kEggplant, 0);
    profile->setPlantWithered(kEggplant, false);
    profile->setPlantHarvestCount(kEggplant, 0);
    profile->setVaseActive(false);
    if (delegate) {
        delegate->unlockCounterDecor(kEggplantPot);
        delegate->hideCounterPlantStatus();
    }
    pendingAction.clear();
}

void Character::sayEggplantWillBeBack() { sayLine("botanist_eggplant_will_be_back"); }
void Character::sayEggplantHarvest() { sayLine("botanist_eggplant_harvest"); }
void Character::sayEggplantZuzuzRequest() { sayLine("botanist_eggplant_zuzuz_request"); }

// ---- the Mother's Day vase -------------------------------------------------------------------------------------

void Character::doCheckVase() {
    const char* said = "2022_mother_day_Zariz4_9";
    if (vaseInUse() != -1) said = "2022_mother_day_Zariz4_9returnvase";
    else if (PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has(kVaseUpgrade))
        said = "2022_mother_day_Zariz4_9returnpot";
    sayLine(said);
}

void Character::doGetVase() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setBool("MOTHERS_DAY_23_VASE_FREEZE", true, false);
    profile->setPlantState(kFlower, 0);
    profile->setVaseActive(true);
    profile->setPlantLastWateredDay(kFlower, 0);
    profile->setHasUpgrade(kVaseUpgrade, true, WriteMode::Active);
    profile->activateUpgrade(WriteMode::Active, kVaseUpgrade);
    // A vase of the player's own is kept; otherwise the story's vase goes on the counter.
    int32_t vase = vaseInUse();
    if (vase == -1) {
        DecorManager::getInstance()->equipItem(kStoryVase);
        vase = kStoryVase;
    }
    if (delegate) delegate->unlockCounterDecor(vase);
    profile->activateDecor(vase, WriteMode::Active);
    pendingAction.clear();
    sayLine("2022_mother_day_Zariz4_10");
}

void Character::selectFlower(int flowerType) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string name = getFlowerTypeName(flowerType);
    profile->setFlowerCurrentType(name);
    profile->setString(kNextFlowerKey, name, false);
    sayLine("2022_mother_day_Zariz4_6");
}

void Character::doMothersday22FlowerSelectedRed() { selectFlower(1); }
void Character::doMothersday22FlowerSelectedWhite() { selectFlower(2); }
void Character::doMothersday22FlowerSelectedOrange() { selectFlower(3); }

void Character::doMothersday22CheckEggplantPotHarvestCount() {
    sayLine(PlayerProfile::getInstance()->getPlantHarvestCount(kEggplant) > 0 ? "2022_mother_day_Zariz2_3"
                                                                              : "2022_mother_day_Zariz2_false1");
}

void Character::doMothersday22GiveRevovureFlowers() {
    if (delegate) delegate->celebrateFlowerVase();
    sayLine("2022_mother_day_revovure7_10");
}

void Character::doMothersday22UnfreezeVase() {
    countVisit();
    finishVisit();
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setBool("MOTHERS_DAY_23_VASE_FREEZE", false, false);
    profile->setPlantState(kEggplant, kEggplantRevivedState);
    profile->setPlantWithered(kEggplant, false);
    profile->setPlantLastWateredDay(kEggplant, static_cast<uint32_t>(GameManager::getInstance()->getDay()));
    profile->setVaseActive(false);
    chainAction("do:increment_visits");
}

void Character::doMothersday22ResetSelectedFlower() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setString(kNextFlowerKey, "NONE", false);
    profile->setBool("MOTHERS_DAY_23_EVENT_FAILED_FLOWER", true, false);
    chainAction("do:dismiss");
}

// ---- the summer garden ---------------------------------------------------------------------------------------

void Character::doResetSummer23Pnn() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    for (const NewsEntry& row : CSVManager::getInstance()->getNewsEntry("EVENT"))
        for (const ConditionTerm& tag : row.conditions)
            if (tag.name == "summer23_schedule")
                profile->setBool("HAS_SEEN_PNN_" + std::to_string(row.id), false, false);
    chainAction("do:increment_visits");
}

void Character::doSummer22CheckGardenStatus1() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const char* said = "2022_bonfyre_fest_plant2_unlock";
    if (profile->getChapter3Progress() <= kGardenClosedUpTo) said = "2022_bonfyre_fest_plant2_nokeh1";
    else if (!profile->isChapter4GardenGarlicTutorialDone()) said = "2022_bonfyre_fest_plant2_yeskeh1";
    sayLine(said);
}

void Character::doSummer22CheckGardenStatus2() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (velmora::KeyValueStorage* active = profile->getActiveStorage())
        active->setBool("summer23_received_avocado", true);
    if (delegate) delegate->giveGardenSeeds(kAvocadoSeed, kFestivalAvocados);
    if (!profile->isChapter4GardenGarlicTutorialDone()) {
        sayLine("2022_bonfyre_fest_plant3_lock2");
        return;
    }
    profile->setBool("SUMMER23_GARDEN_TUTORIAL_DONE", true, false);
    sayLine("2022_bonfyre_fest_plant3_unlock2");
}

void Character::doSummer22CheckGardenStatus3() {
    sayLine(PlayerProfile::getInstance()->isChapter4GardenGarlicTutorialDone() ? "2022_bonfyre_fest_plant4_unlock2"
                                                                               : "2022_bonfyre_fest_plant4_lock2");
}

void Character::doSummer22HasLicense() {
    if (PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).isUnlockedById(kAvocadoTopping))
        sayLine("2022_bonfyre_fest_plant4_unlock4");
    else chainAction("do:increment_visits");
}

void Character::doSummer22RefundSeeds() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Counted wide: a save holding an absurd seed count pays the most a tip can be, never a wrapped amount.
    int64_t refund = 0;
    for (const auto& [seed, count] : profile->getCounterGardenSeeds()) {
        const auto price = kSeedRefunds.find(seed);
        if (count > 0 && price != kSeedRefunds.end()) refund += int64_t(count) * price->second;
        profile->setCounterGardenSeed(0, seed);
    }
    if (delegate) delegate->giveTips(int(std::min<int64_t>(refund, INT32_MAX)));
    chainAction("do:increment_visits");
}

void Character::doSummer22GameDevPresent() {
    if (delegate) delegate->giveGardenSeeds(kAvocadoSeed, kPresentAvocados);
    sayLine("2022_summer_avocado_seeds_2");
}
