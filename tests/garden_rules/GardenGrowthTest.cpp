// The beds over time: growth against the plant's cap, stages, weeds rolled per whole interval overshot (the
// refined planting on its own interval and chance), a clock set back, a table without a weed interval, and
// the questions asked of the stored beds (empty beds, the next plant ready, plant names).
#include <gtest/gtest.h>

#include <climits>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/GameManager.h"
#include "game/garden/GardenGrowth.h"
#include "game/garden/GardenSeeds.h"
#include "game/orders/OrderWords.h"
#include "game_late/LateRulesFixture.h"
#include "garden_rules/GardenRulesFixture.h"

namespace {

// The plantState numbers are written out for these tests, so a renumbering of the states in the
// garden rules has to be repeated here, or planted() builds plants in the wrong state.
constexpr int32_t kPlanted = 0, kGrowing = 1, kGrown = 4;

// One planting as a case describes it. The defaults give a growing plant in its last stage, so a
// case names only what it changes. Designated initializers must follow the order of the fields, so
// moving a field can break the cases that set several.
struct Slot {
    int32_t seed = 0;
    int32_t state = kGrowing;
    int32_t growthTimer = 1000;
    int32_t stages = 1;
    // Longer than the largest elapsed time in the cases, 5000, so no weed is rolled unless a case
    // shortens it.
    int32_t weedTimer = 10000;
    int32_t weeds = 0;
    bool refined = false;
};

// Starts from the seed's table row and lays the planting's own state over it, so the plant table
// has to be loaded first.
GardenPlant planted(const Slot& slot) {
    GardenPlant plant = CSVManager::getInstance()->getGardenPlant(slot.seed);
    plant.plantState = slot.state;
    plant.growthTimer = slot.growthTimer;
    // A refined plant gets the normal cap of 3600 here too, so its start of 3000 lies below the
    // cap and 3000 less 1400 gives 1600.
    plant.maxGrowth = plant.growthCap;
    plant.growthStage = slot.stages;
    plant.weedTimer = slot.weedTimer;
    plant.weedCount = slot.weeds;
    plant.refined = slot.refined;
    return plant;
}

// The rows planted here have weed chances of 0 or 100 percent, so the expected counts do not hang
// on what the generator draws.
class GardenGrowthRules : public garden_test::GardenRulesTest {};

TEST_F(GardenGrowthRules, EachSlotGrowsAndGathersWeedsByTheElapsedTime) {
    struct Case {
        const char* what;
        Slot slot;
        int32_t elapsed;
        int32_t state, growthTimer, stages, weedTimer, weeds;
    };
    // The expected countdowns follow one sum: the elapsed time comes off, each whole interval
    // below zero is a roll, and the rest shortens the next wait. From 100 after 1350 seconds it is
    // 1250 below: two rolls at an interval of 600, 50 over, 550 left. After 699 it is 599 below:
    // no roll, 1 left. The refined case is 1300 below, which holds two intervals of 600 but only
    // one of 900, so its two weeds show which interval counts the rolls.
    const Case cases[] = {
        {"the timer is held to the cap first", {.growthTimer = 5000}, 100, kGrowing, 3500, 1, 9900, 0},
        {"the last stage ends: grown, and no weed roll in the same update",
         {.growthTimer = 30, .weedTimer = 10},
         1000,
         kGrown,
         0,
         0,
         -990,
         0},
        {"a stage ends with more to come: the timer stays spent",
         {.growthTimer = 30, .stages = 2},
         40,
         kGrowing,
         -10,
         1,
         9960,
         0},
        {"an overshoot short of an interval gives no roll", {.weedTimer = 100}, 699, kGrowing, 301, 1, 1, 0},
        {"two whole intervals overshot give two rolls",
         {.growthTimer = 3000, .weedTimer = 100},
         1350,
         kGrowing,
         1650,
         1,
         550,
         2},
        {"weeds stop at three", {.growthTimer = 3000, .weedTimer = 10, .weeds = 2}, 2000, kGrowing, 1000, 1, 410, 3},
        {"a grown plant is weeded and its countdown runs on without rolls",
         {.state = kGrown, .growthTimer = 0, .weedTimer = 100, .weeds = 2},
         5000,
         kGrown,
         0,
         1,
         -4900,
         0},
        {"a seed not yet watered gathers weeds but does not grow",
         {.state = kPlanted, .weedTimer = 100},
         700,
         kPlanted,
         1000,
         1,
         600,
         1},
        {"a refined planting counts its rolls by the plant's interval, then waits its own",
         {.seed = 1, .growthTimer = 3000, .weedTimer = 100, .refined = true},
         1400,
         kGrowing,
         1600,
         1,
         500,
         2},
        {"the same plant not refined has no weed chance",
         {.seed = 1, .growthTimer = 3000, .weedTimer = 100},
         1400,
         kGrowing,
         1600,
         1,
         500,
         0},
        {"a clock set back counts as no time", {.growthTimer = 3000, .weedTimer = 50}, -500, kGrowing, 3000, 1, 50, 0},
        {"no weed interval in the table counts as one second",
         {.seed = 2, .weedTimer = 10},
         12,
         kGrowing,
         988,
         1,
         1,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Slot 7 is overwritten for each case, so nothing an earlier update stored there reaches
        // the next one.
        GardenBeds beds = profile->loadCounterGarden();
        beds.slots[7] = planted(c.slot);
        growth().updatePlants(beds, c.elapsed);
        // updatePlants changes the beds it is given, so the result is read from the same object
        // and not from the profile.
        const GardenPlant& slot = beds.slots[7];
        EXPECT_EQ(slot.plantState, c.state);
        EXPECT_EQ(slot.growthTimer, c.growthTimer);
        EXPECT_EQ(slot.growthStage, c.stages);
        EXPECT_EQ(slot.weedTimer, c.weedTimer);
        EXPECT_EQ(slot.weedCount, c.weeds);
        EXPECT_EQ(beds.slots[6].seedType, -1) << "an empty slot stays empty";
    }
    // Seed 2's row has an interval of 0. Counted as 1, a countdown of 10 after 12 seconds is 2
    // below zero and gives two rolls, but the log must still name the row.
    EXPECT_TRUE(log_.contains("weed interval of 0")) << "the bad row is named";
}

TEST_F(GardenGrowthRules, TheUpdateIsStoredWithTheServerTimeAndTimersNeverWrapRound) {
    setNow(1700000000);
    GardenBeds beds = profile->loadCounterGarden();
    // Only 10 above the lowest int32_t, so plainly taking off the 500 seconds would overflow.
    beds.slots[0] = planted({.state = kGrown, .growthTimer = 0, .weedTimer = INT32_MIN + 10});
    beds.slots[23] = planted({.growthTimer = 2000});
    growth().updatePlants(beds, 500);

    const GardenBeds stored = profile->loadCounterGarden();
    EXPECT_EQ(stored.lastUpdateTime, 1700000000);
    EXPECT_EQ(stored.slots[23].growthTimer, 1500);
    EXPECT_EQ(stored.slots[0].weedTimer, INT32_MIN) << "a long-grown plant's countdown stops at the bottom";
}

TEST_F(GardenGrowthRules, BedQuestionsReadTheStoredBeds) {
    // Bed -1 asks about all the beds together. With nothing planted there is no timer to report,
    // and the answer is -1.
    EXPECT_TRUE(GardenGrowth::isBedEmpty(*profile, -1));
    EXPECT_EQ(GardenGrowth::shortestGrowthTimer(*profile), -1);

    GardenBeds beds = profile->loadCounterGarden();
    // The two growing plants have 700 and 400 to go. The grown plant's 0 and the unwatered one's
    // 100 below are both smaller than 400, so counting either would change the shortest timer.
    beds.slots[2 * GardenBeds::kSlotsPerBed + 3] = planted({.growthTimer = 700});
    beds.slots[2 * GardenBeds::kSlotsPerBed + 4] = planted({.growthTimer = 400});
    beds.slots[0] = planted({.state = kGrown, .growthTimer = 0});
    beds.slots[1] = planted({.state = kPlanted, .growthTimer = 100});
    profile->saveCounterGarden(beds);

    struct Bed {
        int bed;
        bool empty;
    };
    // Bed -1 is no longer empty, since one planted slot in any bed is enough. Bed -2 does not
    // exist and is expected to read as empty.
    for (const Bed b :
         {Bed{-1, false}, Bed{0, false}, Bed{1, true}, Bed{2, false}, Bed{3, true}, Bed{4, true}, Bed{-2, true}})
        EXPECT_EQ(GardenGrowth::isBedEmpty(*profile, b.bed), b.empty) << b.bed;
    EXPECT_EQ(GardenGrowth::shortestGrowthTimer(*profile), 400) << "grown and unwatered plants are not waited for";
}

// Uses the late rules' fixture instead of the garden's, so the small plant table of the tests
// above is not set up here.
class PlantNames : public late_test::LateRulesTest {};

TEST_F(PlantNames, SeedsWithoutANameStayNameless) {
    useShippedToppings({});
    struct Case {
        int32_t seed;
        std::string name;
    };
    // Where a name comes from the topping table, the expected text is asked of OrderWords, so
    // rewording a topping does not break the case. Seeds 14 and -1 lie outside the fourteen seed
    // types.
    const Case cases[] = {{0, "Eggplant"},
                          {1, "Tomato"},
                          {2, OrderWords::toppingName(7, false, true, false)},
                          {3, OrderWords::toppingName(6, false, true, false)},
                          {4, OrderWords::toppingName(8, false, true, false)},
                          {5, "Basil"},
                          {6, ""},
                          {7, ""},
                          {8, "Garlic"},
                          {9, "Jalapeno"},
                          {10, "Avocado"},
                          {11, OrderWords::toppingName(27, false, true, false)},
                          {12, OrderWords::toppingName(28, false, true, false)},
                          {13, OrderWords::toppingName(29, false, true, false)},
                          {14, ""},
                          {-1, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(
            GardenSeeds(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(), *profile).name(c.seed),
            c.name)
            << c.seed;
    // The case for seed 2 compares two lookups, which would also agree if both came back empty, so
    // the name itself is checked here.
    EXPECT_FALSE(
        GardenSeeds(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(), *profile).name(2).empty())
        << "the onion's name comes from the topping table";
}

}  // namespace
