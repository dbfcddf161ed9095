// The regulars of the first chapters, each played visit by visit as a player would: every visit moves the
// regular's own story on (the visit counted, the next visit a new one), and the last visit completes what it
// promises. The food critic's verdict is what the next morning's news reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/NewsEntry.h"
#include "core/PlayerProfile.h"
#include "counter/CounterDayVisits.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/story/DayAdvance.h"
#include "game/days/DayNews.h"
#include "game/visits/QuestSystem.h"
#include "story_check/FreshStoryTest.h"
#include "story_check/VisitPlayer.h"

namespace {

using story_check::kGoodScore;

// A day late enough for every regular's first visits.
constexpr uint32_t kRegularsDay = 20;

class RegularsStory : public story_check::FreshStoryTest {
protected:
    RegularsStory() : FreshStoryTest("regulars-story") {}

    // The regular's visit a player meets now: the row of that id whose visit count and conditions hold.
    std::vector<VisitDefinition> visitsNow(const std::string& id) const {
        std::vector<VisitDefinition> now;
        const uint32_t counted = profile->getCharacterCounter(id);
        for (const VisitDefinition& row : QuestSystem::getInstance()->visitLists[QuestSystem::kOrdinaryVisits]) {
            if (row.id != id) continue;
            if (row.visitCountValue >= 0 && static_cast<uint32_t>(row.visitCountValue) != counted) continue;
            if (QuestSystem::getInstance()->visitConditionsHold(row, {})) now.push_back(row);
        }
        return now;
    }
};

TEST_F(RegularsStory, EachVisitMovesTheRegularOnUntilTheLastKeepsItsPromise) {
    struct Regular {
        const char* id;
        int visits;
        const char* variable;  // the achievement variable the last visit raises
        int32_t value;
        const char* befriends;  // the special character the last visit brings along, or none
    };
    const Regular regulars[] = {
        {"Poet", 4, "help_poet", 1, nullptr},
        {"Math Student", 3, "help_math_student", 3, "Quillfeather"},
        {"Silly Reviewer", 3, "make_zuzuz_art", 1, nullptr},
    };
    for (const Regular& regular : regulars) {
        SCOPED_TRACE(regular.id);
        profile->resetProgress(true);
        profile->setDay(kRegularsDay);
        std::vector<std::string> openings;
        for (int visit = 0; visit < regular.visits; ++visit) {
            const std::vector<VisitDefinition> now = visitsNow(regular.id);
            ASSERT_EQ(now.size(), 1u) << "visit " << visit + 1 << " has no single row";
            openings.push_back(now.front().dialogue);
            ASSERT_TRUE(story_check::VisitPlayer::play(now.front(), static_cast<int>(kRegularsDay), kGoodScore));
            EXPECT_EQ(profile->getCharacterCounter(regular.id), static_cast<uint32_t>(visit + 1))
                << "visit " << visit + 1 << " was not counted";
        }
        EXPECT_TRUE(visitsNow(regular.id).empty()) << "the story is told: no visit is left";
        EXPECT_EQ(AchievementSystem::getInstance()->getVariableValue(regular.variable), regular.value);
        EXPECT_NE(openings.front(), openings.back()) << "the last visit says the first one's lines again";
        if (regular.befriends) {
            EXPECT_TRUE(profile->getSpecialCharacterUnlocked(regular.befriends));
        }
    }
}

TEST_F(RegularsStory, TheCriticsVerdictIsTheNextMorningsNews) {
    // A well-made pizza and a poor one: each gives a verdict, the better pizza the better one.
    std::vector<std::string> verdicts;
    for (const float score : {kGoodScore, 30.0f}) {
        SCOPED_TRACE(score);
        profile->resetProgress(true);
        // The critic comes on the fourth day, the day before the news says he was seen in line.
        while (manager->getDay() < 4) DayAdvance(*manager, *PlayerProfile::getInstance()).advance();
        const std::vector<VisitDefinition> today = CounterDayVisits::build(4, {}).all();
        const auto critic = std::find_if(today.begin(), today.end(),
                                         [](const VisitDefinition& row) { return row.id == "Food Critic"; });
        ASSERT_NE(critic, today.end()) << "the critic does not come on day 4";
        ASSERT_TRUE(story_check::VisitPlayer::play(*critic, 4, score));
        DayAdvance(*manager, *PlayerProfile::getInstance()).advance();
        const std::vector<NewsEntry> news = DayNews(*manager, *PlayerProfile::getInstance()).build();
        const auto verdict = std::find_if(
            news.begin(), news.end(), [](const NewsEntry& entry) { return entry.key.rfind("CRITIC_REVIEW_", 0) == 0; });
        ASSERT_NE(verdict, news.end()) << "the morning news has no word from the critic";
        EXPECT_NE(verdict->key, "CRITIC_REVIEW_0") << "the critic has still not made up his mind";
        verdicts.push_back(verdict->key);
    }
    ASSERT_EQ(verdicts.size(), 2u);
    EXPECT_GT(verdicts[0], verdicts[1]);
}

}  // namespace
