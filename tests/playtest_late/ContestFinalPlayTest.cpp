// The pizza contest's final played by mouse at the real counter, as a careful player plays it: a finalist shop
// (chapter 3 at its final, ranked second) opens its day, the six finalist judges come one after another and each
// order is made off the kitchen's ticket (with the plant lady's dust, offered as the kitchen opens) and handed over.
// However long the player takes over them, the shop stays open until the six have judged; their total wins the
// contest, the host comes after closing to say so, and the
// night's day advance records the "Cook-Off Champion" story achievement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameDataLoading.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "counter/CounterLayer.h"
#include "engine/testing/Harness.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/story/ChapterSetUp.h"
#include "support/DayEndGuard.h"
#include "support/PlayDriver.h"
#include "support/PlayDriverDay.h"
#include "support/PlayDriverLate.h"
#include "support/PlayDriverNews.h"
#include "support/PlayFixture.h"

namespace {

using test_support::PlayDriver;
using test_support::PlayDriverDay;

// The final's step of chapter 3, and the ranking of a finalist.
constexpr uint32_t kFinalStep = 31;
constexpr uint32_t kFinalistRanking = 2;
constexpr uint32_t kFinalistJudges = 6;
constexpr float kWinningTotal = 550.0f;
// A birth date thirty years before the test's calendar: the player passed the age gate long ago.
constexpr int32_t kBirthDate = 740000000;

class ContestFinalPlayTest : public test_support::PlayFixture {
protected:
    ContestFinalPlayTest() : PlayFixture("playtest_late_contest") {}

    void SetUp() override {
        PlayFixture::SetUp();
        setRandomSeed(20230731u);
    }
    void forgetNodes() override { hands_.forget(); }

    // The dust prompt answered once its buttons show; false when no prompt shows.
    bool answerDust(bool use) {
        if (!PlayDriver::shown("vialUse")) return false;
        EXPECT_TRUE(test_support::PlayDriverLate::answerDust(use)) << "the prompt's answer shows";
        dustAnswered_ = true;
        return true;
    }

    PlayDriverDay hands_{PlayDriverDay::Player::Story};
    test_support::PlayDriverLate late_;
    bool dustAnswered_ = false;
};

TEST_F(ContestFinalPlayTest, ACarefulPlayerServesTheSixFinalistJudgesInOneDayAndWinsTheContest) {
    // The finalist's shop as the story leaves it on the final's morning, opened by a new launch.
    loadSettingsAndSaves();
    ASSERT_TRUE(loadGameDataOrExplain());
    ChapterSetUp(*GameManager::getInstance(), *profile()).setUp(3);
    profile()->setChapter3Progress(kFinalStep);
    profile()->setChapter3Ranking(kFinalistRanking);
    profile()->setPlayerBirthDate(kBirthDate);
    ASSERT_TRUE(profile()->save());
    const int day = int(profile()->getDay());
    setCalendarDay(day);
    engine::Node* play = launchToTitle(20230731u);
    ASSERT_NE(play, nullptr) << "the title opens; the screen shows " << PlayDriver::screenOutline();
    closeStartUpPopups();
    ASSERT_TRUE(PlayDriver::tap("chapter3")) << "chapter 3 is played";
    ASSERT_TRUE(test_support::PlayDriverNews::toCounter().atCounter)
        << "the morning leads to the counter; the screen shows " << PlayDriver::screenOutline();
    hands_.beginDay(PlayDriverDay::Play::Well);
    // The plant lady's dust is offered as the kitchen opens on the first judge's order: the player takes it, as
    // the story offers it to a finalist (made off the ticket without it, the six pizzas score about 540).
    std::vector<PlayDriver::Handler> handlers = {[this] { return answerDust(true); }};
    for (const PlayDriver::Handler& handler : hands_.handlers(late_.handlers())) handlers.push_back(handler);
    const test_support::DayEndGuard guard(day);
    const bool night = PlayDriver::dayLoop(
        handlers, [] { return PlayDriver::onScreen("night"); }, guard.limitSeconds());
    ASSERT_TRUE(night) << guard.report();
    EXPECT_TRUE(dustAnswered_) << "the dust was offered";

    EXPECT_EQ(profile()->getChapter3ZuzuzPaloozaJudgeCount(), kFinalistJudges) << "every judge was served";
    EXPECT_GT(profile()->getChapter3ZuzuzPaloozaTotalScore(), kWinningTotal) << "pizzas made off the ticket win";
    EXPECT_TRUE(profile()->isChapter3ZuzuzPaloozaWin());
    EXPECT_EQ(profile()->getChapter3Ranking(), 1u);
    EXPECT_EQ(AchievementSystem::getInstance()->getVariableValue("story_cook_off"), 1) << "Cook-Off Champion";
    EXPECT_EQ(profile()->getDay(), uint32_t(day + 1));
}

}  // namespace
