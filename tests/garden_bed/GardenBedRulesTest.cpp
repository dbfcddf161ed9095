// The bed close-up's rules without a scene: taps, planting, tools, harvest, the gem skip, pictures and lessons.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/garden/GardenBedRules.h"

namespace {

using namespace garden_bed;

// The shared garlic rules row. The normal and refined values differ in each pair (growth 18000 and
// 13500 s, weeds 2100 and 3000, yield 24 and 32), so a test can tell which of the two a rule
// picked.
GardenPlant garlicRow() {
    GardenPlant row;
    row.seedType = 8;
    row.name = "garlic";
    row.cropCode = "ga";
    row.growthTime = 18000;
    row.growthCap = 18000;
    row.refinedGrowthTime = 13500;
    row.weedTimer = 2100;
    row.refinedWeedInterval = 3000;
    row.harvestYield = 24;
    row.refinedHarvestYield = 32;
    return row;
}

// Builds a planted slot. State and timer are set independently, so a caller that wants a ripe
// plant has to pass timer 0 along with kGrown. The default is 3600 s left of 18000.
GardenPlant slotIn(int32_t state, int32_t timer = 3600) {
    GardenPlant slot = garlicRow();
    slot.plantState = state;
    slot.growthTimer = timer;
    slot.maxGrowth = 18000;
    return slot;
}

// Goes through emptiedSlot(), so the tests use the same idea of an empty slot as the rules do.
GardenPlant emptySlotForTest() { return emptiedSlot(garlicRow()); }

TEST(GardenBedTouch, EachTapMeansOneThing) {
    struct Case {
        const char* what;
        TouchContext context;
        TouchAction action;
        bool dropSeed;
        bool fertilize;
    };
    // Every context made here is a hit on the given slot. Seed, tools, boost and lesson step keep
    // their defaults until a case sets them.
    auto ctx = [](GardenPlant slot) {
        TouchContext c;
        c.slotHit = true;
        c.slot = slot;
        return c;
    };
    std::vector<Case> cases;
    {
        TouchContext c = ctx(emptySlotForTest());
        c.selectedSeed = 8;
        cases.push_back({"seed on an empty slot", c, TouchAction::Plant, false, false});
        c.stonePiece = true;
        cases.push_back({"seed on a stone piece", c, TouchAction::Nothing, false, false});
        // One context is reused within each block, so a flag from the previous case must be
        // cleared. Left on, the stone would already give Nothing and the busy slot would prove
        // nothing.
        c.stonePiece = false;
        c.slotBusy = true;
        cases.push_back({"seed on a slot still harvesting", c, TouchAction::Nothing, false, false});
    }
    {
        TouchContext c = ctx(slotIn(kGrowing));
        c.selectedSeed = 8;
        // The two booleans are things to do before the action, not instead of it: the tap gives up
        // the chosen seed and still tends the plant.
        cases.push_back({"seed on a planted slot drops the seed and tends", c, TouchAction::Tend, true, false});
        // -1 stands for no chosen seed. Without this reset the shovel and fertiliser cases would
        // also carry a seed.
        c.selectedSeed = -1;
        c.shovelMode = true;
        cases.push_back({"shovel on a growing plant", c, TouchAction::Shovel, false, false});
        c.shovelMode = false;
        c.fertilizerMode = true;
        cases.push_back({"fertiliser on a growing plant", c, TouchAction::Tend, false, true});
    }
    {
        TouchContext c = ctx(emptySlotForTest());
        cases.push_back({"empty slot", c, TouchAction::EmptyText, false, false});
        c.stonePiece = true;
        cases.push_back({"stone piece without the shovel", c, TouchAction::StoneHint, false, false});
        c.shovelMode = true;
        cases.push_back({"stone piece with the shovel", c, TouchAction::CollectStone, false, false});
    }
    {
        // Ripeness outranks the shovel, which digs up only the growing plant above. A boost still
        // running outranks both.
        TouchContext c = ctx(slotIn(kGrown, 0));
        c.shovelMode = true;
        cases.push_back({"a ripe plant is harvested, shovel or not", c, TouchAction::Harvest, false, false});
        c.boostRunning = true;
        cases.push_back({"a ripe plant still boosting waits", c, TouchAction::Nothing, false, false});
    }
    // The slot is ripe on purpose: outside these steps the same tap would harvest it. Steps 39 and
    // 74 are also the tap steps of the two popup timer hints in the lesson table below.
    for (int step : {39, 40, 74, 75, 77}) {
        TouchContext c = ctx(slotIn(kGrown, 0));
        c.tutorialStep = step;
        cases.push_back({"a popup lesson swallows the tap", c, TouchAction::Swallow, false, false});
    }
    {
        // slotHit keeps its default here. Fertiliser mode is on to show that a miss does not ask
        // for fertilising.
        TouchContext c;
        c.fertilizerMode = true;
        cases.push_back({"a miss", c, TouchAction::Miss, false, false});
    }
    for (const Case& each : cases) {
        const TouchDecision d = decideTouch(each.context);
        EXPECT_EQ(d.action, each.action) << each.what;
        EXPECT_EQ(d.dropSeedFirst, each.dropSeed) << each.what;
        EXPECT_EQ(d.fertilizeFirst, each.fertilize) << each.what;
    }
}

TEST(GardenBedTouch, LessonsMoveOnAtTheirSteps) {
    for (int step : {37, 48, 60, 61, 62, 72}) EXPECT_TRUE(advancesAfterPlanting(step)) << step;
    for (int step : {30, 41, 49, 50, 56, 57, 58, 76, 26}) EXPECT_TRUE(advancesAfterHarvest(step)) << step;
    // 36 and 38 surround the planting step 37, and 47 comes just before 48, so a rule written as a
    // range would fail here.
    for (int step : {0, 36, 38, 47}) {
        EXPECT_FALSE(advancesAfterPlanting(step)) << step;
        EXPECT_FALSE(advancesAfterHarvest(step)) << step;
    }
}

TEST(GardenBedActions, PlantingTakesTheRightGrowthAndSeed) {
    struct Case {
        const char* what;
        int32_t stored;
        bool refined;
        bool rain;
        bool planted;
        int32_t timer, maxGrowth, weedTimer, left;
        bool drop;
    };
    // Each planting uses one seed, so 5 becomes 4. Rain shortens only the timer, 18000 - 600 =
    // 17400, and leaves maxGrowth at 18000, so the plant counts as partly grown from the start.
    // The choice is dropped whenever no seeds remain, whether or not anything was planted, and a
    // negative count comes back as 0.
    const Case cases[] = {
        {"normal", 5, false, false, true, 18000, 18000, 2100, 4, false},
        {"refined soil", 5, true, false, true, 13500, 13500, 3000, 4, false},
        {"rain gadget starts 600 s ahead", 5, false, true, true, 17400, 18000, 2100, 4, false},
        {"the last seed drops the choice", 1, false, false, true, 18000, 18000, 2100, 0, true},
        {"an empty bag plants nothing", 0, false, false, false, 0, 0, 0, 0, true},
        {"a damaged negative count plants nothing", -3, false, false, false, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        const Planting p = plantSeed(garlicRow(), c.stored, c.refined, c.rain);
        EXPECT_EQ(p.planted, c.planted) << c.what;
        EXPECT_EQ(p.seedsLeft, c.left) << c.what;
        EXPECT_EQ(p.dropSelection, c.drop) << c.what;
        // When nothing was planted the plant's fields are not compared, so the zeros in those rows
        // are only fillers.
        if (!c.planted) continue;
        EXPECT_EQ(p.plant.growthTimer, c.timer) << c.what;
        EXPECT_EQ(p.plant.maxGrowth, c.maxGrowth) << c.what;
        EXPECT_EQ(p.plant.weedTimer, c.weedTimer) << c.what;
        EXPECT_EQ(p.plant.refined, c.refined) << c.what;
        EXPECT_EQ(p.plant.plantState, kPlanted) << c.what;
    }
}

TEST(GardenBedActions, ToolsAndWeeds) {
    // Fertilising needs at least one fertiliser in stock, time left on the timer and a growing
    // plant. Each refusal below breaks one of these conditions, the last one with an empty slot.
    EXPECT_TRUE(canFertilize(1, slotIn(kGrowing, 10800)));
    EXPECT_FALSE(canFertilize(0, slotIn(kGrowing, 10800)));
    EXPECT_FALSE(canFertilize(2, slotIn(kGrowing, 0)));
    EXPECT_FALSE(canFertilize(2, slotIn(kPlanted, 10800)));
    EXPECT_FALSE(canFertilize(2, emptySlotForTest()));

    EXPECT_FALSE(shovelAsksFirst(slotIn(kHealthy), 0));
    for (int32_t state : {kPlanted, kGrowing, kUnhealthy, kWithered}) EXPECT_TRUE(shovelAsksFirst(slotIn(state), 0));
    // The same growing plant that needs a confirmation at 0 is dug up without one at 32 and 70.
    EXPECT_FALSE(shovelAsksFirst(slotIn(kGrowing), 32));
    EXPECT_FALSE(shovelAsksFirst(slotIn(kGrowing), 70));

    EXPECT_EQ(weedsAfterPull(2), 1);
    EXPECT_EQ(weedsAfterPull(1), 0);
    // The count stops at 0, so pulling where no weed is left cannot make it negative.
    EXPECT_EQ(weedsAfterPull(0), 0);
}

TEST(GardenBedHarvest, StockGreenThumbAndMarks) {
    struct Case {
        const char* what;
        HarvestInput in;
        int32_t stock;
        bool capped;
        int32_t thumb, fertilizer;
    };
    // capped means that something was lost, not that the stock is full: 950 + 20 = 970 is cut to
    // 960 and sets it, while 940 + 20 = 960 fits exactly and does not. The limit depends on the
    // topping, 960 for 18 and 6000 for 0. With green thumb on, a count of 47 becomes 48, which
    // pays one fertiliser (2 to 3) and starts again at 0. With it off, the count of 5 stays.
    const Case cases[] = {
        {"garlic up to the cap", {950, 20, 18, false, 5, 0}, 960, true, 5, 0},
        {"garlic exactly to the cap", {940, 20, 18, false, 5, 0}, 960, false, 5, 0},
        {"sauce up to its cap", {5990, 20, 0, false, 0, 0}, 6000, true, 0, 0},
        {"sauce well under", {5900, 20, 1, false, 0, 0}, 5920, false, 0, 0},
        {"green thumb pays a fertiliser at 48", {0, 24, 18, true, 47, 2}, 24, false, 0, 3},
        {"green thumb counts", {0, 24, 18, true, 10, 2}, 24, false, 11, 2},
    };
    for (const Case& c : cases) {
        const HarvestOutcome out = harvest(c.in);
        EXPECT_EQ(out.stock, c.stock) << c.what;
        EXPECT_EQ(out.capped, c.capped) << c.what;
        EXPECT_EQ(out.greenThumb, c.thumb) << c.what;
        EXPECT_EQ(out.fertilizer, c.fertilizer) << c.what;
    }
    GardenPlant refined = slotIn(kGrown, 0);
    EXPECT_EQ(harvestYield(refined), 24);
    // Nothing but this flag changes, so the yield of 24 or 32 depends on the slot's soil and not
    // on a different rules row.
    refined.refined = true;
    EXPECT_EQ(harvestYield(refined), 32);

    const std::map<std::string, int32_t> codes = {{"ga", 18}, {"fg", 27}};
    EXPECT_EQ(cropTopping("ga", codes), 18);
    // An unknown crop code gives no topping at all, so callers must check before they add to any
    // stock.
    EXPECT_FALSE(cropTopping("zz", codes).has_value());
    ASSERT_TRUE(harvestMark(27).has_value());
    EXPECT_STREQ(harvestMark(27)->key, "CH5_FIGS_HARVEST");
    // Figs keep a running counter, while garlic's mark below is not one. A topping such as 3 has
    // no mark.
    EXPECT_TRUE(harvestMark(27)->counter);
    ASSERT_TRUE(harvestMark(18).has_value());
    EXPECT_STREQ(harvestMark(18)->key, "HAS_HARVESTED_GARLIC");
    EXPECT_FALSE(harvestMark(18)->counter);
    EXPECT_FALSE(harvestMark(3).has_value());
}

TEST(GardenBedSkip, PriceAndWhenItApplies) {
    // The price is the number of whole hours left plus one: 3599 s is 0 + 1 = 1 gem, 3600 s is 1 +
    // 1 = 2, and 12000 s is 3 + 1 = 4. The values on both sides of an hour pin down the exact
    // second at which the price rises.
    const std::pair<int32_t, int32_t> prices[] = {{3599, 1}, {3600, 2}, {7199, 2}, {7200, 3}, {1, 1}, {12000, 4}};
    for (const auto& [timer, gems] : prices) EXPECT_EQ(skipGems(timer, false), gems) << timer;
    // The second argument makes the skip free however long the timer is; 7200 s would otherwise
    // cost 3.
    EXPECT_EQ(skipGems(7200, true), 0);
    EXPECT_TRUE(skipApplies(slotIn(kGrowing, 1)));
    EXPECT_FALSE(skipApplies(slotIn(kGrowing, 0))) << "ripened in the same frame";
    EXPECT_FALSE(skipApplies(slotIn(kGrown, 0)));
    EXPECT_FALSE(skipApplies(emptySlotForTest()));
}

TEST(GardenBedPictures, FramesKeysAndSoil) {
    struct Case {
        int32_t timer;
        int progress;
        const char* frame;
    };
    // Progress runs from 0 to 12 as the timer falls: with 2400 of 3600 s left, a third has grown,
    // which is 4. Three steps make one stage, so 4 is stage 02 with remainder 1, garlic_02_01,
    // while 6 divides evenly and gives plain garlic_03.
    const Case frames[] = {{3600, 0, "garlic/garlic_01"},
                           {2400, 4, "garlic/garlic_02_01"},
                           {1800, 6, "garlic/garlic_03"},
                           {0, 12, "garlic/garlic_05"}};
    for (const Case& c : frames) {
        GardenPlant slot = slotIn(kGrowing, c.timer);
        // The helper's 18000 would make a timer of 3600 mean 80 per cent grown, so the full growth
        // is set to match the table.
        slot.maxGrowth = 3600;
        EXPECT_EQ(growthProgress(slot), c.progress) << c.timer;
        EXPECT_EQ(growthFrame(slot, growthProgress(slot)), c.frame) << c.timer;
    }
    GardenPlant withered = slotIn(kWithered, 1800);
    withered.maxGrowth = 3600;
    // A withered plant keeps the picture stage it had reached and only gains the suffix.
    EXPECT_EQ(growthFrame(withered, 6), "garlic/garlic_03_withered");
    EXPECT_EQ(expectedKey(withered), 10);
    EXPECT_EQ(drawnKey(withered), 16);
    EXPECT_EQ(pictureKey(true, 1, 12), 1112);
    EXPECT_EQ(fallbackFrame("garlic"), "garlic/garlic_00_01");

    struct Soil {
        int32_t state;
        bool planted;
        int tag;
    };
    // A slot without a plant has normal soil, and so has a freshly planted one. Unhealthy and
    // withered share one soil, and growing, healthy and ripe share another.
    const Soil soils[] = {{kPlanted, false, kNormalSoilTag},     {kPlanted, true, kNormalSoilTag},
                          {kUnhealthy, true, kUnhealthySoilTag}, {kWithered, true, kUnhealthySoilTag},
                          {kGrowing, true, kHealthySoilTag},     {kGrown, true, kHealthySoilTag},
                          {kHealthy, true, kHealthySoilTag}};
    for (const Soil& s : soils) {
        GardenPlant slot = s.planted ? slotIn(s.state) : emptySlotForTest();
        EXPECT_EQ(soilFor(slot).tag, s.tag) << s.state << " " << s.planted;
    }
    EXPECT_FLOAT_EQ(plantAnchorY(8), 0.1979f);
    EXPECT_FLOAT_EQ(plantAnchorY(2), 0.1979f);
    EXPECT_FLOAT_EQ(plantAnchorY(1), 0.247f);
}

TEST(GardenBedPictures, WeedsRedrawOnlyOnACountChange) {
    GardenPlant slot = slotIn(kGrowing);
    slot.weedCount = 1;
    // The first argument is the number of weeds already drawn. It equals the slot's count here, so
    // there is nothing to do.
    EXPECT_FALSE(weedsNeedRedraw(1, slot));
    EXPECT_TRUE(weedsNeedRedraw(2, slot));
    slot.plantState = kGrown;
    EXPECT_FALSE(weedsNeedRedraw(2, slot)) << "a ripe plant keeps its weeds until the harvest";
}

TEST(GardenBedPictures, BoostShowsAtMostTwoPicturesThenTheCrop) {
    struct Case {
        int progress;
        std::vector<std::string> frames;
    };
    // n is the number of steps left before the ripe picture, 11 - progress. The first picture is
    // the next step and the second lies n / 2 further: from 7, n is 4, so steps 8 (garlic_03_02)
    // and 10 (garlic_04_01) are shown. With n at 1 both would be the same step, so only one
    // appears, and at 11 none does. The crop picture closes each list twice.
    const Case cases[] = {
        {10, {"garlic/garlic_04_02", "garlic/garlic_05", "garlic/garlic_05"}},                        // n 1
        {7, {"garlic/garlic_03_02", "garlic/garlic_04_01", "garlic/garlic_05", "garlic/garlic_05"}},  // n 4
        {0, {"garlic/garlic_01_01", "garlic/garlic_03", "garlic/garlic_05", "garlic/garlic_05"}},     // n 11
        {11, {"garlic/garlic_05", "garlic/garlic_05"}},
    };
    for (const Case& c : cases) EXPECT_EQ(boostFrames("garlic", c.progress), c.frames) << c.progress;
}

TEST(GardenBedLessons, TargetsAndTexts) {
    struct Case {
        const char* slot;
        HintTarget target;
        int seed;
        const char* text;
        int tapStep;
    };
    // A seed type is given only when the target is a seed button; elsewhere it is -1. A tap step
    // other than 0 belongs to the two popup timer hints, 39 and 74. Some texts are keys and others
    // are the sentence itself, so the test compares them exactly as stored.
    const Case cases[] = {
        {"showGarlicChapterHint2", HintTarget::Slot, -1, "garden_tutorial_chapter4_garlic_02", 0},
        {"showRemovePlantHint", HintTarget::Shovel, -1, "Let's dig up and discard one garlic plant to make some room.",
         0},
        {"showBedSlotHint", HintTarget::Slot, -1, "", 0},
        {"showGarlicSeedHint", HintTarget::SeedButton, 8, "Now we need to get some garlic seeds.", 0},
        {"showPlantTimerHint", HintTarget::PopupTimer, -1,
         "Here shows how long it will take for garlic to be ready for harvest. Be patient!", 39},
        {"showSpeedUpHint", HintTarget::PopupSkip, -1,
         "Oh, and Zuzuz Gems can be used to skip the waiting time. Here, the first skip is on me!", 0},
        {"showHarvestGarlicHint", HintTarget::SlotWithPlant, -1, "Good job! You can now harvest what you grew!", 0},
        {"showBedBackHint", HintTarget::Back, -1, "", 0},
        {"showTomatoSeedHint", HintTarget::SeedButton, 1, "Let\u2019s grab some tomato seeds.", 0},
        {"showJalapenoSeedHint", HintTarget::SeedButton, 9, "Gather those jalapeno seeds I prepared for you.", 0},
        {"showSummerGardenHint3", HintTarget::SeedButton, 10, "summer22_garden_tutorial3", 0},
        {"showSummerGardenHint5", HintTarget::PopupTimer, -1, "summer22_garden_tutorial5", 74},
        {"showSummerGardenHint8", HintTarget::WholeScreen, -1, "summer22_garden_tutorial8", 0},
    };
    for (const Case& c : cases) {
        const LessonHint* hint = lessonHint(c.slot);
        // The lookup is by name and returns nullptr for one it does not know, so the pointer is
        // checked before its fields are read.
        ASSERT_NE(hint, nullptr) << c.slot;
        EXPECT_EQ(hint->target, c.target) << c.slot;
        EXPECT_EQ(hint->seedType, c.seed) << c.slot;
        EXPECT_STREQ(hint->text, c.text) << c.slot;
        EXPECT_EQ(hint->tapStep, c.tapStep) << c.slot;
    }
    EXPECT_EQ(lessonHint("showFirstBedHint"), nullptr) << "the garden scene's own hint";
}

}  // namespace
