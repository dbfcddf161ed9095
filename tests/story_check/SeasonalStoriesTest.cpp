// The seasonal stories as a player meets them over the shipped tables: each event switched on as the
// configuration file does, its visitors come on the days their rows say, and a player who answers them (and
// serves their orders as each case asks) moves the story on to its end; every visit is counted once, and once a
// story is told nobody of it comes back.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/CalendarDates.h"
#include "core/PlayerProfile.h"
#include "core/ProfileWriteMode.h"
#include "counter/CounterDayVisits.h"
#include "counter/CounterVisitQueue.h"
#include "engine/base/RefPtr.h"
#include "game/achievements/AchievementSystem.h"
#include "game/dialogue/DialogueSystem.h"
#include "game/events/EventSystem.h"
#include "game/quests/ServedOrderStep.h"
#include "game/story/DayAdvance.h"
#include "game/toppings/PlayerToppings.h"
#include "game/visits/QuestSystem.h"
#include "story_check/FreshStoryTest.h"
#include "story_check/StoryPlayer.h"
#include "support/FakeConfigServer.h"

namespace {

// A day on which every seasonal visitor may come (their rows wait for day 6, Easter's for day 3).
constexpr uint32_t kFirstDay = 10;
constexpr int64_t kDaySeconds = 86400;

class SeasonalStories : public story_check::FreshStoryTest {
protected:
    SeasonalStories() : FreshStoryTest("seasonal-stories") {}
    void SetUp() override {
        FreshStoryTest::SetUp();
        profile->setDay(kFirstDay);
    }

    // The events of these configuration stems on from `startDaysAgo` days ago to `endDaysAhead` days ahead (a
    // negative end: over since that many days), as the configuration file's "+N" dates give them.
    static void switchOn(std::initializer_list<const char*> stems, int startDaysAgo, int endDaysAhead) {
        const int64_t now = getServerTime();
        engine::ValueMap values;
        for (const char* stem : stems) {
            const std::string prefix(stem);
            values[prefix + "_ENABLED"] = engine::Value(true);
            values[prefix + "_START_DATE"] = engine::Value(formatMonthDay(now - startDaysAgo * kDaySeconds));
            values[prefix + "_END_DATE"] = engine::Value(formatMonthDay(now + endDaysAhead * kDaySeconds));
        }
        answerRemoteConfigWith(values);
        EventSystem::getInstance()->updateStoryStates();
    }

    // The toppings of these codes bought, as a player who has been open a while has them.
    void unlockToppings(std::initializer_list<const char*> codes) {
        for (const char* code : codes)
            PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(manager->getToppingByCode(code).id);
    }

    // One shop day: the day's visits of these ids come as the counter's set-up plans them, each answered
    // through; the openings they said, in their order; then the day ends.
    std::vector<std::string> playDay(const std::set<std::string>& ids) {
        const int day = static_cast<int>(manager->getDay());
        std::vector<std::string> openings;
        CounterDayVisits plan = CounterDayVisits::build(day, CounterDayVisits::dayTags(false, false));
        plan.addClosingVisits(day, {});
        for (const VisitDefinition& visit : plan.all()) {
            if (!ids.count(visit.id)) continue;
            openings.push_back(visit.dialogue);
            player.playVisit(visit, day);
        }
        DayAdvance(*manager, *PlayerProfile::getInstance()).advance();
        return openings;
    }

    // Days played until `days` have passed; the openings of each day, "|" between the visits of one day and
    // "/" between days ("-" for a day without any).
    std::string playDays(const std::set<std::string>& ids, int days) {
        std::string told;
        for (int day = 0; day < days; ++day) {
            std::string today;
            for (const std::string& opening : playDay(ids)) today += (today.empty() ? "" : "|") + opening;
            told += (told.empty() ? "" : "/") + (today.empty() ? std::string("-") : today);
        }
        return told;
    }

    story_check::StoryPlayer player;
};

TEST_F(SeasonalStories, TheSummerGnomeTeachesTheGardenAndSaysGoodbye) {
    switchOn({"SUMMER_21"}, 3, 20);
    const std::set<std::string> summer = {"Summer_Zariz", "Summer_Bodii", "Summer_Bodii_Bye"};
    EXPECT_EQ(playDays(summer, 4), "Summer_Zariz1_1/Summer_Zariz2_1/summer_bodii1/summer_bodii2");
    EXPECT_TRUE(profile->isBodiiWaitingFor100Revenue());
    EXPECT_TRUE(profile->getBool("summer_2021_event_popup_tutorial_done", false));
    // Bodii waits for 100.00 of orders.
    EXPECT_EQ(playDays(summer, 1), "-");
    ServedOrderStep::Served order;
    order.pizzas = 1;
    order.basePrice = 2000;
    order.tip = 500;
    for (int i = 0; i < 4; ++i) ServedOrderStep::book(order, ServedOrderStep::Effects::shop());
    EXPECT_EQ(playDays(summer, 4), "summer_bodii3/summer_bodii4/summer_bodii_bye/Summer_Zariz3_1");
    EXPECT_FALSE(profile->isBodiiWaitingFor100Revenue());
    EXPECT_EQ(profile->getEventProgress("SUMMER_21_EVENT"), 6);
    EXPECT_EQ(playDays(summer, 2), "-/-") << "the summer's story is told";
}

TEST_F(SeasonalStories, EasterFloraOpensTheHuntAndOatsClosesItOnceEasterIsOver) {
    switchOn({"EASTER_23"}, 3, 10);
    const std::set<std::string> easter = {"Easter_Flora", "Easter_Oats"};
    EXPECT_EQ(playDays(easter, 2), "easter_egg_hunt_start_1/-") << "Flora asks once while the hunt is open";
    EXPECT_TRUE(profile->isEaster23EggHuntAvailable());
    switchOn({"EASTER_23"}, 20, -2);
    EXPECT_EQ(playDays(easter, 2), "easter_oats_request/-");
    EXPECT_FALSE(profile->isEaster23EggHuntAvailable());
    EXPECT_TRUE(profile->hasEasterOatsSentRizevadRequest());
    // Next Easter the hunt is closed again, so Flora comes back with it.
    switchOn({"EASTER_23"}, 3, 10);
    EXPECT_EQ(playDays(easter, 1), "easter_egg_hunt_start_1");
}

TEST_F(SeasonalStories, TheVampireOpensTheCastleAndComesOnceForItsPrize) {
    switchOn({"HALLOWEEN_23"}, 3, 10);
    const std::set<std::string> halloween = {"Dracula23_intro", "Dracula23", "Dracula23_leftovers"};
    EXPECT_EQ(playDays(halloween, 2), "halloween_vampire_intro_1/-");
    EXPECT_TRUE(profile->isEventStarted("HALLOWEEN_23_EVENT"));
    // Every night of the castle played: the castle is over.
    profile->setHalloween23NightDone(std::vector<int32_t>(14, 2), WriteMode::Persistent);
    EXPECT_EQ(playDays(halloween, 2), "halloween_vampire_leftovers_1|halloween_vampire_day14_1/-");
    EXPECT_EQ(AchievementSystem::getInstance()->getVariableValue("halloween_event_completed"), 1)
        << "the castle's prize is given once";
}

TEST_F(SeasonalStories, TheValentineGirlsTasksAreMetOneByOneAndAFailIsComforted) {
    switchOn({"VALENTINES_23"}, 3, 20);
    unlockToppings({"sg"});
    bool payFirst = true;  // her first pizza is rung up: not what the man asked for
    player.serving = [&](Character& girl) {
        const std::string& opening = girl.visit.dialogueId;
        girl.storyValue = opening == "valentine_girl_visit1" && payFirst ? 1500 : 0;
        if (opening == "valentine_girl_visit1") payFirst = false;
        profile->setCurrentZuzuzBox(opening == "valentine_girl_visit4" ? 24 : 0, WriteMode::Active);
        const std::map<std::string, std::string> pizzas = {{"valentine_girl_visit2", "[tms, ch, 2]"},
                                                           {"valentine_girl_visit3", "[tms, ch, sg]"}};
        const auto pizza = pizzas.find(opening);
        player.servedPizza =
            pizza == pizzas.end() ? std::vector<std::string>{"[tms, ch]"} : std::vector<std::string>{pizza->second};
        girl.servedZuzuz = player.servedPizza;
    };
    const std::set<std::string> valentine = {"Valentine_Man", "Valentine_Man_Comfort"};
    EXPECT_EQ(playDays(valentine, 4),
              "valentine_man_visit1/valentine_man_visit2/valentine_girl_visit1/"
              "valentine_man_comfort|valentine_girl_visit1");
    EXPECT_EQ(profile->getEventFails("ZUZUZ_MY_HEART"), 0) << "the man's comfort wipes the failure";
    EXPECT_EQ(playDays(valentine, 9),
              "valentine_girl_visit2/valentine_girl_visit3/valentine_girl_visit4/valentine_man_visit3/"
              "valentine_girl_visit5/valentine_couple_visit/valentines_win/valentine_event_end/-");
    EXPECT_GT(profile->getEventEndDay("ZUZUZ_MY_HEART"), 0);
    EXPECT_EQ(AchievementSystem::getInstance()->getVariableValue("zuzuz_my_heart_completed"), 1);
}

TEST_F(SeasonalStories, LuluComesBackUntilHerPizzaLeavesRightInABlueBox) {
    switchOn({"VALENTINES_23"}, 3, 20);
    const std::set<std::string> lulu = {"Valentine_Lulu"};
    const struct {
        float score;
        uint32_t box;
        const char* opening;
        uint32_t visits;  // her count after the visit
    } days[] = {
        {96, 0, "valentine2_lulu_quest3", 0},          // a lovely pizza in the wrong box: she comes again
        {20, 18, "valentine2_lulu_quest3", 6},         // the wrong pizza: she asks to try again
        {96, 18, "valentine2_lulu_quest3_failed", 7},  // right, and in blue
    };
    for (const auto& day : days) {
        SCOPED_TRACE(day.opening);
        player.serveScore = day.score;
        profile->setCurrentZuzuzBox(day.box, WriteMode::Active);
        // The retry may keep away for a day; she comes within a few.
        std::string told;
        for (int wait = 0; wait < 8 && told.empty(); ++wait)
            for (const std::string& opening : playDay(lulu)) told += opening;
        EXPECT_EQ(told, day.opening);
        EXPECT_EQ(profile->getCharacterCounter("Valentine_Lulu"), day.visits);
    }
    EXPECT_EQ(playDays(lulu, 2), "-/-");
}

TEST_F(SeasonalStories, ZarizProposesOnceTheRingIsHiddenOrLeavesTheStoryWhenAsked) {
    switchOn({"VALENTINES_23"}, 3, 20);
    const std::set<std::string> proposal = {"Zariz_V23", "Zariz_V23_Ring"};
    EXPECT_EQ(playDays(proposal, 7),
              "valentine22_zariz1/valentine22_zariz2/valentine22_zariz3/valentine22_zariz4/valentine22_zariz5/"
              "valentine22_zariz6/valentine22_flora1");
    // The proposal's set is owned: the ring comes first, then Zariz with Flora behind him.
    for (int id : {285, 286, 287, 288, 289, 290}) profile->unlockDecor(id, WriteMode::Active);
    profile->unlockWall(31, WriteMode::Active);
    profile->unlockFloor(23, WriteMode::Active);
    profile->unlockZuzuzBox(39, WriteMode::Active);
    EXPECT_EQ(playDays(proposal, 3), "Vday22_Zariz6_1|valentine22_zariz_proposal/valentine22_zariz_after/-");
    EXPECT_EQ(profile->getEventProgress("VALENTINES_23_PROPOSAL"), 8);

    // Another player says "Not this year" at Zariz's second visit and quits at the prompt.
    profile->resetProgress(true);
    profile->setDay(kFirstDay);
    EXPECT_EQ(playDays(proposal, 1), "valentine22_zariz1");
    const VisitDefinition second = QuestSystem::getInstance()->findVisitByNumber(237);
    CustomerVisit visit = CounterVisitQueue::visitFromDefinition(second, static_cast<int>(kFirstDay + 1));
    engine::RefPtr<Character> zariz(Character::createWithVisit(visit, &player.host(), 1.0f));
    ASSERT_TRUE(zariz);
    zariz->performDialogueAction(nullptr, "do:valentine_quit_popup");
    const EventStory* story = EventSystem::getInstance()->getFirstNewStory();
    ASSERT_NE(story, nullptr) << "the quit prompt has no story to ask about";
    EXPECT_EQ(story->id, "VALENTINES_23_PROPOSAL");
    zariz->followTargets(nullptr,
                         story_check::StoryPlayer::answerOf(DialogueSystem::getInstance()->getLine(story->quitYesKey)));
    EXPECT_EQ(playDays(proposal, 3), "-/-/-") << "Zariz keeps away once the player quit his story";
}

TEST_F(SeasonalStories, MothersDayVisitsEndWithTheBoxOrTheMoney) {
    for (bool boxOwned : {false, true}) {
        SCOPED_TRACE(boxOwned);
        profile->resetProgress(true);
        profile->setDay(kFirstDay);
        if (boxOwned) profile->unlockZuzuzBox(25, WriteMode::Active);
        switchOn({"MOTHERS_DAY_23"}, 1, 20);
        EXPECT_EQ(playDays({"Mother_MD21"}, 5),
                  "mother_day_visit1/mother_day_return_visit/mother_day_return2_visit/mother_day_final/-");
        EXPECT_EQ(profile->getCharacterCounter("Mother_MD21"), 4u);
        EXPECT_GT(profile->getEventEndDay("MOTHERS_DAY_EVENT_21"), 0);
    }
}

TEST_F(SeasonalStories, TheSurferIsCountedOnceServedAndComesBackOnce) {
    switchOn({"EARTH_23"}, 3, 20);
    unlockToppings({"pi"});
    EXPECT_EQ(playDays({"Earth Day Surfer"}, 3), "2022_earth_day_surferdude1_1/2022_earth_day_surferdude_none2_1/-");
    EXPECT_EQ(profile->getCharacterCounter("Earth Day Surfer"), 2u);
}

TEST_F(SeasonalStories, TheAutumnDinnerPizzaMustBeGoodOrTheDayIsPlayedAgain) {
    switchOn({"AUTUMN_22"}, 3, 20);
    const std::set<std::string> autumn = {"Autumn_Thanks"};
    EXPECT_EQ(playDays(autumn, 4), "autumn22_visit1/autumn21_stranger1/autumn21_ovenguy1/autumn21_gamedev1");
    player.serveScore = 20;
    EXPECT_EQ(playDays(autumn, 1), "autumn22_dinner1");
    EXPECT_EQ(player.host().dayReplaysOffered, 1) << "a poor dinner pizza offers the day again";
    EXPECT_EQ(profile->getCharacterCounter("Autumn_Thanks"), 4u);
    player.serveScore = story_check::StoryPlayer::kGoodScore;
    EXPECT_EQ(playDays(autumn, 2), "autumn22_dinner1/-");
    EXPECT_EQ(profile->getEventProgress("AUTUMN_22_EVENT"), 4);
}

}  // namespace
