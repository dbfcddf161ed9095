/*
 * Turns one picked plant into progress in the profile in a single pass. The harvest counters go up
 * first, then the current values are gathered into a HarvestInput, garden_bed::harvest works out
 * the new ones, and the results are written back. The plant itself is left as it is, so a second
 * call for the same slot would book a second harvest.
 */
#include "game/garden/GardenHarvest.h"

#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/seasons/EventTaskTracker.h"
#include "game/ToppingStock.h"
#include "game/achievements/Chapter4Milestones.h"
#include "core/CSVManager.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace garden_harvest {

Booked book(const GardenPlant& plant) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setInt("counter_garden_harvests", profile->getCounterGardenHarvests() + 1, true);
    EventTaskTracker::addProgress(kHarvestTask, 1);
    if (profile->getBool("chapter_4_farmer_quest_started", false))
        profile->setInt("chapter_4_farmer_quest_current_amount",
                        profile->getInt("chapter_4_farmer_quest_current_amount", 0) + 1, true);

    Booked booked;
    booked.yield = garden_bed::harvestYield(plant);
    booked.topping = garden_bed::cropTopping(plant.cropCode, GameManager::getToppingCodeMap());
    booked.greenThumbOwned = PlayerUpgrades(*CSVManager::getInstance(), *profile).has("GreenThumb");
    garden_bed::HarvestInput in;
    in.yield = booked.yield;
    in.greenThumbOwned = booked.greenThumbOwned;
    in.greenThumb = profile->getGardenGreenthumb();
    in.fertilizer = profile->getCounterGardenFertilizerCount();
    // Without a topping, stock and toppingId stay 0; the harvest call below is still made, and its
    // Green Thumb results are still stored.
    if (booked.topping) {
        in.toppingId = *booked.topping;
        in.stock = ToppingStock::amount(*profile, *booked.topping);
    }
    booked.outcome = garden_bed::harvest(in);
    if (booked.topping) {
        ToppingStock::getInstance()->setAmount(*profile, *booked.topping, booked.outcome.stock);
    } else {
        // A crop the topping table does not know fills no stock (least of all another topping's).
        engine::logOnce("garden-crop-" + plant.cropCode,
                        "Garden: crop code \"%s\" names no topping; the harvest adds no stock", plant.cropCode.c_str());
    }
    // For an owner the counter is stored after each harvest, the fertiliser count only when one
    // was paid out; without the upgrade neither is written.
    if (booked.greenThumbOwned) {
        if (booked.outcome.greenThumbPaid) profile->setCounterGardenFertilizerCount(booked.outcome.fertilizer);
        profile->setInt("garden_greenthumb", booked.outcome.greenThumb, true);
    }
    AchievementSystem::getInstance()->addStat(1, true, "green_thumb");
    if (booked.topping) {
        if (const std::optional<garden_bed::HarvestMark> mark = garden_bed::harvestMark(*booked.topping)) {
            // A counter at 2 becomes 3 and one not yet stored starts at 1, while a flag stays true
            // however often the crop is picked.
            if (mark->counter) profile->setInt(mark->key, profile->getInt(mark->key, 0) + 1, true);
            else profile->setBool(mark->key, true, true);
        }
    }
    story_milestones::record(*profile);
    return booked;
}

}  // namespace garden_harvest
