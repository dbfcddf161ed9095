// The small rules of a day: basic toppings handed out, the chapter-2 day count, relationship points, the played
// time, the story stage and the special orders' thresholds; and the day hooks' answers when nothing is connected.
#include <gtest/gtest.h>

#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "game/art/CounterScale.h"
#include "game/story/DayAdvance.h"
#include "game/days/PlayedTime.h"
#include "game/seasons/EventTaskTracker.h"
#include "game_days/DaysFixture.h"
#include "game/orders/SpecialOrderScore.h"
#include "game/story/StoryProgress.h"
#include "game/TutorialProgress.h"
#include "core/PlayerProfile.h"
#include "core/CSVManager.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace days_test {
namespace {

// Puts the profile, clock or window into a known state, runs one small rule and reads back what it
// returned or wrote. Most of the rules belong to StoryProgress, which is made on the spot around a
// profile and reads its chapter steps from there. The others cover order scores, the counter's
// scale, played time, event tasks and the notification registry. Steps inside a test build on each
// other, since what one call writes is the next one's input. The window size and the event
// listener live outside the profile, so the tests that change them put them back.
class ProgressRules : public DaysTest {};

TEST_F(ProgressRules, BasicToppingsFromTheFourthStepOfChapter2) {
    // One step short of the grant, so the same call is seen doing nothing first and handing out
    // the toppings at step 4.
    profile->setChapter2Progress(3);
    StoryProgress(*profile).grantBasicToppings(*manager);
    EXPECT_FALSE(PlayerToppings(*manager, *PlayerProfile::getInstance()).isUnlockedById(3));
    profile->setChapter2Progress(4);
    StoryProgress(*profile).grantBasicToppings(*manager);
    for (int32_t id : {0, 2, 3, 4, 5, 6, 7, 8})
        EXPECT_TRUE(PlayerToppings(*manager, *PlayerProfile::getInstance()).isUnlockedById(id)) << id;
    EXPECT_FALSE(PlayerToppings(*manager, *PlayerProfile::getInstance()).isUnlockedById(1))
        << "the pesto is not handed out";
    EXPECT_FALSE(PlayerToppings(*manager, *PlayerProfile::getInstance()).isUnlockedById(9)) << "only the first tier";
    // True although topping 1 is still locked, so the pesto does not count among the basic ones.
    EXPECT_TRUE(StoryProgress::areBasicToppingsUnlocked(*manager));
}

TEST_F(ProgressRules, TheBiggerCounterComesWithTheFifthStepOfChapter2) {
    struct Case {
        uint32_t progress;
        bool owned;
    };
    // 4 and 5 stand on either side of the threshold; 29 shows that a profile already far past it
    // still gets the counter.
    for (const Case& c : {Case{0, false}, Case{4, false}, Case{5, true}, Case{29, true}}) {
        // Owning and being switched on are two separate marks, and both are cleared. Otherwise the
        // counter granted at step 5 would make the case of step 29 pass by itself.
        profile->setHasUpgrade("BigCounter", false, WriteMode::Active);
        profile->deactivateUpgrade("BigCounter", WriteMode::Active);
        profile->setChapter2Progress(c.progress);
        StoryProgress(*profile).grantStoryUpgrades(*manager);
        EXPECT_EQ(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("BigCounter"), c.owned)
            << "step " << c.progress;
        EXPECT_EQ(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("BigCounter"),
                  c.owned)
            << "step " << c.progress;
    }
    // Owned and switched off by the player: the story leaves the switch alone.
    profile->deactivateUpgrade("BigCounter", WriteMode::Active);
    // The progress is still 29 here and the counter is owned, so the grant has nothing to give. If
    // it switched the counter on at every call, the player's choice would be lost each time.
    StoryProgress(*profile).grantStoryUpgrades(*manager);
    EXPECT_FALSE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("BigCounter"));
}

// The story's grants go to the profile the progress is kept on, not to the game's own.
TEST_F(ProgressRules, TheStorysGrantsGoToTheProfileTheyAreHanded) {
    PlayerProfile::Separate other = PlayerProfile::makeSeparate();
    // Put on memory storage before the first write, so that nothing of this second profile is kept
    // elsewhere.
    other->useMemoryStorage();
    // Step 5 is enough for both grants: the toppings come from step 4, the counter from step 5.
    other->setChapter2Progress(5);
    StoryProgress(*other).grantBasicToppings(*manager);
    StoryProgress(*other).grantStoryUpgrades(*manager);
    EXPECT_TRUE(PlayerToppings(*manager, *other).isUnlockedById(3));
    EXPECT_TRUE(PlayerUpgrades(*CSVManager::getInstance(), *other).has("BigCounter"));
    EXPECT_FALSE(PlayerToppings(*manager, *profile).isUnlockedById(3)) << "the game's profile is left alone";
    EXPECT_FALSE(PlayerUpgrades(*CSVManager::getInstance(), *profile).has("BigCounter"));
}

TEST_F(ProgressRules, ARankingLiftNeverPassesItsBestNorMakesARankingWorse) {
    struct Case {
        uint32_t ranking, places, best, expected;
    };
    // A smaller ranking is better. The lift subtracts the places but stops at the best: 30 - 10 is
    // 20, while 25 - 10 would be 15 and stops at 19. A ranking already better than the best stays,
    // as 12 does. The last case would go below zero, which unsigned numbers cannot hold, and must
    // stay at 1.
    const Case cases[] = {
        {30, 10, 19, 20}, {25, 10, 19, 19}, {19, 10, 19, 19}, {12, 10, 19, 12},  // the shrimp lift
        {20, 8, 10, 12},  {14, 8, 10, 10},  {5, 8, 10, 5},    {1, 3, 2, 1},      // the story's day lifts
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoryProgress::liftChapter3Ranking(c.ranking, c.places, c.best), c.expected)
            << c.ranking << " lifted " << c.places << " up to " << c.best;
}

TEST_F(ProgressRules, DayCountsPointsAndThresholds) {
    profile->setDay(30);
    profile->setChapter2StartedDay(30);
    // The day the chapter starts counts as day 1, not as 0.
    EXPECT_EQ(StoryProgress(*profile).chapter2DayNumber(), 1);
    profile->setRelationshipPoints("Rosa", 95);
    // 95 + 10 would be 105; the points stop at 100.
    StoryProgress(*profile).addRelationshipPoints(10, "Rosa");
    EXPECT_EQ(profile->getRelationshipPoints("Rosa"), 100);
    // Set again because the call above left 100, and 100 - 10 would give 90 and not the expected
    // 85.
    profile->setRelationshipPoints("Rosa", 95);
    StoryProgress(*profile).addRelationshipPoints(-10, "Rosa");
    EXPECT_EQ(profile->getRelationshipPoints("Rosa"), 85);
    for (auto [level, score] : {std::pair{1, 92}, std::pair{2, 92}, std::pair{3, 80}, std::pair{4, 0}})
        EXPECT_EQ(SpecialOrderScore::reference(level, true), score) << level;
}

TEST_F(ProgressRules, CounterScaleFollowsTheWindowShape) {
    engine::Director* director = engine::Director::getInstance();
    // The director is shared by all tests, so its window size is remembered here and put back at
    // the end. The checks between are EXPECT, which lets the test run on to that line even when
    // one fails.
    const engine::Size window = director->getWinSize();
    // With a height of 768 these are the shapes 13:6, 16:9 and 4:3. The middle scale lies on the
    // straight line between the outer two: 0.7 + 0.3 * 341.33 / 640 = 0.86.
    for (auto [width, scale] : {std::pair{1664.0f, 1.0f}, std::pair{1365.33f, 0.86f}, std::pair{1024.0f, 0.7f}}) {
        director->setWinSize(engine::Size(width, 768.0f));
        EXPECT_NEAR(CounterScale::getInstance().scale(*manager), scale, 0.005f) << width;
    }
    director->setWinSize(window);
}

TEST_F(ProgressRules, PlayedTimeAddsTheSecondsBetweenCalls) {
    PlayedTime(*PlayerProfile::getInstance()).update(false);
    // The default is an empty text, so "0" shows that the first call already writes a total. It
    // has no earlier call to measure from.
    EXPECT_EQ(profile->getString("PLAYED_TIME_TOTAL", ""), "0") << "the first call adds nothing";
    setNow(now_ + 7260);
    PlayedTime(*PlayerProfile::getInstance()).update(true);
    EXPECT_EQ(profile->getString("PLAYED_TIME_TOTAL", ""), "7260");
    // The clock now stands before the last call. The negative difference must be dropped, or the
    // total would shrink.
    setNow(now_ - 100);
    PlayedTime(*PlayerProfile::getInstance()).update(false);
    EXPECT_EQ(profile->getString("PLAYED_TIME_TOTAL", ""), "7260") << "a clock set back adds nothing";
}

TEST_F(ProgressRules, StoryStage) {
    struct Case {
        uint32_t chapter1, chapter2, chapter3, chapter4;
        bool alternative;
        int stage;
    };
    // A higher step does not always mean a later stage: in chapter 3, step 27 is stage 4 and step
    // 12 is stage 5. The alternative flag moves step 8 of chapter 4 from stage 8 to 11, the stage
    // that step 45 reaches without it.
    const Case cases[] = {{1, 0, 0, 0, false, 0},      {22, 3, 0, 0, false, 2},    {22, 30, 1, 0, false, 3},
                          {22, 30, 27, 0, false, 4},   {22, 30, 12, 0, false, 5},  {22, 30, 33, 2, false, 6},
                          {22, 30, 33, 5, false, 7},   {22, 30, 33, 8, false, 8},  {22, 30, 33, 8, true, 11},
                          {22, 30, 33, 42, false, 10}, {22, 30, 33, 45, false, 11}};
    for (const Case& c : cases) {
        // All four chapters are written in each round, so no step is left over from the case
        // before.
        profile->setChapter1Progress(c.chapter1);
        profile->setChapter2Progress(c.chapter2);
        profile->setChapter3Progress(c.chapter3);
        profile->setChapter4Progress(c.chapter4);
        EXPECT_EQ(StoryProgress(*profile).storyStage(c.alternative), c.stage) << c.chapter3 << " " << c.chapter4;
    }
    // Chapter 5 keeps its step as a text. The chapter 4 step of the last case is still set, yet
    // chapter 5 decides the stage; once it is inactive, the current chapter is 4 again.
    profile->setStoryProgress("Ch5", "act1_fig_pizzas1");
    profile->setChapter5Background(3);
    EXPECT_EQ(StoryProgress(*profile).storyStage(false), 15);
    profile->setStoryProgress("Ch5", "inactive");
    EXPECT_EQ(PlayerProfile::getInstance()->getCurrentChapter(), 4);
}

TEST_F(ProgressRules, EventTasksCountTheirKindsAndTheDayAdvanceCountsALogin) {
    int checks = 0;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The listener counts into a local variable by reference, so it has to be removed before the
    // test ends.
    engine::EventListenerCustom* listener =
        dispatcher->addCustomEventListener("GENERIC_EVENT_CHECK", [&](engine::EventCustom*) { ++checks; });
    EventTaskTracker::addProgress(8, 3);
    EventTaskTracker::addProgress(5, 3);
    EXPECT_EQ(profile->getGenericEventTaskProgress(8), 3);
    EXPECT_EQ(profile->getGenericEventTaskProgress(5), 0) << "not a kind the events count";
    // One event for two calls: the kind that is not counted sends none. This is checked before the
    // day advance, so that nothing sent there can blur the number.
    EXPECT_EQ(checks, 1);
    ::DayAdvance(*manager, *PlayerProfile::getInstance()).advance();
    EXPECT_EQ(profile->getGenericEventTaskProgress(7), 1);
    dispatcher->removeEventListener(listener);
}

// The night shop shows its garden tab while the garden tutorial points at it, before the garden is the player's.
TEST_F(ProgressRules, TheGardenTabShowsWhileTheTutorialPointsAtIt) {
    EXPECT_FALSE(StoryProgress(*profile).isGardenShopTabShown()) << "no tutorial machine yet";
    {
        // The scene-free half the tutorial machine is made of: the rules read its step.
        struct TutorialMachine : TutorialProgress {};
        // The rule is not handed this object; it finds the step through the tutorial machine that
        // exists at the moment. The inner block ends its life before the check that follows.
        TutorialMachine tutorial;
        // 33 and 35 are the neighbours of 34 and show that the tab belongs to that one step, not
        // to a range.
        for (int step : {0, 33, 34, 35}) {
            tutorial.step = step;
            EXPECT_EQ(StoryProgress(*profile).isGardenShopTabShown(), step == 34) << "step " << step;
        }
    }
    EXPECT_FALSE(StoryProgress(*profile).isGardenShopTabShown()) << "the machine gone";
    profile->setChapter4GardenGarlicTutorialDone(true);
    EXPECT_TRUE(StoryProgress(*profile).isGardenShopTabShown()) << "after the garden tutorial, for good";
}

TEST_F(ProgressRules, NotificationRegistryKeepsOneEntryPerIdentifierUntilTheFlush) {
    LocalNotificationRegistry* registry = LocalNotificationRegistry::getInstance();
    registry->scheduleAt("come_back", 1, "Fornalia", "first", uint32_t(now_ + 500), "one");
    // The same identifier again, this time with a delay instead of a time. It replaces the first
    // entry whole: number 2, the text "two", and 60 seconds from now instead of 500.
    registry->scheduleAfter("come_back", 2, "Fornalia", "second", 60, "two");
    registry->scheduleAt("a_earlier_id", 3, "", "", 0, "");
    // ASSERT stops the test here if the count is wrong, before an entry is looked up by name.
    ASSERT_EQ(registry->getEntries().size(), 2u);
    // A reference into the registry's own entries, so it must not be used after the flush below.
    const LocalNotification& entry = registry->getEntries().at("come_back");
    EXPECT_EQ(entry.number, 2);
    EXPECT_EQ(entry.thirdText, "two");
    EXPECT_EQ(entry.fireTime, uint32_t(now_ + 60));
    EXPECT_EQ(registry->getEntries().begin()->first, "a_earlier_id") << "kept in identifier order";
    registry->flush();
    EXPECT_TRUE(registry->getEntries().empty());
}

}  // namespace
}  // namespace days_test
