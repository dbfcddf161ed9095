// The counter's share of the garden lessons without a scene: where each lesson starts, what the visitor says
// and gives on the player's return, and the farmer's jalapenos.
#include <gtest/gtest.h>

#include "game/garden/GardenBeats.h"

namespace {

using namespace garden_beats;

TEST(GardenBeats, EachLessonStartsAtItsStepAndOpensItsBed) {
    struct Case {
        Lesson lesson;
        bool garlicSlotEmpty;
        bool ensureButton;
        int step;
        int bed;
    };
    // Garlic is listed with both slot states because its start depends on them: step 23 when the
    // slot is not empty, 27 when it is. Bed 2 opens in both cases.
    const Case cases[] = {
        {Lesson::Garlic, false, true, 23, 2},  {Lesson::Garlic, true, true, 27, 2},
        {Lesson::Tomato, false, false, 45, 3}, {Lesson::Jalapeno, false, false, 54, 3},
        {Lesson::Summer, false, true, 66, 2},
    };
    for (const Case& c : cases) {
        const LessonStart start = lessonStart(c.lesson, c.garlicSlotEmpty);
        EXPECT_EQ(start.ensureGardenButton, c.ensureButton) << c.step;
        EXPECT_EQ(start.firstStep, c.step);
        EXPECT_EQ(start.bedToOpen, c.bed) << c.step;
    }
    for (int step : {44, 53, 65, 80}) EXPECT_TRUE(isReturnStep(step)) << step;
    // The steps 43, 79 and 81 sit right beside return steps, which shows that those are single
    // values and not a range.
    for (int step : {0, 43, 79, 81}) EXPECT_FALSE(isReturnStep(step)) << step;
}

TEST(GardenBeats, TheReturnDependsOnWhoSentThePlayer) {
    struct Case {
        const char* opening;
        const char* line;
        int32_t topping;
    };
    // A topping of -1 means the visitor speaks but gives nothing, as the last two rows expect.
    const Case cases[] = {{"Ch4_PlantLady_Visit1", "Ch4_PlantLady_Visit1_8", 18},
                          {"Ch4_PlantLady_Visit3", "Ch4_PlantLady_Visit3_5", 19},
                          {"Ch4_Farmer_Visit2_1", "Ch4_Farmer_Visit2_3", -1},
                          {"2022_bonfyre_fest_plant3_1", "2022_bonfyre_fest_plant3_lock5", -1}};
    for (const Case& c : cases) {
        const auto beat = returnBeat(c.opening);
        // The optional must hold a value before the lines below read through it, so a failure here
        // ends the test.
        ASSERT_TRUE(beat.has_value()) << c.opening;
        EXPECT_STREQ(beat->line, c.line);
        EXPECT_EQ(beat->toppingId, c.topping) << c.opening;
    }
    // This name differs from two known openings only in its last digit, so a match on the common
    // prefix would be wrong.
    EXPECT_FALSE(returnBeat("Ch4_PlantLady_Visit2").has_value());
    EXPECT_FALSE(returnBeat("").has_value());
}

TEST(GardenBeats, TheFarmerOnlyFillsAnEmptyJalapenoStock) {
    // The 125 is granted only at a stock of exactly 0. It is no top-up: a stock of 1 gets nothing.
    EXPECT_EQ(farmerJalapenoStock(0), 125);
    EXPECT_FALSE(farmerJalapenoStock(1).has_value());
    EXPECT_FALSE(farmerJalapenoStock(400).has_value());
}

}  // namespace
