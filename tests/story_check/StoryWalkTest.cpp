// The whole story played by its rules from a fresh profile: each day the counter's set-up brings the day's
// visits, each visitor is answered as a player would (the first answer that goes on with the story, never a
// refusal) through the real dialogue lines and actions, every order is served well, the night buys the
// toppings the story waits for as soon as the shop shows them (never the bigger counter: the story hands it
// over), and the day ends by the day advance. It checks the day each chapter starts and that the ending comes.
//
// Where the story's content is not written yet the walk stops; expected_stop.txt beside this file names the
// step and the reason, and the walk prints where it stopped. It fails when it stops anywhere else, and when it
// gets past the listed stop (then the list is taken off).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/SharedConstants.h"
#include "counter/CounterDayVisits.h"
#include "counter/CounterVisitQueue.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/story/DayAdvance.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/visits/ArrivingVisit.h"
#include "game/visits/QuestSystem.h"
#include "story_check/FreshStoryTest.h"
#include "story_check/StoryPlayer.h"
#include "story_check/StoryTables.h"
#include "story_check/VisitPlayer.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"
#include "game/story/StoryProgress.h"
#include "game/story/ChapterSetUp.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace {

using story_check::kGoodScore;

// The shrimp of chapter 3.
constexpr int32_t kShrimp = 15;
// The walk's last day: far past where the whole story ends when nothing stalls.
constexpr int kLastDay = 400;
// Days a chapter step may stand still before the walk calls it stuck.
constexpr int kStuckDays = 45;

// Where the story stands: "ch<chapter>:<step>".
std::string storyPoint(const PlayerProfile& profile, int chapter) {
    switch (chapter) {
    case 1: return "ch1:" + std::to_string(profile.getChapter1Progress());
    case 2: return "ch2:" + std::to_string(profile.getChapter2Progress());
    case 3: return "ch3:" + std::to_string(profile.getChapter3Progress());
    case 4: return "ch4:" + std::to_string(profile.getChapter4Progress());
    default: return "ch5:" + profile.getStoryProgress("Ch5");
    }
}

class StoryWalk : public story_check::FreshStoryTest {
protected:
    StoryWalk() : FreshStoryTest("story-walk") {}

    std::vector<std::string> visitsMet;  // the id of each visitor who came, in turn

    // The night: the toppings the story waits for, bought as soon as the shop shows them.
    void shopAtNight() {
        const bool bigCounter =
            PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("BigCounter");
        for (int32_t id : {9, 10, 11, 12, 13, 32}) {
            if (PlayerToppings(*manager, *PlayerProfile::getInstance()).isUnlockedById(id) ||
                profile->getChapter2Progress() < 5)
                continue;
            if (manager->getToppingById(id).unlockTier <= (bigCounter ? 1 : 0))
                PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(id);
        }
        for (int32_t id : {15, 16, 17}) {
            const ToppingInfo topping = manager->getToppingById(id);
            if (!PlayerToppings(*manager, *PlayerProfile::getInstance()).isUnlockedById(id) &&
                profile->canUnlockTopping(topping.keyName))
                PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(id);
        }
    }

    // A day of good pizzas: the day's average is a good one, and once shrimp is on the menu one of the day's
    // pizzas is a well-made shrimp pizza.
    void servedWellAllDay() {
        profile->resetTodayAverageScore();
        profile->addTodayScores({kGoodScore, kGoodScore, kGoodScore});
        if (PlayerToppings(*manager, *PlayerProfile::getInstance()).isUnlockedById(kShrimp))
            StoryProgress(*PlayerProfile::getInstance()).recordGoodShrimpPizza();
    }

    // One day of play: the day's visits and the after-hours ones answered, the pizzas served well, the night's
    // shopping, and the day advance.
    void playDay() {
        const int day = static_cast<int>(manager->getDay());
        const CounterDayVisits plan = CounterDayVisits::build(day, CounterDayVisits::dayTags(false, false));
        for (const VisitDefinition& visit : plan.all())
            if (story_check::VisitPlayer::play(visit, day, kGoodScore)) visitsMet.push_back(visit.id);
        CounterDayVisits closing;
        closing.addClosingVisits(day, {});
        for (const VisitDefinition& visit : closing.closingVisits)
            if (story_check::VisitPlayer::play(visit, day, kGoodScore)) visitsMet.push_back(visit.id);
        servedWellAllDay();
        shopAtNight();
        DayAdvance(*manager, *PlayerProfile::getInstance()).advance();
    }

    // Where a walk stands and what it has seen on the way; a walk plays on from wherever the last one stopped.
    struct Walk {
        std::map<int, int> chapterStartDay = {{1, 1}};
        // The chapter-3 ranking at the end of each chapter-3 step's first day.
        std::map<uint32_t, uint32_t> rankingAtStep;
        std::string lastPoint, stoppedAt;
        int samePointDays = 0;
        bool ended = false;
    };

    // Plays day after day from the profile's present state until `done` holds, the story ends, a step stands
    // still for kStuckDays days (the walk's `stoppedAt`), or the walk's last day. True when `done` held.
    bool playOn(Walk& walk, const std::function<bool()>& done) {
        while (!done()) {
            if (walk.ended || !walk.stoppedAt.empty() || static_cast<int>(manager->getDay()) > kLastDay) return false;
            playDay();
            const int chapter = PlayerProfile::getInstance()->getCurrentChapter();
            if (!walk.chapterStartDay.count(chapter))
                walk.chapterStartDay[chapter] = static_cast<int>(manager->getDay());
            if (chapter == 3) walk.rankingAtStep.emplace(profile->getChapter3Progress(), profile->getChapter3Ranking());
            walk.ended = profile->getStoryProgress("Ch5") == "completed";
            const std::string point = storyPoint(*profile, chapter);
            walk.samePointDays = point == walk.lastPoint ? walk.samePointDays + 1 : 0;
            walk.lastPoint = point;
            if (walk.samePointDays >= kStuckDays) walk.stoppedAt = point;
        }
        return true;
    }
};

TEST_F(StoryWalk, AFreshGamePlayedDayByDayReachesEveryChapterAndTheEnding) {
    Walk walk;
    // ---- chapters 1 to 3: the festivals, the stewards and the contest, up to chapter 4's first day ----
    const bool chapter4 = playOn(walk, [this] { return PlayerProfile::getInstance()->getCurrentChapter() >= 4; });
    for (const auto& [chapter, day] : walk.chapterStartDay)
        std::printf("story walk: chapter %d from day %d\n", chapter, day);
    EXPECT_EQ(walk.chapterStartDay[2], 22) << "chapter 1 is three weeks";
    EXPECT_EQ(walk.chapterStartDay[3], 50) << "chapter 2 is four weeks of festivals and toppings";
    // The walk never buys the bigger counter: the story hands it over.
    EXPECT_TRUE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("BigCounter"));
    EXPECT_TRUE(walk.chapterStartDay.count(3)) << "chapter 2 never ended";
    ASSERT_TRUE(chapter4) << "chapter 3 never ended: stuck at " << walk.lastPoint << " on day " << manager->getDay();
    // The judges lift the shop onto the board before the cook-off, the tie puts it second, and the finalists'
    // judges crown it.
    ASSERT_TRUE(walk.rankingAtStep.count(22));
    EXPECT_LE(walk.rankingAtStep[22], 10u) << "the judges never lifted the shop onto the board";
    ASSERT_TRUE(walk.rankingAtStep.count(31));
    EXPECT_LT(walk.rankingAtStep[31], 10u);
    EXPECT_TRUE(profile->isChapter3ZuzuzPaloozaWin()) << "the contest's final was not won";
    EXPECT_EQ(profile->getChapter3Ranking(), 1u);
    for (const char* achievement :
         {"story_first_week", "story_new_neighbours", "story_rival", "story_chapter_2_done", "story_cook_off",
          "story_shrimp_season", "story_secret_recipe", "story_helping_hand", "story_saved_by_slice"})
        EXPECT_EQ(AchievementSystem::getInstance()->getVariableValue(achievement), 1) << achievement;

    // ---- from chapter 4 on: the garden, the investors and chapter 5's three acts, played by the later
    // chapters' player from where this walk stands, to the ending or the step the content does not reach yet ----
    story_check::StoryPlayer player;
    player.onNight = [this] { shopAtNight(); };
    const story_check::StoryPlayer::Outcome later = player.playOn(kLastDay, kStuckDays);
    for (const auto& [chapter, day] : later.chapterStartDay)
        if (chapter > 4) std::printf("story walk: chapter %d from day %d\n", chapter, day);
    const story_check::GapList expected =
        story_check::readGaps(story_check::sourceDir() / "tests" / "story_check" / "expected_stop.txt");
    if (later.ended) {
        EXPECT_TRUE(expected.reasons.empty()) << "the story ends: take the stop off expected_stop.txt";
        EXPECT_EQ(walk.chapterStartDay[4], 81) << "chapter 3 is a month of the contest";
        ASSERT_TRUE(later.chapterStartDay.count(5)) << "the finale came without chapter 5";
        EXPECT_EQ(later.chapterStartDay.at(5), 130) << "chapter 4 is the garden, the investors and the farmer";
        EXPECT_EQ(later.lastDay, 175) << "chapter 5's three acts";
        EXPECT_EQ(profile->getStoryProgress("Ch5"), "completed");
        std::printf("story walk: the story is completed on day %d\n", later.lastDay);
        return;
    }
    ASSERT_FALSE(later.stoppedAt.empty()) << "the walk ran out of days on day " << later.lastDay;
    std::printf("story walk: stopped at %s on day %u\n", later.stoppedAt.c_str(), manager->getDay());
    const auto listed = expected.reasons.find("stop " + later.stoppedAt);
    ASSERT_NE(listed, expected.reasons.end()) << "the story is stuck at " << later.stoppedAt << " on day "
                                              << manager->getDay() << ", which expected_stop.txt does not expect";
    std::printf("story walk: expected to stop there: %s\n", listed->second.c_str());
}

// A returning player's save in the middle of a chapter, played on as a new user plays it: the story's visitors
// of that stretch come within the days the chapter gives them.
TEST_F(StoryWalk, ASaveInTheMiddleOfAChapterMeetsThatStretchsVisitorsSoon) {
    struct Case {
        const char* what;
        int chapter;
        std::function<void(PlayerProfile&)> at;
        int days;
        std::vector<const char*> met;
    };
    const Case cases[] = {
        {"chapter 2, step 5: the stewards within a week",
         2,
         [](PlayerProfile& p) { p.setChapter2Progress(5); },
         7,
         {"Stewards"}},
        // A player reaches step 18 only with the chapter's shrimp, corn and chicken in the shop.
        {"chapter 3, step 18: the athlete and the cook-off",
         3,
         [this](PlayerProfile& p) {
             p.setChapter3Progress(18);
             for (int32_t id : {15, 16, 17}) PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(id);
         },
         14,
         {"Athlete", "Cook-Off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile->resetProgress(true);
        ChapterSetUp(*manager, *profile).setUp(c.chapter);
        c.at(*profile);
        visitsMet.clear();
        for (int day = 0; day < c.days; ++day) playDay();
        for (const char* id : c.met)
            EXPECT_NE(std::find(visitsMet.begin(), visitsMet.end(), id), visitsMet.end())
                << id << " never came in " << c.days << " days";
    }
}

}  // namespace
