// The bed close-up as a player meets it: planting, a weed, the plant's bubble, finishing with gems, the
// harvest and Back; a skip that comes too late costs nothing; a withered plant breathes once; and the lesson
// hints that wait for a late tap or close the bed for a moment.
#include <gtest/gtest.h>

#include "core/PlayerProfile.h"
#include "engine/scene/Sprite.h"
#include "game/garden/GardenBedRules.h"
#include "game/ToppingStock.h"
#include "garden/GardenPlantStatusPopup.h"
#include "garden_bed/GardenBedFixture.h"
#include "ui/AdvButton.h"

namespace {

using garden_bed_test::GardenBedTest;
using garden_bed_test::Harness;

int32_t seedsOf(int32_t seedType) { return PlayerProfile::getInstance()->getCounterGardenSeed(seedType); }

engine::Node* firstWeed(GardenBedLayer* layer, int index) {
    for (engine::Node* weed : layer->getWeedNode(index)->getChildren())
        if (weed->getTag() == GardenBedLayer::kWeedTag) return weed;
    return nullptr;
}

TEST_F(GardenBedTest, PlantWeedSkipHarvestAndBack) {
    GardenBedLayer* layer = openBed();
    ASSERT_NE(layer, nullptr);

    // A seed bag, then the empty slot: planted and watered at once.
    AdvButton* garlic = layer->findSeedButton(8);
    ASSERT_NE(garlic, nullptr);
    tapNode(garlic);
    EXPECT_EQ(layer->getSelectedSeed(), 8);
    tapSlot(layer, 3);
    EXPECT_EQ(slot(3).seedType, 8);
    EXPECT_EQ(slot(3).plantState, garden_bed::kGrowing);
    EXPECT_EQ(seedsOf(8), 4);

    // A weed of the tomato comes out.
    engine::Node* weed = firstWeed(layer, 1);
    ASSERT_NE(weed, nullptr);
    const engine::Rect box = weed->getBoundingBox();
    input().tap(weed->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY())));
    step(0.1f);
    EXPECT_EQ(slot(1).weedCount, 1);

    // The tomato's bubble, and its three hours finished for four gems.
    tapSlot(layer, 1);
    GardenPlantStatusPopup* popup = layer->getStatusPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    const int32_t gems = profile()->getGems();
    tapNode(popup->getSkipButton());
    EXPECT_EQ(profile()->getGems(), gems - 4);
    EXPECT_EQ(slot(1).growthTimer, 0);
    EXPECT_FALSE(popup->isVisible());
    step(6.0f);
    EXPECT_EQ(slot(1).plantState, garden_bed::kGrown);

    // Harvest it and the ripe garlic: the stocks rise by the yields (never past the cap).
    const int32_t tomatoes = ToppingStock::amount(*PlayerProfile::getInstance(), 19);
    const int32_t garlicStock = ToppingStock::amount(*PlayerProfile::getInstance(), 18);
    tapSlot(layer, 1);
    tapSlot(layer, 0);
    EXPECT_EQ(slot(1).seedType, garden_bed::kNoSeed);
    EXPECT_EQ(slot(0).seedType, garden_bed::kNoSeed);
    EXPECT_EQ(ToppingStock::amount(*PlayerProfile::getInstance(), 19),
              std::min(tomatoes + 30, garden_bed::kCropStockCap));
    EXPECT_EQ(ToppingStock::amount(*PlayerProfile::getInstance(), 18),
              std::min(garlicStock + 24, garden_bed::kCropStockCap));
    EXPECT_EQ(profile()->getGardenGreenthumb(), 32) << "two harvests with the Green Thumb owned";

    tapNode(layer->getBackButton());
    step(0.2f);
    EXPECT_EQ(Harness::runningScene(), scene_);
}

TEST_F(GardenBedTest, ASkipThatComesAfterTheRipeningCostsNothing) {
    GardenBedLayer* layer = openBed();
    ASSERT_NE(layer, nullptr);
    tapSlot(layer, 1);
    ASSERT_TRUE(layer->getStatusPopup()->isVisible());
    // The plant ripens in the same frame as the press.
    GardenPlant ripe = slot(1);
    ripe.growthTimer = 0;
    ripe.plantState = garden_bed::kGrown;
    profile()->setGardenBed(garden_bed_test::kBed, 1, ripe);
    const int32_t gems = profile()->getGems();
    tapNode(layer->getStatusPopup()->getSkipButton());
    EXPECT_EQ(profile()->getGems(), gems);
    EXPECT_FALSE(profile()->getBool("counter_garden_use_speed_up", false));
}

TEST_F(GardenBedTest, AWitheredPlantKeepsOneBreathingLoop) {
    GardenBedLayer* layer = openBed([] {
        GardenPlant withered = PlayerProfile::getInstance()->getGardenBed(garden_bed_test::kBed, 2);
        withered.plantState = garden_bed::kWithered;
        withered.growthTimer = withered.maxGrowth / 2;
        PlayerProfile::getInstance()->setGardenBed(garden_bed_test::kBed, 2, withered);
    });
    ASSERT_NE(layer, nullptr);
    step(5.0f);
    ASSERT_NE(layer->getPlantSprite(2), nullptr);
    EXPECT_EQ(layer->breathingLoops(2), 1);
}

// A late tap moves the timer lesson on, whether it lands on the dimmed screen or on the highlighted timer
// (which the overlay lets through to the bed).
TEST_F(GardenBedTest, TheTimerHintWaitsForALateTapAndTakesOne) {
    GardenBedLayer* layer = openBed();
    ASSERT_NE(layer, nullptr);
    tapSlot(layer, 1);
    ASSERT_TRUE(layer->getStatusPopup()->isVisible());
    ASSERT_NE(layer->getStatusPopup()->getBarOutline(), nullptr);
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    struct Case {
        const char* where;
        engine::Vec2 point;
    };
    const Case cases[] = {
        {"the dimmed corner", engine::Vec2(5, 5)},
        {"the highlighted timer", engine::InputSimulator::nodeCentre(layer->getStatusPopup()->getBarOutline())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        tutorial->clearOverlayNodes();
        tutorial->step = 39;
        tutorial->active = true;
        layer->showPlantTimerHint();
        ASSERT_GT(tutorial->getOverlayNodeCount(), 0u);
        input().tap(c.point);
        step(0.1f);
        EXPECT_EQ(tutorial->step, 39) << "a tap within half a second is taken for the screen before";
        step(0.6f);
        input().tap(c.point);
        step(0.1f);
        EXPECT_EQ(tutorial->step, 40);
        step(0.6f);
        input().tap(c.point);
        step(0.1f);
        EXPECT_EQ(tutorial->step, 40) << "a second tap moves nothing";
    }
}

TEST_F(GardenBedTest, HintsWithoutTheirTargetShowNothingAndTheSummerEndClosesTheBedBriefly) {
    GardenBedLayer* layer = openBed();
    ASSERT_NE(layer, nullptr);
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    ASSERT_EQ(layer->findSeedButton(9), nullptr) << "jalapeno seeds wait for their lesson";
    tutorial->step = 59;
    layer->showJalapenoSeedHint();
    EXPECT_EQ(tutorial->getOverlayNodeCount(), 0u) << "no bag to point at: no overlay, hand or banner";
    ASSERT_NE(layer->findSeedButton(8), nullptr);
    layer->showGarlicSeedHint();
    EXPECT_EQ(tutorial->getOverlayNodeCount(), 3u) << "the garlic bag: overlay, hand and banner";
    tutorial->clearOverlayNodes();

    tutorial->step = 77;
    tutorial->active = true;
    layer->showSummerGardenHint8();
    EXPECT_TRUE(layer->isClosedToTaps());
    step(0.6f);
    input().tap(engine::Vec2(5, 5));
    step(0.05f);
    EXPECT_EQ(tutorial->step, 78);
    EXPECT_TRUE(layer->isClosedToTaps()) << "the tap that ended the lesson must not reach the bed";
    step(0.1f);
    EXPECT_FALSE(layer->isClosedToTaps());
}

}  // namespace
