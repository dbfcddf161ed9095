// The story played by mouse through the real scenes from a fresh profile, as a careful player plays it: the
// splash, the age gate and the intro into day 1; each morning the news (or, as a chapter starts, the title and
// its new chapter); each day at the counter every customer answered, a story visitor with the answer that goes
// on with the story, every order made off the kitchen's ticket and handed over, the lessons followed where the
// guide's cut-outs and hands point (the tablet's, the quests app's, the refusal's, the delivery app's), the garden
// tended when it calls (support/PlayDriverGarden.h); each night the receipt, then what the story needs bought when
// the money covers it (the toppings the shop shows, the upgrade the night's hand points at, the garden's seeds),
// and Next Day. Nothing is written into the profile and nothing scored by rule:
// the story moves only as the player's play moves it.
//
// The story is played in stretches of days (story_walk_1, story_walk_2, ...), each a ctest test of its own. The
// first starts from a fresh profile; each later one starts from the writable folder as the stretch before it
// left it after its last night (tests/data/playtest/story/day-<N>), through a new launch of the game.
// `make playtest-starts` plays the stretches one after another, each from what the one before has just saved,
// and writes those folders anew. Each stretch checks the chapter it stands in at its end and the story's keys
// it must have reached, and a day that does not reach its night in its clock's length plus a margin fails with
// what the screen holds (support/DayEndGuard.h). The later chapters' days are played as support/WalkDays.h plays them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "engine/testing/Harness.h"
#include "story_walk/StoryWalkStretches.h"
#include "support/PlayDriver.h"
#include "support/PlayDriverLate.h"
#include "support/PlayDriverNight.h"
#include "support/PlayOpening.h"
#include "support/WalkDays.h"

namespace {

using test_support::PlayDriver;
using Night = test_support::PlayDriverNight;
using story_walk::WalkStretch;

std::filesystem::path startOfDay(int day) {
    return test_support::PlayFixture::startsFolder("FORNALIA_STORY_STARTS", "story") / ("day-" + std::to_string(day));
}

class StoryWalkTest : public test_support::WalkDays, public ::testing::WithParamInterface<int> {
protected:
    StoryWalkTest() : WalkDays("story_walk") {}

    void SetUp() override {
        WalkDays::SetUp();
        setRandomSeed(seedOfDay(1));
    }

    // A later stretch starts from the folder the one before left after the night before `day`, through a new
    // launch whose title opens that day.
    void startFromSave(int day) {
        ASSERT_TRUE(loadSavedFolder(startOfDay(day), day, "make playtest-starts"));
        launchInto(day);
    }

    // The counter of `day`, played until the night. From the contest's final on, the later chapters' hands too
    // (support/WalkDays.h), and first of them the plant lady's dust taken for the judges' pizzas, as the story
    // offers it to a finalist.
    void storyDay(int day) {
        if (day >= story_walk::kContestFinalDay) {
            counterDay(day, {[] { return test_support::PlayDriverLate::answerDust(true); }});
            return;
        }
        SCOPED_TRACE("day " + std::to_string(day));
        ASSERT_TRUE(PlayDriver::waitFor("counter", 30.0f)) << "the day opens at the counter";
        EXPECT_EQ(profile()->getDay(), uint32_t(day));
        hands_.beginDay(test_support::PlayDriverDay::Play::Well);
        const std::string stalled = hands_.playUntilNight(day);
        ASSERT_EQ(stalled, "");
    }

    // The night after `day`: the receipt, what the story needs, Next Day.
    void storyNight(int day) {
        SCOPED_TRACE("night " + std::to_string(day));
        ASSERT_TRUE(PlayDriver::waitFor("night", 10.0f));
        nextCalendarDay();
        if (day < story_walk::kContestFinalDay) {
            ASSERT_TRUE(PlayDriver::waitFor("okayButton", 30.0f)) << "the receipt plays to its end";
            ASSERT_TRUE(PlayDriver::tap("okayButton"));
            PlayDriver::pass(1.0f);
        } else {
            readReceipt();
            if (HasFatalFailure()) return;
        }
        // What the night's hand points at (the warmer the third chapter asks for), then the toppings the shop
        // shows, bought while the money covers them; pepperoni on the first night.
        if (const int32_t paid = Night::buyWhereTheHandPoints())
            std::printf("[ story walk ] night %d: what the hand pointed at bought for %d\n", day, paid);
        if (day == 1) {
            ASSERT_TRUE(PlayDriver::waitFor("topping_PEPPERONI", 5.0f)) << "the toppings tab shows pepperoni";
        }
        shopToppingsAndSeeds(day);
        nextDay(day);
    }
};

TEST_P(StoryWalkTest, Stretch) {
    const std::vector<WalkStretch>& stretches = story_walk::stretches();
    const WalkStretch& stretch = stretches[size_t(GetParam())];
    if (const char* count = std::getenv("FORNALIA_STORY_STRETCHES")) {
        EXPECT_EQ(std::atoi(count), int(stretches.size()))
            << "CMakeLists.txt's FORNALIA_STORY_STRETCHES counts the stretches of StoryWalkStretches.h";
    }
    if (GetParam() > 0) {
        ASSERT_EQ(stretch.firstDay, stretches[size_t(GetParam()) - 1].lastDay + 1)
            << "a stretch starts on the morning after the last one's last night";
    }
    if (stretch.firstDay == 1) {
        test_support::passTheGateAndTheIntro();
        chapterStarts_[1] = 1;
    } else {
        startFromSave(stretch.firstDay);
    }
    if (HasFatalFailure()) return;
    for (int day = stretch.firstDay; day <= stretch.lastDay; ++day) {
        if (day > 1) {
            morning(day);
            if (HasFatalFailure()) return;
        }
        storyDay(day);
        if (HasFatalFailure()) return;
        storyNight(day);
        if (HasFatalFailure()) return;
        if (day >= story_walk::kContestFinalDay) printDay(day);
    }
    for (const auto& [chapter, day] : chapterStarts_)
        std::printf("[ story walk ] chapter %d played from day %d\n", chapter, day);
    std::printf("[ story walk ] after night %d: chapter %d, its steps %u %u %u %u\n", stretch.lastDay,
                profile()->getCurrentChapter(), profile()->getChapter1Progress(), profile()->getChapter2Progress(),
                profile()->getChapter3Progress(), profile()->getChapter4Progress());
    EXPECT_EQ(profile()->getDay(), uint32_t(stretch.lastDay + 1)) << "the days are played through";
    for (const story_walk::Milestone& milestone : stretch.reached)
        EXPECT_TRUE(milestone.holds(*profile())) << milestone.what;
    if (rewriting("FORNALIA_STORY_STARTS")) saveFolderAs(startOfDay(stretch.lastDay + 1));
}

INSTANTIATE_TEST_SUITE_P(Story, StoryWalkTest, ::testing::Range(0, int(story_walk::stretches().size())));

}  // namespace
