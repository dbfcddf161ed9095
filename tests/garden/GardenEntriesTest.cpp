// The ways into the garden and back out: the night menu's garden button (once the garlic lesson is done),
// and the title's garden and shop buttons (from day 2, the garden once it is open); Back returns to the
// scene that opened the garden.
#include <gtest/gtest.h>

#include "garden/CounterGardenLayer.h"
#include "night/NightTestSupport.h"
#include "title/TitleTestSupport.h"
#include "ui/ExpandMenuButton.h"

namespace {

using engine::testing::Harness;

CounterGardenLayer* gardenOnScreen() {
    engine::Scene* scene = Harness::runningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* garden = dynamic_cast<CounterGardenLayer*>(child)) return garden;
    return nullptr;
}

class NightGardenEntry : public night_test::NightTest {};

TEST_F(NightGardenEntry, TheMenusGardenButtonOpensTheGardenAndBackReturns) {
    for (const bool lessonDone : {false, true}) {
        SCOPED_TRACE(lessonDone ? "garlic lesson done" : "before the garlic lesson");
        endDayOn(5, 1000);
        profile()->setChapter4GardenGarlicTutorialDone(lessonDone);
        profile()->setChapter4Progress(30);  // the garden is the player's own, not lent by the summer
        openNight(DayReceipt(), 2);
        auto* menu = named<ExpandMenuButton>("menu");
        ASSERT_NE(menu, nullptr);
        input().tapNode(menu->getMainButton());
        step(ExpandMenuButton::ANIMATION_TIME + 0.1f);
        EXPECT_EQ(click("garden"), lessonDone);
        if (!lessonDone) continue;
        step(0.5f);
        CounterGardenLayer* garden = gardenOnScreen();
        ASSERT_NE(garden, nullptr);
        EXPECT_EQ(garden->getDayTime(), 1.0f);
        EXPECT_TRUE(garden->isPanning()) << "a first visit";
        step(6.0f);
        input().tapNode(garden->getBackButton());
        step(0.5f);
        EXPECT_EQ(gardenOnScreen(), nullptr);
        EXPECT_NE(Harness::findByName("night"), nullptr);
    }
}

class TitleGardenEntry : public title_test::TitleTest {};

TEST_F(TitleGardenEntry, TheGardenAndShopButtonsWaitForTheirDay) {
    makeReturningPlayer(1);
    openTitle();
    EXPECT_EQ(Harness::findByName("gardenButton"), nullptr);
    EXPECT_EQ(Harness::findByName("decorateButton"), nullptr) << "the shop opens from day 2";

    makeReturningPlayer(60);
    profile()->setChapter4Progress(30);
    profile()->save();
    openTitle();
    ASSERT_NE(Harness::findByName("decorateButton"), nullptr);
    engine::Node* gardenButton = Harness::findByName("gardenButton");
    ASSERT_NE(gardenButton, nullptr);
    input().tapNode(gardenButton);
    step(0.5f);
    CounterGardenLayer* garden = gardenOnScreen();
    ASSERT_NE(garden, nullptr);
    step(6.0f);  // the first visit's pan
    input().tapNode(garden->getBackButton());
    step(0.5f);
    EXPECT_EQ(gardenOnScreen(), nullptr);
    EXPECT_NE(Harness::findByName("intro"), nullptr);
}

}  // namespace
