// The login streak and the news that opens a day, built from small news tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CalendarDates.h"
#include "core/SharedConstants.h"
#include "game/story/DayAdvance.h"
#include "game/days/DayNews.h"
#include "game/days/DayRunState.h"
#include "game/days/LoginStreak.h"
#include "game/days/DayScenes.h"
#include "game_days/DaysFixture.h"

namespace days_test {
namespace {

std::string newsRow(int id, const std::string& key, const std::string& text = "line", const std::string& action = "",
                    const std::string& story = "", const std::string& step = "") {
    // The nine columns follow the header in useNews; conditions stays empty, number is -1 and flag
    // is 0. newsRow(50, "NO_NEWS") gives "50#NO_NEWS####line#-1#0#" and a line end.
    return std::to_string(id) + "#" + key + "#" + story + "#" + step + "##" + text + "#-1#0#" + action + "\n";
}

// The fixture has the name of the class it tests and hides it inside this namespace, so the game's
// class has to be written ::DayNews.
class DayNews : public DaysTest {
protected:
    void SetUp() override {
        DaysTest::SetUp();
        // Day 2 lies between two special cases: day 1 opens the counter without news, and from day
        // 3 the pizza fact joins the list.
        profile->setDay(2);
    }

    void useNews(const std::string& rows) {
        // Each call replaces the whole table, so a test can change its news midway. With no rows
        // only the header is served, which stands for a day without any news.
        setRegistryTable("news.csv", "id#key#story#story_progress#conditions#text#number#flag#action\n" + rows);
        CSVManager::getInstance()->loadNews();
    }

    // Gives the ids in list order. Each call builds anew and leaves its effects on the profile, so
    // two calls in a row can differ: the dog test gets 45, 46, 85 and then nothing.
    std::vector<int32_t> newsIds() {
        std::vector<int32_t> ids;
        for (const NewsEntry& entry : ::DayNews(*manager, *PlayerProfile::getInstance()).build())
            ids.push_back(entry.id);
        return ids;
    }

    // Today's greeting and its first-time greeting already shown, so they stay out of the list.
    void greetedToday() {
        profile->setLastPlayedDateOffline(formatMonthDay(now_));
        // The two flags work separately: GreetingByStreak clears just this one and gets the
        // streak's greeting, while the first-time row stays out.
        profile->setBool("HAS_SEEN_LOG_IN_TODAY", true, false);
        profile->setBool("HAS_SEEN_LOG_IN_FIRST", true, false);
    }
};

using Ids = std::vector<int32_t>;

TEST_F(DayNews, LoginStreak) {
    struct Case {
        const char* name;
        int daysAgo;  // -1: never logged in
        uint32_t oldStreak;
        uint32_t streak;
        bool counted;
        uint32_t keptStreak;  // "last_login_streak" afterwards (1 while none was kept)
    };
    // A gap of one day turns 2 into 3, and a longer one starts again at 1. Of the broken streaks,
    // 4 is kept and 3 is not. A date 364 days back is treated like the same day: nothing is
    // counted and the streak stays at 5.
    const Case cases[] = {
        {"first login", -1, 0, 1, true, 1},
        {"the next day", 1, 2, 3, true, 1},
        {"after a gap, a long streak is kept", 2, 4, 1, true, 4},
        {"after a gap, a short one is not", 3, 3, 1, true, 1},
        {"again the same day", 0, 5, 5, false, 1},
        {"a date too far back", 364, 5, 5, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, the 4 kept by the third case would still be there in the fourth,
        // which expects 1.
        profile->resetProgress(true);
        profile->setLastPlayedDateOffline(c.daysAgo < 0 ? "" : formatMonthDay(now_ - c.daysAgo * kDaySeconds));
        profile->setCurrentLoginStreak(c.oldStreak);
        EXPECT_EQ(LoginStreak(*PlayerProfile::getInstance()).update(), c.counted);
        EXPECT_EQ(profile->getCurrentLoginStreak(), c.streak);
        EXPECT_EQ(profile->getLastLoginStreak(), c.keptStreak);
        if (c.counted) {
            EXPECT_EQ(profile->getLastPlayedDateOffline(), formatMonthDay(now_));
        }
    }
    // A break is written into the history; a streak that goes on is not.
    profile->resetProgress(true);
    profile->setLastPlayedDateOffline(formatMonthDay(now_ - kDaySeconds));
    profile->setCurrentLoginStreak(2);
    LoginStreak(*PlayerProfile::getInstance()).update();
    EXPECT_EQ(profile->getLoginStreakPostBreak(0), 0u);
    // The first update left the date at today, so it is moved back three days to make a real gap.
    // After this break both history slots read the current time.
    profile->setLastPlayedDateOffline(formatMonthDay(now_ - 3 * kDaySeconds));
    LoginStreak(*PlayerProfile::getInstance()).update();
    EXPECT_EQ(profile->getLoginStreakPostBreak(0), uint32_t(now_));
    EXPECT_EQ(profile->getLoginStreakPostBreak(1), uint32_t(now_));
}

TEST_F(DayNews, StoriesAllEventsFirstOnlyCalledInByQueue) {
    useNews(newsRow(1, "STORY", "s1", "", "Shop", "a") + newsRow(2, "STORY", "s2", "", "Shop", "a") +
            newsRow(3, "STORY", "s3", "", "Shop", "b") + newsRow(4, "STORY", "s4", "", "Shop", "a") +
            newsRow(5, "EVENT", "e1", "", "Fair", "1") + newsRow(6, "EVENT", "e2", "", "Fair", "1") +
            newsRow(7, "CALLED") + newsRow(8, "CALLED") + newsRow(9, "ENDING"));
    greetedToday();
    profile->setStoryProgress("Shop", "a");
    profile->setStoryProgress("Fair", "1");
    // Row 4 fits the story step just as rows 1 and 2 do; having been seen already is what keeps it
    // out.
    profile->setBool("HAS_SEEN_PNN_4", true, false);
    // 99 has no row in the table and is dropped without disturbing its neighbours.
    for (uint32_t id : {8u, 99u, 7u}) profile->addZuzuzNewsId(id);
    // Every unseen story row of the current step comes, but only the first event row. The called
    // rows follow in queue order, 8 before 7, not in table order, and ENDING closes the list.
    EXPECT_EQ(newsIds(), (Ids{1, 2, 5, 8, 7, 9}));
    EXPECT_TRUE(profile->getZuzuzNewsIds().empty());
}

TEST_F(DayNews, ReviewsGoRightBehindTheItemThatBringsThem) {
    struct Case {
        const char* name;
        float criticScore;  // below 0: none yet
        int32_t review;
    };
    const Case cases[] = {{"no score yet", -1.0f, 20},
                          {"92 is four stars", 92.0f, 24},
                          {"95 is five", 95.0f, 25},
                          {"40 is one", 40.0f, 21}};
    // Row 11 is there to show the place of the review: it must land between 10 and 11, not at the
    // end. The review rows are numbered 20 plus the stars, so a score of 92 brings 24.
    useNews(newsRow(10, "STORY", "critic", "ADD_CRITIC_REVIEW", "Shop", "a") +
            newsRow(11, "STORY", "after", "", "Shop", "a") + newsRow(20, "CRITIC_REVIEW_0") +
            newsRow(21, "CRITIC_REVIEW_1") + newsRow(24, "CRITIC_REVIEW_4") + newsRow(25, "CRITIC_REVIEW_5"));
    greetedToday();
    profile->setStoryProgress("Shop", "a");
    for (const Case& c : cases) {
        profile->setFloat("last_critic_score", c.criticScore, false);
        // Lowered before each build, so that the check below proves this build raised it.
        DayRunState::getInstance().criticReviewShown = false;
        EXPECT_EQ(newsIds(), (Ids{10, c.review, 11})) << c.name;
        EXPECT_TRUE(DayRunState::getInstance().criticReviewShown);
    }
    // The day advance forgets the score the news has shown.
    ::DayAdvance(*manager, *PlayerProfile::getInstance()).advance();
    EXPECT_FALSE(DayRunState::getInstance().criticReviewShown);
    // The default is 0, so reading -1 shows that the "no score yet" value was really written and
    // not just missing.
    EXPECT_FLOAT_EQ(profile->getFloat("last_critic_score", 0.0f), -1.0f);
}

TEST_F(DayNews, LocalReviewBeforeAnyScoreIsOneStar) {
    useNews(newsRow(10, "STORY", "locals", "ADD_LOCAL_REVIEW", "Shop", "a") + newsRow(31, "LOCAL_REVIEW_1") +
            newsRow(35, "LOCAL_REVIEW_5"));
    greetedToday();
    profile->setStoryProgress("Shop", "a");
    EXPECT_EQ(newsIds(), (Ids{10, 31}));
    // Two averages in the nineties lift the same story row's review from one star to five.
    profile->addAverageScores({96.0f, 98.0f});
    EXPECT_EQ(newsIds(), (Ids{10, 35}));
    EXPECT_TRUE(DayRunState::getInstance().localReviewShown);
}

TEST_F(DayNews, AReviewThatAsksForAReviewIsNotWalkedAgain) {
    // A critic review row that itself carries the critic action would otherwise bring itself in for ever.
    useNews(newsRow(10, "STORY", "critic", "ADD_CRITIC_REVIEW", "Shop", "a") +
            newsRow(20, "CRITIC_REVIEW_0", "again", "ADD_CRITIC_REVIEW"));
    greetedToday();
    profile->setStoryProgress("Shop", "a");
    EXPECT_EQ(newsIds(), (Ids{10, 20}));
}

TEST_F(DayNews, TheftFromAHalfChanceAlwaysComes) {
    useNews(newsRow(41, "STOLEN_1") + newsRow(42, "STOLEN_2") + newsRow(50, "NO_NEWS"));
    greetedToday();
    // No lock repaired: the break-in chance is 0.5 on day 13 and 0.25 on day 12.
    profile->setDay(13);
    // A single seed could hit by luck; forty in a row show that a chance of 0.5 leaves nothing to
    // the draw.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        setRandomSeed(seed);
        EXPECT_EQ(newsIds(), (Ids{41, 42})) << seed;
    }
    profile->setDay(12);
    int thefts = 0;
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        setRandomSeed(seed);
        // Both STOLEN rows come together, so two items mean a theft, while a quiet night lists one
        // NO_NEWS row.
        thefts += newsIds().size() == 2 ? 1 : 0;
    }
    // The bounds lie around 100 of 200, a rate of one half and so twice the chance of 0.25. The
    // same doubling makes 0.5 certain. Forty either way is more than five standard deviations,
    // which leaves room for a change of generator.
    EXPECT_GT(thefts, 60);
    EXPECT_LT(thefts, 140);
}

TEST_F(DayNews, GreetingByStreak) {
    useNews(newsRow(60, "LOG_IN_FIRST") + newsRow(61, "LOG_IN_1") + newsRow(62, "LOG_IN_1") +
            newsRow(63, "LOG_IN", "Day %d1 of your streak, %s2 %n", "DAY_PARAM"));
    // The first greeting ever, on the first login.
    EXPECT_EQ(newsIds(), (Ids{60}));

    greetedToday();
    // Cleared once for all the builds below: the greeting comes back each time, so building the
    // list does not mark it as shown.
    profile->setBool("HAS_SEEN_LOG_IN_TODAY", false, false);
    profile->setCurrentLoginStreak(1);
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        setRandomSeed(seed);
        EXPECT_EQ(newsIds(), (Ids{61})) << "streak 1 takes its key's first row";
    }
    // No "LOG_IN_7" rows: the general greeting, with the streak put in as a number and nothing else filled.
    profile->setCurrentLoginStreak(7);
    const std::vector<NewsEntry> news = ::DayNews(*manager, *PlayerProfile::getInstance()).build();
    ASSERT_EQ(news.size(), 1u);
    // DAY_PARAM fills %d1 alone; the other marks must come through untouched.
    EXPECT_EQ(news[0].text, "Day 7 of your streak, %s2 %n");
}

TEST_F(DayNews, NoNewsFromDay2AndDay1OpensTheCounter) {
    useNews(newsRow(50, "NO_NEWS") + newsRow(51, "NO_NEWS"));
    greetedToday();
    const std::vector<NewsEntry> news = ::DayNews(*manager, *PlayerProfile::getInstance()).build();
    ASSERT_EQ(news.size(), 1u);
    // One of the two rows is taken, and the test leaves open which, so it compares the key and not
    // the id.
    EXPECT_EQ(news[0].key, "NO_NEWS");

    std::vector<std::string> opened;
    test_support::ScopedScreenLinks links;
    links.slots.newsScene = [&](const std::vector<NewsEntry>& items) -> engine::Scene* {
        opened.push_back("news:" + std::to_string(items.size()));
        return nullptr;
    };
    links.slots.counterScene = [&](bool robbed, bool infested) -> engine::Scene* {
        opened.push_back(std::string("counter:") + (robbed || infested ? "incident" : "plain"));
        return nullptr;
    };
    links.apply();
    // Three starts: day 2 with news, day 1 with the same table, and day 2 with an empty table.
    // Only the first opens the news.
    DayScenes(*manager, *PlayerProfile::getInstance()).createDayStartScene();
    profile->setDay(1);
    DayScenes(*manager, *PlayerProfile::getInstance()).createDayStartScene();
    useNews("");
    profile->setDay(2);
    DayScenes(*manager, *PlayerProfile::getInstance()).createDayStartScene();
    EXPECT_EQ(opened, (std::vector<std::string>{"news:1", "counter:plain", "counter:plain"}));
}

TEST_F(DayNews, DogNewsOnceAndThePizzaFact) {
    useNews(newsRow(45, "DOG") + newsRow(46, "DOG") + newsRow(69, "ZA_FACT_INTRO_FIRST") +
            newsRow(70, "ZA_FACT_INTRO") + newsRow(72, "ZA_FACT_OLIVER") + newsRow(74, "ZA_FACT") +
            newsRow(75, "ZA_FACT") + newsRow(76, "ZA_FACT") + newsRow(83, "ZA_FACT_ENDING") + newsRow(85, "ENDING"));
    greetedToday();
    // 100 makes the dog certain. The build that shows it sets the chance to 0, so the next one
    // finds no dog.
    profile->setFloat("dog_news_chance", 100.0f, false);
    EXPECT_EQ(newsIds(), (Ids{45, 46, 85}));
    // ENDING is missing too: it closes a list that has other news but does not make one by itself.
    EXPECT_EQ(newsIds(), (Ids{})) << "the dog does not come back while its chance is 0";

    // From day 3 the pizza fact; a fact not seen yet is preferred after five days without a new one.
    profile->setDay(3);
    profile->setBool("HAS_SEEN_PNN_74", true, false);
    profile->setBool("HAS_SEEN_PNN_76", true, false);
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        setRandomSeed(seed);
        // The first-time intro 69 takes the place of the usual 70. With 74 and 76 seen, 75 is the
        // one fresh fact, so no seed may change the choice.
        EXPECT_EQ(newsIds(), (Ids{69, 72, 75, 83, 85})) << seed;
    }
    profile->setBool("HAS_SEEN_ZA_FACT_TODAY", true, false);
    EXPECT_EQ(newsIds(), (Ids{})) << "one fact a day";
}

}  // namespace
}  // namespace days_test
