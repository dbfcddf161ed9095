// The story played by mouse through the real scenes from a fresh profile, as a careful player plays it: the
// splash, the age gate and the intro into day 1; each morning the news (or, as a chapter starts, the title and
// its new chapter); each day at the counter every customer answered, a story visitor with the answer that goes
// on with the story, every order made off the kitchen's ticket and handed over, the lessons followed where the
// guide's cut-outs and hands point (the tablet's, the quests app's, the refusal's, the delivery app's); each night
// the receipt, then what the story needs bought when the money covers it (the toppings the shop shows, the
// upgrade the night's hand points at), and Next Day. Nothing is written into the profile and nothing scored by rule:
// the story moves only as the player's play moves it.
//
// The story is played in stretches of days (story_walk_1, story_walk_2, ...), each a ctest test of its own. The
// first starts from a fresh profile; each later one starts from the writable folder as the stretch before it
// left it after its last night (tests/data/playtest/story/day-<N>), through a new launch of the game.
// `make playtest-starts` plays the stretches one after another, each from what the one before has just saved,
// and writes those folders anew. Each stretch checks the chapter it stands in at its end and the story's keys
// it must have reached, and a day that does not reach its night in its clock's length plus a margin fails with
// what the screen holds (support/DayEndGuard.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "engine/testing/Harness.h"
#include "game/GameManager.h"
#include "story_walk/StoryWalkStretches.h"
#include "support/DayEndGuard.h"
#include "support/PlayDriver.h"
#include "support/PlayDriverDay.h"
#include "support/PlayDriverLate.h"
#include "support/PlayDriverNews.h"
#include "support/PlayDriverNight.h"
#include "support/PlayFixture.h"
#include "support/PlayOpening.h"

namespace {

using test_support::PlayDriver;
using Night = test_support::PlayDriverNight;
using story_walk::WalkStretch;

// The generator's seed of every day: the day's number, so a stretch replays alike from its folder.
uint32_t seedOfDay(int day) { return 20230615u + uint32_t(day); }

std::filesystem::path startOfDay(int day) {
    return test_support::PlayFixture::startsFolder("FORNALIA_STORY_STARTS", "story") / ("day-" + std::to_string(day));
}

class StoryWalkTest : public test_support::PlayFixture, public ::testing::WithParamInterface<int> {
protected:
    StoryWalkTest() : PlayFixture("story_walk") {}

    void SetUp() override {
        PlayFixture::SetUp();
        setRandomSeed(seedOfDay(1));
    }
    void forgetNodes() override { hands_.forget(); }

    // A later stretch starts from the folder the one before left after the night before `day`, through a new
    // launch whose title opens that day.
    void startFromSave(int day) {
        ASSERT_TRUE(loadSavedFolder(startOfDay(day), day, "make playtest-starts"));
        engine::Node* play = launchToTitle(seedOfDay(day));
        ASSERT_NE(play, nullptr) << "the title opens; the screen shows " << PlayDriver::screenOutline();
        closeStartUpPopups();
        ASSERT_TRUE(PlayDriver::waitUntil([] { return !PlayDriver::onScreen("titlePopups"); }, 3.0f));
        ASSERT_TRUE(PlayDriver::tap(play));
        PlayDriver::pass(1.0f);
    }

    // The morning of `day`: the news, or the title of a new chapter, up to the counter.
    void morning(int day) {
        SCOPED_TRACE("morning of day " + std::to_string(day));
        const test_support::PlayDriverNews::Morning way = test_support::PlayDriverNews::toCounter();
        ASSERT_TRUE(way.atCounter) << "the morning leads to the counter; the screen shows "
                                   << PlayDriver::screenOutline();
        const int chapter = profile()->getCurrentChapter();
        if (!chapterStarts_.count(chapter)) chapterStarts_[chapter] = day;
    }

    // The counter of `day`, played until the night.
    void counterDay(int day) {
        SCOPED_TRACE("day " + std::to_string(day));
        ASSERT_TRUE(PlayDriver::waitFor("counter", 30.0f)) << "the day opens at the counter";
        EXPECT_EQ(profile()->getDay(), uint32_t(day));
        hands_.beginDay(test_support::PlayDriverDay::Play::Well);
        if (day < story_walk::kContestFinalDay) {
            const std::string stalled = hands_.playUntilNight(day);
            ASSERT_EQ(stalled, "");
            return;
        }
        // The garden's seed sale is a shop of the night scene too: the night has come once the day has advanced.
        const test_support::DayEndGuard guard(day);
        const bool night = PlayDriver::dayLoop(
            hands_.handlers(lateHands()),
            [day] { return PlayDriver::onScreen("night") && profile()->getDay() > uint32_t(day); },
            guard.limitSeconds());
        ASSERT_TRUE(night) << guard.report();
    }

    // From the contest's final on, the later chapters' hands too: the plant lady's dust taken for the judges'
    // pizzas, as the story offers it to a finalist, then wherever the garden's and the book's lessons point, the
    // contest's win claimed and a visitor's gift put away.
    std::vector<PlayDriver::Handler> lateHands() {
        std::vector<PlayDriver::Handler> handlers = {[] { return test_support::PlayDriverLate::answerDust(true); }};
        for (const PlayDriver::Handler& handler : late_.handlers()) handlers.push_back(handler);
        return handlers;
    }

    // The night after `day`: the receipt, what the story needs, Next Day.
    void night(int day) {
        SCOPED_TRACE("night " + std::to_string(day));
        ASSERT_TRUE(PlayDriver::waitFor("night", 10.0f));
        nextCalendarDay();
        if (day < story_walk::kContestFinalDay) {
            ASSERT_TRUE(PlayDriver::waitFor("okayButton", 30.0f)) << "the receipt plays to its end";
            ASSERT_TRUE(PlayDriver::tap("okayButton"));
            PlayDriver::pass(1.0f);
        } else {
            // A night lesson of the later chapters (the garden's seeds) may come before the receipt and after it:
            // followed where it points.
            const auto followNightLessons = [this](const std::function<bool()>& until) {
                return PlayDriver::dayLoop(
                    {[this] { return late_.followGuide(); }, [] { return test_support::PlayDriverDay::passLessons(); }},
                    until, kNightLessonSeconds);
            };
            ASSERT_TRUE(followNightLessons([] { return PlayDriver::onScreen("okayButton"); }))
                << "the receipt plays to its end; the screen shows " << PlayDriver::screenOutline(4);
            ASSERT_TRUE(PlayDriver::tap("okayButton"));
            PlayDriver::pass(1.0f);
            ASSERT_TRUE(followNightLessons([] { return !test_support::PlayDriverLate::shownGuide(); }))
                << "the night's lessons end; the screen shows " << PlayDriver::screenOutline(4);
        }
        shopForTheStory(day);
        if (HasFatalFailure()) return;
        setRandomSeed(seedOfDay(day + 1));
        ASSERT_TRUE(Night::nextDay()) << "Next Day shows; the screen shows " << PlayDriver::screenOutline(4);
    }

    // What the night's hand points at (the warmer the third chapter asks for), then the toppings the shop
    // shows, bought while the money covers them; pepperoni on the first night.
    void shopForTheStory(int day) {
        if (const int32_t paid = Night::buyWhereTheHandPoints())
            std::printf("[ story walk ] night %d: what the hand pointed at bought for %d\n", day, paid);
        if (day == 1) {
            ASSERT_TRUE(PlayDriver::waitFor("topping_PEPPERONI", 5.0f)) << "the toppings tab shows pepperoni";
        }
        for (const ToppingInfo& topping : GameManager::getInstance()->getToppingList()) {
            engine::Node* row = PlayDriver::shown("topping_" + topping.keyName);
            const int32_t price = Night::fundsPrice(topping);
            if (!row || Night::toppings().isOwned(topping.id) || price <= 0 ||
                price > profile()->getFunds() - kNightReserve || !Night::onSale(row))
                continue;
            Night::buyTopping(row, topping.id);
        }
    }

    // Funds the player keeps after the night's shopping, for the rent and the next day's ingredients.
    static constexpr int32_t kNightReserve = 5000;
    // Game seconds a night's lessons may take.
    static constexpr float kNightLessonSeconds = 60.0f;

    test_support::PlayDriverDay hands_{test_support::PlayDriverDay::Player::Story};
    test_support::PlayDriverLate late_;
    std::map<int, int> chapterStarts_;  // chapter -> the first day it was played in this stretch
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
        counterDay(day);
        if (HasFatalFailure()) return;
        night(day);
        if (HasFatalFailure()) return;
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
