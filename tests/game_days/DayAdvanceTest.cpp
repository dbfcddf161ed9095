// The day advance and the small rules of a day: the chapters' steps, the oven on day 5, the rent, the pause
// between customers, the weather, and the reset of the whole game.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SharedConstants.h"
#include "engine/services/FileUtils.h"
#include "game/story/DayAdvance.h"
#include "game/days/DayRunState.h"
#include "game/days/DayRules.h"
#include "game/days/DayWeather.h"
#include "game/decor/DecorManager.h"
#include "game/events/WinterFestivalRules.h"
#include "game/money/Affordability.h"
#include "game/title/GameReset.h"
#include "game_days/DaysFixture.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/upgrades/ShopEquipment.h"

namespace days_test {
namespace {

// Sets up an evening in the profile, runs the night's advance or asks one of the day's rule
// classes, and reads the result back. The rule objects are built anew for each question and work
// on the shared PlayerProfile singleton, so the profile is what links one step to the next. Tests
// that check saving destroy that singleton and load it again, after which the profile pointer has
// to be fetched anew. The fixture has the same name as the class under test, which is why that one
// is written ::DayAdvance.
class DayAdvance : public DaysTest {
protected:
    // The five chapter-5 members, empty: starting the chapter reads them.
    void chapter5TablesEmpty() {
        setRegistryTable("ch5Investigation.csv", "header\n");
        setRegistryTable("ch5Appointment.csv", "header\n");
        setRegistryTable("ch5CollectableItems.csv", "header\n");
        setRegistryTable("ch5CharacterDescriptions.csv", "header\n");
        setRegistryTable("ch5CharacterInfo.csv", "header\n");
    }
};

// One night: before puts the evening's state into a new profile, after checks what the advance
// made of it and gets the profile as const, so it can only look.
struct ChapterMove {
    const char* name;
    std::function<void(PlayerProfile&)> before;
    std::function<void(const PlayerProfile&)> after;
};

// The cases run on day 10 and advance once, so a chapter that starts during the night has 11 as
// its first day: the day has already moved on when the start is noted.
TEST_F(DayAdvance, ChaptersMoveByTheirRules) {
    const ChapterMove moves[] = {
        {"chapter 1 at 21 starts chapter 2 the same night", [](PlayerProfile& p) { p.setChapter1Progress(21); },
         [](const PlayerProfile& p) {
             EXPECT_EQ(p.getChapter1Progress(), 22u);
             EXPECT_EQ(p.getChapter2StartedDay(), 11u);
             EXPECT_EQ(p.getChapter2Progress(), 1u);
         }},
        {"chapter 2 at 6 waits for topping 11",
         [](PlayerProfile& p) {
             // Chapter 1 stands at 22, the step after its last, so that the night is decided by
             // the chapter-2 rules.
             p.setChapter1Progress(22);
             p.setChapter2Progress(6);
         },
         [](const PlayerProfile& p) { EXPECT_EQ(p.getChapter2Progress(), 6u); }},
        {"chapter 2 at 6 moves on once topping 11 is the player's",
         [this](PlayerProfile& p) {
             p.setChapter1Progress(22);
             p.setChapter2Progress(6);
             own({11});
         },
         [](const PlayerProfile& p) { EXPECT_EQ(p.getChapter2Progress(), 7u); }},
        {"chapter 2 at 1 jumps to 4 with the basic toppings",
         [this](PlayerProfile& p) {
             p.setChapter1Progress(22);
             p.setChapter2Progress(1);
             // Toppings 3 to 8 are what steps 2 and 3 would wait for, so the player who has them
             // skips both.
             own({3, 4, 5, 6, 7, 8});
         },
         [](const PlayerProfile& p) { EXPECT_EQ(p.getChapter2Progress(), 4u); }},
        {"chapter 3 at 12 goes to 16 with topping 17",
         [this](PlayerProfile& p) {
             p.setChapter3StartedDay(3);
             p.setChapter3Progress(12);
             // Topping 17 decides: with it the story goes to 16 although topping 16 is there too.
             // Topping 16 alone leads to 14, and neither of them to 13.
             own({16, 17});
         },
         [](const PlayerProfile& p) { EXPECT_EQ(p.getChapter3Progress(), 16u); }},
        {"chapter 3 at 12 goes to 14 with topping 16 only",
         [this](PlayerProfile& p) {
             p.setChapter3StartedDay(3);
             p.setChapter3Progress(12);
             own({16});
         },
         [](const PlayerProfile& p) { EXPECT_EQ(p.getChapter3Progress(), 14u); }},
        {"chapter 3 at 12 goes to 13 with neither",
         [](PlayerProfile& p) {
             p.setChapter3StartedDay(3);
             p.setChapter3Progress(12);
         },
         [](const PlayerProfile& p) { EXPECT_EQ(p.getChapter3Progress(), 13u); }},
        {"chapter 3 at 18 without the fitness task done moves the ranking 8 up, not past 10",
         [](PlayerProfile& p) {
             p.setChapter3StartedDay(3);
             p.setChapter3Progress(18);
             p.setChapter3FitnessGuyFailed(false);
             // Eight places up from 15 would be 7, but the climb stops at 10. The progress skips a
             // step as well, from 18 to 20.
             p.setChapter3Ranking(15);
         },
         [](const PlayerProfile& p) {
             EXPECT_EQ(p.getChapter3Progress(), 20u);
             EXPECT_EQ(p.getChapter3Ranking(), 10u);
         }},
        {"chapter 3 moved to 21 without its toppings ever offered offers them",
         [](PlayerProfile& p) {
             p.setChapter3StartedDay(3);
             // The profile is put straight at 21, past the steps that would have offered the
             // toppings one by one; the advance has to make up for all three.
             p.setChapter3Progress(21);
         },
         [](const PlayerProfile& p) {
             for (const char* topping : {"SHRIMP", "CORN", "CHICKEN"})
                 EXPECT_TRUE(p.canUnlockTopping(topping)) << topping;
         }},
        {"chapter 3 at 6 offers shrimp only as it moves to 7",
         [](PlayerProfile& p) {
             p.setChapter3StartedDay(3);
             p.setChapter3Progress(6);
         },
         [](const PlayerProfile& p) {
             // The counterpart of the case before: an early step must not offer toppings that
             // belong to later ones.
             EXPECT_TRUE(p.canUnlockTopping("SHRIMP"));
             EXPECT_FALSE(p.canUnlockTopping("CORN"));
         }},
        {"chapter 4 at 11 waits for the garlic",
         [](PlayerProfile& p) {
             p.setChapter4StartedDay(2);
             p.setChapter4Progress(11);
         },
         [](const PlayerProfile& p) { EXPECT_EQ(p.getChapter4Progress(), 11u); }},
        {"chapter 4 at 11 moves on after the garlic harvest",
         [](PlayerProfile& p) {
             p.setChapter4StartedDay(2);
             p.setChapter4Progress(11);
             p.setBool("HAS_HARVESTED_GARLIC", true, false);
         },
         [](const PlayerProfile& p) { EXPECT_EQ(p.getChapter4Progress(), 12u); }},
        {"chapter 3 at 33 starts chapter 4",
         [](PlayerProfile& p) {
             p.setChapter3StartedDay(3);
             // Step 33 ends chapter 3, and chapter 4 begins in the same night at step 1, as
             // chapter 2 does after chapter 1.
             p.setChapter3Progress(33);
         },
         [](const PlayerProfile& p) {
             EXPECT_EQ(p.getChapter4StartedDay(), 11u);
             EXPECT_EQ(p.getChapter4Progress(), 1u);
         }},
    };
    for (const ChapterMove& move : moves) {
        SCOPED_TRACE(move.name);
        // Toppings and story flags of one case would change the next, so both singletons are
        // rebuilt. The old pointers are dead after this and are fetched again below.
        PlayerProfile::destroyInstance();
        GameManager::destroyInstance();
        profile = PlayerProfile::getInstance();
        profile->load();
        profile->resetProgress(true);
        manager = GameManager::getInstance();
        // The new GameManager has no toppings yet, and the cases that call own need them, so the
        // shipped table is loaded before the case prepares its state.
        setTable("toppings.csv", customers_test::shippedTableText("toppings.csv"));
        manager->loadToppings("toppings.csv");
        profile->setDay(10);
        move.before(*profile);
        ::DayAdvance(*manager, *PlayerProfile::getInstance()).advance();
        // The day moves on in each case, also where the story waits for a topping or the garlic.
        EXPECT_EQ(profile->getDay(), 11u);
        move.after(*profile);
    }
}

TEST_F(DayAdvance, Chapter4At49StartsChapter5AndReadsItsTables) {
    // The tables have to be in place before the advance, as the start of the chapter reads them
    // during the night.
    chapter5TablesEmpty();
    profile->setDay(60);
    profile->setChapter4StartedDay(2);
    profile->setChapter4Progress(49);
    ::DayAdvance(*manager, *PlayerProfile::getInstance()).advance();
    EXPECT_EQ(profile->getStoryProgress("Ch5"), "act1_peppertiti_conv1");
    EXPECT_EQ(profile->getChapter5CurrentAct(), 1);
    EXPECT_EQ(profile->getChapter4Progress(), 49u) << "chapter 4 stays at its end";
    EXPECT_EQ(PlayerProfile::getInstance()->getCurrentChapter(), 5);
    // The registry keeps a record of the members it was asked for, which shows that the tables
    // were read even though they hold no rows.
    for (const char* member : {"ch5Investigation.csv", "ch5Appointment.csv", "ch5CollectableItems.csv",
                               "ch5CharacterDescriptions.csv", "ch5CharacterInfo.csv"})
        EXPECT_NE(std::find(registryReads().begin(), registryReads().end(), member), registryReads().end()) << member;

    // The next night the chapter-5 step rules apply instead.
    profile->setStoryProgress("Ch5", "act1_octavia_conv2.5");
    ::DayAdvance(*manager, *PlayerProfile::getInstance()).advance();
    EXPECT_EQ(profile->getStoryProgress("Ch5"), "act1_octavia_conv3");
}

TEST_F(DayAdvance, TheOvenIsHalfWornFromDay5) {
    profile->setDay(4);
    ::DayAdvance(*manager, *PlayerProfile::getInstance()).advance();
    // The cast turns the stored day back into a signed number before it is compared with -2.
    EXPECT_EQ(static_cast<int32_t>(profile->getLastOvenRepair()), -2);
    // Seven days lie between -2 and 5. The first two cost nothing and the other five 10 each,
    // which leaves 50.
    EXPECT_EQ(ShopEquipment(*CSVManager::getInstance(), *PlayerProfile::getInstance()).ovenCondition(5), 50);
}

TEST_F(DayAdvance, TheDayIsSavedWithTheStreakAndTheWeather) {
    profile->setDay(1);
    ::DayAdvance(*manager, *PlayerProfile::getInstance()).advance();
    EXPECT_EQ(profile->getCurrentLoginStreak(), 1u);
    // Saved: a fresh load reads the new day.
    PlayerProfile::destroyInstance();
    // The test never saves by itself, so whatever this load finds was written by the advance.
    profile = PlayerProfile::getInstance();
    profile->load();
    EXPECT_EQ(profile->getDay(), 2u);
    // The empty default stands for "nothing stored". Only the presence of a value is checked, not
    // whether it rains.
    EXPECT_FALSE(profile->getString("is_raining_today", "").empty()) << "the day's weather is stored";
}

TEST_F(DayAdvance, RentFollowsTheRatingOnceChapter2IsUnderWay) {
    struct Case {
        uint32_t chapter2;
        uint32_t rating;
        int32_t rent;
    };
    // No rent is due while chapter 2 is at 0 or 1, whatever the rating. From step 2 it falls from
    // 1500 at a rating of 1 to 1000 at 3 and 500 at 5; a rating of 0 costs no more than 1, and 9
    // no less than 5.
    const Case cases[] = {{0, 3, 0}, {1, 5, 0}, {2, 0, 1500}, {2, 1, 1500}, {2, 3, 1000}, {2, 5, 500}, {2, 9, 500}};
    for (const Case& c : cases) {
        profile->setChapter2Progress(c.chapter2);
        profile->setOverallRating(c.rating);
        EXPECT_EQ(DayRules(*manager, *PlayerProfile::getInstance()).getRatingFundsThreshold(), c.rent)
            << c.chapter2 << " " << c.rating;
    }
}

TEST_F(DayAdvance, FestivalsFollowTheStory) {
    struct Case {
        uint32_t chapter1;
        uint32_t chapter2;
        int32_t festival;
    };
    // With chapter 1 at 22 the chapter-2 step decides. Festival 0 is a real one, so 11 stands for
    // a day without any. Neighbouring steps mark where a festival ends: step 9 still gives 6 and
    // step 10 gives 11; 28 still gives 10 and 29 gives 11.
    const Case cases[] = {{4, 0, 0},   {9, 0, 1},   {14, 0, 2},   {19, 0, 3},   {5, 0, 11},
                          {22, 7, 6},  {22, 9, 6},  {22, 10, 11}, {22, 11, 5},  {22, 17, 7},
                          {22, 21, 8}, {22, 25, 9}, {22, 26, 10}, {22, 28, 10}, {22, 29, 11}};
    for (const Case& c : cases) {
        profile->setChapter1Progress(c.chapter1);
        profile->setChapter2Progress(c.chapter2);
        EXPECT_EQ(DayRules(*manager, *PlayerProfile::getInstance()).getTodaysFestival(), c.festival)
            << c.chapter1 << " " << c.chapter2;
    }
    // The comparison is of vectors, so the order of the toppings counts too.
    EXPECT_EQ(DayRules::getFestivalToppings(10), (std::vector<int32_t>{12, 9, 10}));
    EXPECT_TRUE(DayRules::getFestivalToppings(11).empty());
}

TEST_F(DayAdvance, CustomerIntervalByCriticFestivalAndDay) {
    struct Case {
        const char* name;
        int32_t day;
        int32_t criticDay;  // stored as the profile keeps it: negative when the critic did not come
        uint32_t chapter1;
        float interval;
    };
    // A visit or a miss by the critic yesterday sets the pause to 1 or 3. Otherwise a festival
    // gives 1 with its topping and 4 without, and an ordinary day 2. Day 1 stays at 1 even during
    // a festival whose topping is missing.
    const Case cases[] = {
        {"critic came yesterday", 8, 7, 1, 1.0f},
        {"critic missed yesterday", 8, -7, 1, 3.0f},
        {"half-and-half festival", 8, 0, 4, 1.0f},
        {"sausage festival with sausage", 8, 0, 9, 1.0f},
        {"mushroom festival without mushrooms", 8, 0, 14, 4.0f},
        {"no festival", 8, 0, 1, 2.0f},
        {"day 1 whatever else holds", 1, 0, 14, 1.0f},
    };
    // Topping 4 is the sausage. The player gets no mushrooms, which is what makes the mushroom
    // festival slow.
    own({4});
    for (const Case& c : cases) {
        profile->setInt("last_critic_day", c.criticDay, false);
        profile->setChapter1Progress(c.chapter1);
        EXPECT_FLOAT_EQ(DayRules(*manager, *PlayerProfile::getInstance()).getCustomerInterval(c.day), c.interval)
            << c.name;
    }
    // A mascot in the shop (the shipped catalogue's dog) shortens a pause of 4 to 3.
    DecorManager* decor = DecorManager::getInstance();
    decor->loadData();
    profile->setCurrentMascot(1, WriteMode::Active);
    // Stops the test here if the catalogue gave no mascot; the shorter pause below would otherwise
    // fail without showing why.
    ASSERT_TRUE(decor->hasMascot());
    // The last case left the critic's day at 0, so step 14 without mushrooms gives the pause of 4
    // that the mascot shortens.
    profile->setChapter1Progress(14);
    EXPECT_FLOAT_EQ(DayRules(*manager, *PlayerProfile::getInstance()).getCustomerInterval(8), 3.0f);
}

TEST_F(DayAdvance, RainIsNeverDrawnBeforeChapter2) {
    for (uint32_t step = 1; step <= 21; ++step) {
        profile->setChapter1Progress(step);
        // The same seed is set before and after the question. If isRainDay had drawn a number, the
        // value taken after it would be the second of the series and not match the first one drawn
        // below.
        setRandomSeed(7 + step);
        const bool rains = DayWeather(*PlayerProfile::getInstance(), *RemoteConfig::getInstance()).isRainDay();
        // No draw was taken from the shared generator.
        const int next = randomInt(1000000);
        setRandomSeed(7 + step);
        EXPECT_EQ(randomInt(1000000), next) << step;
        // In chapter 1 the rain is fixed by the story: these five steps are wet and the others up
        // to 21 dry.
        const bool storyRain = step == 6 || step == 11 || step == 14 || step == 17 || step == 19;
        EXPECT_EQ(rains, storyRain) << step;
    }
    // From chapter 2 about one day in seven rains, except on the story's dry days.
    profile->setChapter2StartedDay(20);
    // One day in seven makes about 286 of 2000, with a standard deviation near 16, so the limits
    // of 220 and 380 are more than four deviations away.
    int rainy = 0;
    for (int i = 0; i < 2000; ++i)
        rainy += DayWeather(*PlayerProfile::getInstance(), *RemoteConfig::getInstance()).isRainDay() ? 1 : 0;
    EXPECT_GT(rainy, 220);
    EXPECT_LT(rainy, 380);
    // Step 37 is one of the dry days. If the draw still decided, 50 dry days in a row would have a
    // chance of (6/7)^50, less than one in two thousand.
    profile->setChapter4Progress(37);
    for (int i = 0; i < 50; ++i)
        EXPECT_FALSE(DayWeather(*PlayerProfile::getInstance(), *RemoteConfig::getInstance()).isRainDay());
}

// The day's stored weather rules; a day with none of its own asks the rules (rain on the story's rainy days).
TEST_F(DayAdvance, WeatherFallsBackToTheRulesOnlyWhenTheDayHasNone) {
    profile->setChapter1Progress(6);
    // Step 6 is a rainy one, so with nothing stored the answer comes from the rules.
    ASSERT_FALSE(profile->getRainingToday().has_value());
    EXPECT_TRUE(DayWeather(*PlayerProfile::getInstance(), *RemoteConfig::getInstance()).isRainingToday());
    // A stored "no rain" must count as an answer and not as a missing value, or the rules would
    // bring the rain of step 6 back.
    profile->setRainingToday(false);
    EXPECT_FALSE(DayWeather(*PlayerProfile::getInstance(), *RemoteConfig::getInstance()).isRainingToday());
    // Now the other way round: the rules say dry for step 5, but the stored rain wins. isRainDay
    // asks the rules alone, isRainingToday looks at the stored value first.
    profile->setChapter1Progress(5);
    EXPECT_FALSE(DayWeather(*PlayerProfile::getInstance(), *RemoteConfig::getInstance()).isRainDay());
    profile->setRainingToday(true);
    EXPECT_TRUE(DayWeather(*PlayerProfile::getInstance(), *RemoteConfig::getInstance()).isRainingToday());
}

TEST_F(DayAdvance, ResetKeepsTheTimeAttackRecordsAndSavesTheNewGame) {
    for (bool newStorage : {false, true}) {
        SCOPED_TRACE(newStorage ? "new storage" : "same storage");
        profile->setDay(30);
        // The time-attack records are the one value set here that has to come through the reset
        // unchanged.
        profile->setString("recurringevent_records", "12.500000,0.000000", false);
        profile->setChapter1Progress(22);
        // The reset is called in the middle of a provisional session and has to end it, so that
        // the new game is the real profile and gets written to the file.
        profile->beginProvisionalSession();
        profile->setFunds(1);
        GameReset(*PlayerProfile::getInstance()).run(newStorage);
        EXPECT_FALSE(profile->isInProvisionalSession());
        EXPECT_EQ(profile->getDay(), 1u);
        EXPECT_EQ(profile->getChapter1Progress(), 1u);
        EXPECT_EQ(profile->getRecurringEventReset(), "REC_0");
        // Written to "profile.dat": a fresh load finds the new game and the kept records.
        const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "profile.dat";
        EXPECT_TRUE(std::filesystem::exists(path));
        // Dropping the instance makes the checks below read the file and not what is still in
        // memory. The second round then starts from this loaded profile.
        PlayerProfile::destroyInstance();
        profile = PlayerProfile::getInstance();
        profile->load();
        EXPECT_EQ(profile->getDay(), 1u);
        EXPECT_EQ(profile->getString("recurringevent_records", ""), "12.500000,0.000000");
        EXPECT_EQ(profile->getRecurringEventReset(), "REC_0");
    }
}

TEST_F(DayAdvance, GemsFundsAndTheWinterGift) {
    profile->setGems(5);
    // The balance equals the price, which is enough. The 50 gems in the first price are more than
    // the player's 5, but canAffordFunds looks at funds alone.
    profile->setFunds(1000);
    EXPECT_TRUE(
        Affordability(*PlayerProfile::getInstance()).canAffordFunds(Price{{Price::kGems, 50}, {Price::kFunds, 1000}}));
    EXPECT_FALSE(
        Affordability(*PlayerProfile::getInstance()).canAffordFunds(Price{{Price::kFunds, 1001}, {Price::kFunds, 1}}))
        << "only the first funds entry counts";
    // A price without a gems entry costs no gems, so it passes however high its funds are.
    EXPECT_TRUE(Affordability(*PlayerProfile::getInstance()).canAffordGems(Price{{Price::kFunds, 99999}}));
    EXPECT_FALSE(Affordability(*PlayerProfile::getInstance()).canAffordGems(Price{{Price::kGems, 6}}));
    // The number of gifts already open sets the price of the next, and a balance equal to it is
    // enough: with eight open, 299 candies fail and 300 pass. With five open 30 will do, while 29
    // are too few for the very first.
    struct Gift {
        int32_t claimed;
        int32_t candies;
        bool can;
    };
    // With all nine gifts open nothing is left to claim, whatever the balance.
    for (const Gift& g : {Gift{0, 29, false}, Gift{5, 30, true}, Gift{6, 119, false}, Gift{8, 299, false},
                          Gift{8, 300, true}, Gift{9, 0, false}, Gift{9, 500, false}}) {
        profile->setInt("winter_2022_gifts_claimed", g.claimed, false);
        profile->setWinter2022Candies(g.candies);
        EXPECT_EQ(winter_festival::canClaimGift(*PlayerProfile::getInstance()), g.can) << g.claimed << " " << g.candies;
    }
}

TEST_F(DayAdvance, SpecialVisitConditions) {
    EXPECT_FALSE(hasSpecialVisitCondition({}));
    // Terms on the day and the chapter do not make a visit special. One special term among
    // ordinary ones is enough, as the next line shows with penwick_unlocked.
    EXPECT_FALSE(hasSpecialVisitCondition(parseConditionTerms("day>3&&chapter=2")));
    EXPECT_TRUE(hasSpecialVisitCondition(parseConditionTerms("day>3&&penwick_unlocked=1")));
}

}  // namespace
}  // namespace days_test
