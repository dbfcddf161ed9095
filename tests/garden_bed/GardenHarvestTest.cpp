// What picking a ripe slot books without the close-up: the counters, the stock, the crop's mark and the story's
// first-garlic milestone, and the farmer's quest counting only while it runs.
#include <gtest/gtest.h>

#include "GardenBedFixture.h"
#include "core/CSVManager.h"
#include "game/garden/GardenBeats.h"
#include "game/garden/GardenHarvest.h"
#include "game/ToppingStock.h"

namespace {

using garden_bed_test::GardenBedTest;

GardenPlant ripe(const std::string& cropCode) {
    for (const GardenPlant& plant : CSVManager::getInstance()->getGardenPlantData())
        if (plant.cropCode == cropCode) return plant;
    return GardenPlant();
}

TEST_F(GardenBedTest, AHarvestBooksTheCropItsMarkAndTheFarmersCount) {
    PlayerProfile& p = *profile();
    const GardenPlant garlic = ripe("ga");
    ASSERT_EQ(garlic.cropCode, "ga");

    const garden_harvest::Booked first = garden_harvest::book(garlic);
    ASSERT_TRUE(first.topping.has_value());
    EXPECT_EQ(first.yield, garlic.harvestYield);
    EXPECT_EQ(ToppingStock::amount(p, *first.topping), garlic.harvestYield);
    EXPECT_EQ(p.getCounterGardenHarvests(), 1);
    EXPECT_TRUE(p.getBool("HAS_HARVESTED_GARLIC", false));
    EXPECT_EQ(p.getStoryVariable("story_garden_garlic"), 1u) << "the first garlic completes its achievement";
    EXPECT_EQ(p.getInt("chapter_4_farmer_quest_current_amount", 0), 0) << "no quest runs yet";

    garden_beats::startFarmerQuest(p);
    for (const char* crop : {"ja", "ja", "fg"}) garden_harvest::book(ripe(crop));
    EXPECT_EQ(p.getInt("chapter_4_farmer_quest_current_amount", 0), 3);
    EXPECT_EQ(p.getInt("CH5_FIGS_HARVEST", 0), 1);
    EXPECT_EQ(p.getCounterGardenHarvests(), 4);
}

}  // namespace
