// Chapters 4 and 5 played by their rules from the state a player has on chapter 4's first day (the same state
// the server's chapter start writes): the garden's lessons, the investors, the farmer's quest and the robot
// helper to chapter 4's last step, then chapter 5's three acts through calls, visits and the counter to the
// finale, which writes "completed" in play. Also a profile that starts in chapter 4's garden, as a returning
// player's would, plays into chapter 5 within the days the chapter's waits allow.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "core/PlayerProfile.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "story_check/FreshStoryTest.h"
#include "story_check/StoryPlayer.h"
#include "game/story/ChapterSetUp.h"

namespace {

// The walk's last day: far past where the story ends when nothing stalls.
constexpr int kLaterWalkLastDay = 500;
// Days a story point may stand still before the walk calls it stuck (the fig challenge waits up to 16).
constexpr int kLaterWalkStuckDays = 30;
// Chapter 4's first day in the start-up state.
constexpr int kLaterWalkChapter4Day = 151;

class LaterChaptersWalk : public story_check::FreshStoryTest {
protected:
    LaterChaptersWalk() : FreshStoryTest("later-chapters-walk") {}
};

TEST_F(LaterChaptersWalk, ChapterFoursFirstDayPlaysOnToTheFinale) {
    ChapterSetUp(*manager, *PlayerProfile::getInstance()).setUp(4);
    ASSERT_EQ(manager->getDay(), kLaterWalkChapter4Day);
    story_check::StoryPlayer player;
    const auto started = std::chrono::steady_clock::now();
    const story_check::StoryPlayer::Outcome outcome = player.playOn(kLaterWalkLastDay, kLaterWalkStuckDays);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const auto& [chapter, day] : outcome.chapterStartDay)
        std::printf("later chapters walk: chapter %d from day %d\n", chapter, day);
    for (const auto& [day, point] : outcome.steps) std::printf("later chapters walk: day %d %s\n", day, point.c_str());
    for (const auto& [act, day] : outcome.actStartDay)
        std::printf("later chapters walk: chapter 5 act %d from day %d\n", act, day);
    std::printf("later chapters walk: %d visits, day %d, %.1f s\n", player.visitsPlayed, outcome.lastDay, seconds);

    ASSERT_TRUE(outcome.ended) << "the story stands still at " << outcome.stoppedAt << " on day " << outcome.lastDay;
    EXPECT_EQ(profile->getStoryProgress("Ch5"), "completed");
    // Chapter 4 waits three times (the garlic, the tomatoes, the farmer's twelve harvests) and otherwise moves a
    // step a night: 48 steps from its first day.
    EXPECT_EQ(outcome.chapterStartDay.at(5), 200);
    EXPECT_EQ(outcome.actStartDay.at(2), 222);
    EXPECT_EQ(outcome.actStartDay.at(3), 235);
    EXPECT_EQ(outcome.lastDay, 245);
    // The chapter's story achievements moved with it.
    for (const char* variable :
         {"story_garden_garlic", "story_robot_cook", "story_farmer_harvest", "story_chapter_4_done"})
        EXPECT_EQ(profile->getStoryVariable(variable), 1u) << variable;
}

TEST_F(LaterChaptersWalk, AGardenOfChapterFourReachesChapterFive) {
    ChapterSetUp(*manager, *PlayerProfile::getInstance()).setUp(4);
    profile->setChapter4Progress(10);
    story_check::StoryPlayer player;
    const story_check::StoryPlayer::Outcome outcome = player.playOn(kLaterWalkChapter4Day + 60, kLaterWalkStuckDays);
    ASSERT_TRUE(outcome.chapterStartDay.count(5)) << "stands still at " << outcome.stoppedAt;
    EXPECT_LE(outcome.chapterStartDay.at(5), kLaterWalkChapter4Day + 45);
}

TEST_F(LaterChaptersWalk, ChapterFivesStartMeetsPeppertitiAndReachesTheSecondAct) {
    ChapterSetUp(*manager, *PlayerProfile::getInstance()).setUp(5);
    const int first = static_cast<int>(manager->getDay());
    story_check::StoryPlayer player;
    player.playDay();
    EXPECT_NE(profile->getStoryProgress("Ch5"), "act1_peppertiti_conv1") << "Peppertiti came on the first day";
    const story_check::StoryPlayer::Outcome outcome = player.playOn(first + 60, kLaterWalkStuckDays);
    ASSERT_TRUE(outcome.actStartDay.count(2)) << "stands still at " << outcome.stoppedAt;
}

}  // namespace
