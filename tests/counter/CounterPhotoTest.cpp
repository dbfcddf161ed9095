// The counter's photo: the flash, the two pictures in order and the share dialog's clean picture first; the
// promotional box of the share lesson; the recent purchases the delivery man brings.
#include <gmock/gmock.h>

#include "counter/CounterMoneyFixture.h"
#include "engine/events/EventDispatcher.h"
#include "quests/TutorialSystem.h"

namespace counter_money_test {

// The picture with the HUD is taken first and the clean one second, but they are handed over the
// other way round, so the order of capture must not be taken for the order of sharing.
TEST_F(CounterMoneyTest, ThePhotoHandsTheCleanPictureFirstAndRestoresTheHud) {
    MoneyHost* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    takeSounds();
    counter->onPhotoTaken();
    EXPECT_NE(Harness::findByName("photoFlash"), nullptr);
    EXPECT_THAT(takeSounds(), testing::HasSubstr("Audio/Camera"));
    EXPECT_TRUE(counter->shared.empty());  // the flash runs first
    // Long enough for the flash to end, both pictures to be taken and the flash node to be
    // removed.
    step(0.4f);
    ASSERT_EQ(counter->pictures.size(), 2u);
    EXPECT_TRUE(counter->pictures[0].hudShown);
    EXPECT_FALSE(counter->pictures[1].hudShown);
    EXPECT_FALSE(counter->pictures[1].promoBoxShown);  // outside the share lesson
    ASSERT_EQ(counter->shared.size(), 2u);
    EXPECT_EQ(counter->shared[0], counter->pictures[1].texture);  // clean first
    EXPECT_EQ(counter->shared[1], counter->pictures[0].texture);
    EXPECT_EQ(Harness::findByName("photoFlash"), nullptr);
    // The menu button stands for the whole HUD here, as it does in the recorded pictures.
    engine::Node* menu = Harness::findByName("menuButton");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(CounterMoneyTest, AShareRequestTakesTwoQuietPicturesWithoutFlashOrCamera) {
    MoneyHost* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    takeSounds();
    // The event is handled within this call: no frame is stepped before the checks, so both
    // pictures must exist when it returns.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("SHARE_INTERIOR");
    EXPECT_EQ(Harness::findByName("photoFlash"), nullptr);
    // This absence proves something only because the journal was emptied just before the request.
    EXPECT_THAT(takeSounds(), testing::Not(testing::HasSubstr("Audio/Camera")));
    ASSERT_EQ(counter->pictures.size(), 2u) << "both pictures at once";
    EXPECT_FALSE(counter->pictures[0].hudShown);
    EXPECT_TRUE(counter->pictures[1].hudShown);
    ASSERT_EQ(counter->shared.size(), 2u);
    EXPECT_EQ(counter->shared[0], counter->pictures[1].texture);
    EXPECT_EQ(counter->shared[1], counter->pictures[0].texture);
    engine::Node* menu = Harness::findByName("menuButton");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible()) << "the HUD is back";
}

TEST_F(CounterMoneyTest, TheShareLessonsCleanPictureShowsThePromotionalBoxForAMoment) {
    MoneyHost* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    // Puts the tutorial at the share lesson before the photo starts; without it the clean picture
    // shows no box, as in the plain photo test.
    TutorialSystem::getInstance()->step = 1;
    counter->onPhotoTaken();
    step(0.4f);
    ASSERT_EQ(counter->pictures.size(), 2u);
    // The box belongs to the second, clean picture alone: it is not there yet for the first and is
    // gone again once the photo is done.
    EXPECT_FALSE(counter->pictures[0].promoBoxShown);
    EXPECT_TRUE(counter->pictures[1].promoBoxShown);
    EXPECT_TRUE(counter->pictures[1].promoRibbonShown) << "the box wears its ribbon";
    EXPECT_EQ(Harness::findByName("promoZuzuzBox"), nullptr);
}

}  // namespace counter_money_test
