// What the counter's morning reads before the shop opens: the first week's funnel points, the chapter-3 progress
// reported only when it moved, the failed challenge the day replays after (first mark only, cleared for good) and
// the stages with a crowd in the street. The profile is a separate one in memory; no table is loaded.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/story/CounterMorning.h"
#include "support/FreshSingletons.h"

namespace {

class CounterMorningTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fresh_.begin("morning"));
        profile->useMemoryStorage();
    }
    void TearDown() override { fresh_.end(); }
    CounterMorning morning() { return CounterMorning(*catalogue, *tables, *profile); }

    GameManager::Separate catalogue = GameManager::makeSeparate();
    CSVManager::Separate tables = CSVManager::makeSeparate();
    PlayerProfile::Separate profile = PlayerProfile::makeSeparate();

private:
    test_support::FreshSingletons fresh_;
};

TEST_F(CounterMorningTest, TheFirstWeeksMorningsEachMarkTheirFunnelPoint) {
    const int points[] = {-1, -1, 28, 51, 56, 60, 62, 64, 68, -1, -1};
    for (int day = 0; day <= 10; ++day) EXPECT_EQ(CounterMorning::firstWeekFunnelPoint(day), points[day]) << day;
}

TEST_F(CounterMorningTest, TheChapterThreeProgressIsReportedOnlyWhenItMoved) {
    EXPECT_EQ(morning().chapter3FunnelPoint(), std::nullopt) << "nothing moved on a new profile";
    profile->setChapter3Progress(7);
    EXPECT_EQ(morning().chapter3FunnelPoint(), std::optional<int32_t>(7));
    profile->setInt("chapter_3_prev_progress", 7, false);
    EXPECT_EQ(morning().chapter3FunnelPoint(), std::nullopt);
}

TEST_F(CounterMorningTest, OnlyTheFirstFailedChallengeCountsAndItsMarkIsClearedForGood) {
    EXPECT_EQ(morning().takeFailedChallenge(), "");
    for (const char* mark : {"vday22_quest_failed", "peppertiti_failed", "stewards_failed"})
        profile->setBool(mark, true, true);
    EXPECT_EQ(morning().takeFailedChallenge(), "stewards_failed");
    EXPECT_FALSE(profile->getBool("stewards_failed", true));
    // Dropping the running day's writes does not bring a cleared mark back.
    profile->beginProvisionalSession();
    profile->endProvisionalSession(false);
    EXPECT_FALSE(profile->getBool("stewards_failed", true));
    EXPECT_EQ(morning().takeFailedChallenge(), "peppertiti_failed");
    EXPECT_EQ(morning().takeFailedChallenge(), "vday22_quest_failed");
    EXPECT_EQ(morning().takeFailedChallenge(), "");
}

TEST_F(CounterMorningTest, ACrowdWaitsOnTheStorysBusyStagesOnly) {
    for (int stage = 0; stage <= 10; ++stage) EXPECT_EQ(CounterMorning::crowdWaits(stage), stage == 4 || stage == 8);
}

}  // namespace
