// The delivery-app lesson in the kitchen: from the tutorial's step 8 a prepared pizza goes into the warmer under
// a spotlight, the delivery box drops onto it, the tutorial moves to step 9 and a touch lets the kitchen go.
#include "kitchen/ZuzuzWarmer.h"
#include "kitchen_tutorials/GuideFixture.h"
#include "quests/TutorialSystem.h"

namespace kitchen_guide_test {

TEST_F(GuideTest, TheWarmerSpotlightTakesThePizzaInAndATouchAtStepNineReleasesIt) {
    profile->activateUpgrade(WriteMode::Active, "ZuzuzWarmer");
    openOnDay(3);
    ASSERT_NE(View::part(kitchen, "warmer"), nullptr);
    TutorialSystem* tutorials = TutorialSystem::getInstance();
    tutorials->step = 8;
    tutorials->active = true;

    kitchen->startDuvireTutorial();
    Zuzuz* pizza = dynamic_cast<Zuzuz*>(Harness::findByName("duvirePizza"));
    ASSERT_NE(pizza, nullptr);
    ASSERT_NE(tapOverlay(), nullptr);
    EXPECT_FALSE(kitchen->isGuidedOrder());
    Harness::step(LoopDelay);
    tapScreen();
    EXPECT_EQ(tapOverlay(), nullptr);
    ASSERT_NE(View::part(kitchen, "spotlightOverlay"), nullptr);
    EXPECT_TRUE(kitchen->isKitchenHidden());

    Harness::step(2.2f);
    EXPECT_FALSE(View::holds(kitchen, pizza)) << "the pizza is in the warmer";
    EXPECT_EQ(tutorials->step, 8) << "the tap hint waits for the circle";
    Harness::step(2.5f);
    EXPECT_EQ(tutorials->step, 9);
    EXPECT_TRUE(kitchen->isGuidedOrder());
    ASSERT_FALSE(guideHost->banners.empty());
    EXPECT_NE(guideHost->banners.back().find("Tap on the warmer"), std::string::npos);

    tapScreen();
    EXPECT_EQ(View::part(kitchen, "spotlightOverlay"), nullptr);
    EXPECT_FALSE(kitchen->isGuidedOrder());
    EXPECT_FALSE(kitchen->isKitchenHidden());
    EXPECT_EQ(guideHand(), nullptr);
    tutorials->step = 0;
    tutorials->active = false;
}

}  // namespace kitchen_guide_test
