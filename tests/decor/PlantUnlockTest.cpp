// Which seeds the garden and the seed rewards may hand out: the chapter-4 tutorials open garlic, tomato and
// jalapeno; every other seed follows its crop topping and its plant row's enabled flag.
#include <gtest/gtest.h>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "decor/DecorFixture.h"
#include "game/GameManager.h"
#include "game/garden/GardenSeeds.h"
#include "game/toppings/PlayerToppings.h"

namespace {

// Checks when a garden seed counts as unlocked, from three sources: tutorial flags in the profile,
// ownership of the crop's topping, and the enabled flag of the plant row. The test is one growing
// story on a single profile, starting with closed seeds and opening them step by step, so the
// order of its steps matters. A new GardenSeeds is built for each question and reads the state as
// it is then.
class PlantUnlock : public decor_test::DecorFixture {
protected:
    // The base class must run first, because it starts the fresh singletons that the manager and
    // the plant table are then loaded into.
    void SetUp() override {
        DecorFixture::SetUp();
        manager = GameManager::getInstance();
        manager->loadToppings("toppings.csv");
        CSVManager::getInstance()->loadGardenPlants();
    }
    GameManager* manager = nullptr;
};

TEST_F(PlantUnlock, TutorialFlagsOpenTheirSeedsAndTheRestFollowTheirCrop) {
    const std::map<std::string, int32_t> codes = GameManager::getToppingCodeMap();
    const GardenPlant first = CSVManager::getInstance()->getGardenPlant(0);
    // Later steps unlock seed 0 through its crop, so its row must be enabled and its crop code
    // must map to a topping. Checking here makes a change in the tables fail early and lets
    // codes.at() find the key.
    ASSERT_TRUE(first.enabled);
    ASSERT_EQ(codes.count(first.cropCode), 1u);

    // Includes -1, an index before the first plant, which must simply answer false.
    for (int seed : {-1, 0, 1, 8, 9, 10})
        EXPECT_FALSE(GardenSeeds(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(),
                                 *PlayerProfile::getInstance())
                         .isUnlocked(seed, false))
            << seed;
    struct Gate {
        const char* flag;
        int seed;
    };
    for (const Gate gate :
         {Gate{"CHAPTER4_GARLIC_TUTORIAL_STARTED", 8}, Gate{"chapter_4_garden_tomato_tutorial_done", 1},
          Gate{"chapter_4_garden_jalapeno_tutorial_done", 9}}) {
        // Each flag is enough by itself: no crop topping has been unlocked by the test at this
        // point.
        profile->setBool(gate.flag, true, false);
        EXPECT_TRUE(GardenSeeds(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(),
                                *PlayerProfile::getInstance())
                        .isUnlocked(gate.seed, true))
            << gate.flag;
    }
    profile->setChapter4GardenGarlicTutorialDone(true);
    // With the started flag cleared again, seed 8 can stay open only through the finished flag set
    // just before.
    profile->setBool("CHAPTER4_GARLIC_TUTORIAL_STARTED", false, false);
    EXPECT_TRUE(
        GardenSeeds(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
            .isUnlocked(8, false));

    // Ownership is stored by topping code, so the plant's crop code is first translated through
    // the map.
    PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(codes.at(first.cropCode));
    EXPECT_TRUE(
        GardenSeeds(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
            .isUnlocked(0, true))
        << "the crop topping is owned";
    // A plant row switched off stays closed even with its crop owned.
    for (int seed = 0; seed < 14; ++seed) {
        const GardenPlant plant = CSVManager::getInstance()->getGardenPlant(seed);
        // Enabled rows prove nothing here, and a crop without a topping code cannot be unlocked,
        // so both are passed over. The cases therefore depend on which rows the table switches
        // off.
        if (plant.enabled || !codes.count(plant.cropCode)) continue;
        PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(codes.at(plant.cropCode));
        EXPECT_FALSE(GardenSeeds(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(),
                                 *PlayerProfile::getInstance())
                         .isUnlocked(seed, false))
            << seed;
    }
    // The avocado is lent only while the summer event runs; without it the strict and the lenient test agree.
    profile->setBool("summer23_received_avocado", true, false);
    // The two answers are compared with each other, not with a fixed value, so the check holds
    // whether or not seed 10 is open by other means.
    EXPECT_EQ(
        GardenSeeds(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
            .isUnlocked(10, true),
        GardenSeeds(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
            .isUnlocked(10, false));
}

}  // namespace
