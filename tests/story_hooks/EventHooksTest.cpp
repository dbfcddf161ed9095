// The seasonal stories' hooks: starting and moving a story on, the winners at exactly seven, the timeline for a
// first story only, the Valentine's tasks judged on the served pizza, the Mother's Day prizes and the Halloween
// prize with an empty nights table.
#include "core/CalendarDates.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "decor/RewardManager.h"
#include "quests/TutorialSystem.h"
#include "story_hooks/StoryHooksFixture.h"
#include "support/FakeConfigServer.h"
#include "support/MemoryTables.h"

namespace {

using story_hooks_test::StoryHooksTest;

// Each start is checked for two things: what the host shows, and a story that begins afresh. For
// the summer and autumn stories the timeline depends on whether the story app was unlocked before,
// so each of them is run both ways.
TEST_F(StoryHooksTest, StartingAStoryOpensTheTimelineOnlyForAPlayersFirstStory) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const struct {
        const char* action;
        const char* event;
        // State of the story app before the action; afterwards it must be unlocked in either case.
        bool appWasUnlocked;
        const char* heard;
    } cases[] = {
        {"do:summer_event_start", "SUMMER_21_EVENT", false, "dismiss timeline"},
        {"do:summer_event_start", "SUMMER_21_EVENT", true, "dismiss"},
        {"do:autumn_event_start", "AUTUMN_22_EVENT", false, "dismiss review5:Story Visitor:1 timeline"},
        {"do:autumn_event_start", "AUTUMN_22_EVENT", true, "dismiss review5:Story Visitor:1"},
        // These two always show it.
        {"do:valentines_event_start", "ZUZUZ_MY_HEART", true, "dismiss timeline"},
        {"do:mothersday22_event_start", "MOTHERS_DAY_23_EVENT", true, "dismiss timeline"},
        {"do:valentine22_event_start", "VALENTINES_23_PROPOSAL", true, "dismiss valentine-button timeline"},
    };
    for (const auto& c : cases) {
        profile->setBool("story_app_unlocked", c.appWasUnlocked, false);
        // Progress 3 and two fails are left over on purpose: the zeros expected below then prove
        // that starting resets both, even for a story that was already under way.
        profile->setEventProgress(c.event, 3);
        profile->setEventFails(c.event, 2);
        // The rows share one profile and one visitor name, so the counter keeps growing; only the
        // difference of one visit can be checked.
        const uint32_t before = profile->getCharacterCounter("Story Visitor");
        visitor()->performDialogueAction(nullptr, c.action);
        EXPECT_EQ(takeLog(), c.heard) << c.action << " " << c.appWasUnlocked;
        EXPECT_TRUE(profile->isEventStarted(c.event)) << c.action;
        EXPECT_EQ(profile->getEventProgress(c.event), 0) << c.action;
        EXPECT_EQ(profile->getEventFails(c.event), 0) << c.action;
        EXPECT_TRUE(profile->isStoryAppUnlocked()) << c.action;
        EXPECT_EQ(profile->getCharacterCounter("Story Visitor"), before + 1) << c.action;
    }
}

// Every row moves its story by exactly one and clears its fails. The extras hang on the step
// reached, not the step left: valentines_progress from 6 arrives at 7 and shows the winner, while
// from 5 (to 6) or from 7 (to 8) it only dismisses.
TEST_F(StoryHooksTest, ProgressStepsCallTheirExtrasOnlyAtTheirStep) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    const struct {
        const char* action;
        const char* event;
        // Progress before the action; the step being tested is this plus one.
        int before;
        const char* heard;
        // The tutorial step expected afterwards, where 0 means the action left the tutorial alone.
        // Step 88 is set on reaching 6 in VALENTINES_23_PROPOSAL and on reaching 5 in
        // MOTHERS_DAY_23_EVENT, and not one step later.
        int tutorialStep;
    } cases[] = {
        {"do:valentines_progress", "ZUZUZ_MY_HEART", 5, "dismiss", 0},
        {"do:valentines_progress", "ZUZUZ_MY_HEART", 6, "winner dismiss", 0},  // exactly 7
        {"do:valentines_progress", "ZUZUZ_MY_HEART", 7, "dismiss", 0},         // 8: not again
        {"do:valentine22_event_progress", "VALENTINES_23_PROPOSAL", 5, "dismiss", 88},
        {"do:valentine22_event_progress", "VALENTINES_23_PROPOSAL", 6, "dismiss", 0},
        {"do:valentine22_event_progress", "VALENTINES_23_PROPOSAL", 7, "proposal-done dismiss", 0},
        {"do:mothersday22_event_progress", "MOTHERS_DAY_23_EVENT", 4, "dismiss", 88},
        {"do:mothersday22_event_progress", "MOTHERS_DAY_23_EVENT", 5, "dismiss", 0},
        {"do:mother_day_progress", "MOTHERS_DAY_EVENT_21", 0, "dismiss", 0},
        {"do:summer_event_progress", "SUMMER_21_EVENT", 2, "dismiss", 0},
    };
    for (const auto& c : cases) {
        // Without this reset the 88 from one row would still be there in the next, which expects
        // 0.
        tutorial->step = 0;
        profile->setEventProgress(c.event, c.before);
        profile->setEventFails(c.event, 2);
        visitor()->performDialogueAction(nullptr, c.action);
        EXPECT_EQ(takeLog(), c.heard) << c.action << " from " << c.before;
        EXPECT_EQ(profile->getEventProgress(c.event), c.before + 1) << c.action;
        EXPECT_EQ(profile->getEventFails(c.event), 0) << c.action;
        EXPECT_EQ(tutorial->step, c.tutorialStep) << c.action << " from " << c.before;
    }
    // The tutorial is a singleton, so the state left by the rows is put back before going on.
    tutorial->step = 0;
    tutorial->active = false;

    // Mother's Day 23 is done from its seventh step.
    for (int before : {5, 6}) {
        // The flag is cleared each time round, so a completion can come only from this step. From
        // 5 the story reaches 6 and stays open; from 6 it reaches 7 and is done. There is no host
        // here, so the booking does not depend on one.
        profile->setEventStoryCompleted("mother23", false);
        profile->setEventProgress("MOTHERS_DAY_23_EVENT", before);
        alone()->performDialogueAction(nullptr, "do:mothersday22_event_progress");
        EXPECT_EQ(profile->isEventStoryCompleted("mother23"), before + 1 >= 7) << before;
    }
}

// The timeline appears when the step just reached opens tomorrow. With the start three days back,
// today is day 3. From 4 the story reaches 5, which opens on day 4, so it shows. From 3 it reaches
// 4, which opens today, and from 5 it reaches 6, which opens on day 5; neither shows it.
TEST_F(StoryHooksTest, TheAutumnTimelineOpensTheDayBeforeAStepNeverAtSeven) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    constexpr int64_t kDay = 86400;
    // The start date is worked out from the server clock at run time, so the test gives the same
    // result on whatever day it runs.
    const int64_t now = getServerTime();
    // The autumn story started three days ago: its steps open on days 0, 0, 1, 2, 3, 4, 5 after that.
    RemoteConfig* config = RemoteConfig::getInstance();
    // The start date reaches the hook through the remote config, so a fake server supplies it. The
    // transport has to be in place before the request that fetches the value.
    config->setTransport(std::make_unique<FakeConfigServer>(
        engine::ValueMap{{"AUTUMN_22_START_DATE", engine::Value(formatMonthDay(now - 3 * kDay))}}));
    config->request([](bool) {});
    // Tomorrow is day 4, the day progress 5 opens.
    const struct {
        int before;
        bool timeline;
    } cases[] = {{3, false}, {4, true}, {5, false}, {6, false}, {7, false}};
    for (const auto& c : cases) {
        profile->setEventProgress("AUTUMN_22_EVENT", c.before);
        visitor()->performDialogueAction(nullptr, "do:autumn_event_progress");
        // The dismissal and the review are expected in every row; only the timeline at the end
        // varies.
        EXPECT_EQ(takeLog(), std::string("dismiss review5:Story Visitor:1") + (c.timeline ? " timeline" : ""))
            << "from " << c.before;
    }
    // The config is a singleton, so the fake server and its start date are removed here to keep
    // them from reaching other tests.
    config->setTransport(nullptr);
    config->clearValues();
}

// Each task has its own condition. The free one needs a pizza served and nothing paid, so paying 0
// with nothing served still fails. The sg one fails when sg stands on only one side of the bar.
// The box one looks at the current box, so box 24 passes without any pizza, while 18 does not. An
// unreadable order such as "nonsense" counts as a task not met.
TEST_F(StoryHooksTest, AValentineTaskMovesTheStoryOnlyForAPizzaThatMeetsIt) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const struct {
        const char* action;
        // The orders served to her; an empty list means that nothing was served.
        std::vector<std::string> served;
        int paid;
        uint32_t box;
        const char* followUp;
    } cases[] = {
        {"do:valentines_progress_if_free_zuzuz", {"[tms, ch]"}, 0, 1, "valentine_girl_visit1_reaction"},
        {"do:valentines_progress_if_free_zuzuz", {"[tms, ch]"}, 1200, 1, "valentine_girl_visit1_fail"},
        {"do:valentines_progress_if_free_zuzuz", {}, 0, 1, "valentine_girl_visit1_fail"},  // nothing served
        {"do:valentines_progress_if_half_cut", {"[tms, ch, 2]"}, 900, 1, "valentine_girl_visit2_reaction"},
        {"do:valentines_progress_if_half_cut", {"[tms, ch]"}, 900, 1, "valentine_girl_visit1_fail"},
        {"do:valentines_progress_if_half_cut", {}, 900, 1, "valentine_girl_visit1_fail"},
        {"do:valentines_progress_if_half_cut", {"nonsense"}, 900, 1, "valentine_girl_visit1_fail"},
        {"do:valentines_progress_if_with_sg", {"[tms, ch, sg]"}, 900, 1, "valentine_girl_visit3_reaction"},
        {"do:valentines_progress_if_with_sg", {"[tms, ch, sg|tms, ch]"}, 900, 1, "valentine_girl_visit1_fail"},
        {"do:valentines_progress_if_with_sg", {"[tms, ch, pe]"}, 900, 1, "valentine_girl_visit1_fail"},
        {"do:valentines_progress_if_pizzabox", {}, 900, 24, "valentine_girl_visit4_reaction"},
        {"do:valentines_progress_if_pizzabox", {}, 900, 18, "valentine_girl_visit1_fail"},
    };
    for (const auto& c : cases) {
        // Starting from progress 2 and one fail, a task that is met gives 3 and 0. One that is not
        // met leaves both as they were, so the story's fail count does not go up either.
        profile->setEventProgress("ZUZUZ_MY_HEART", 2);
        profile->setEventFails("ZUZUZ_MY_HEART", 1);
        profile->setCurrentZuzuzBox(c.box, WriteMode::Active);
        Character* girl = visitor();
        // The served flag is taken from the list, so the two cannot contradict each other.
        girl->served = !c.served.empty();
        girl->servedZuzuz = c.served;
        girl->storyValue = c.paid;
        std::string followUp;
        girl->performDialogueAction(&followUp, c.action);
        // The first order is added to the message only if there is one, as indexing an empty
        // vector is undefined.
        EXPECT_EQ(followUp, c.followUp) << c.action << " " << (c.served.empty() ? "" : c.served[0]);
        // Whether the task counts as met is read from the expected follow-up: any line but the
        // fail line means success.
        const bool met = std::string(c.followUp) != "valentine_girl_visit1_fail";
        EXPECT_EQ(profile->getEventProgress("ZUZUZ_MY_HEART"), met ? 3 : 2) << c.action;
        EXPECT_EQ(profile->getEventFails("ZUZUZ_MY_HEART"), met ? 0 : 1) << c.action;
        // Without a follow-up target the task is still judged.
        profile->setEventProgress("ZUZUZ_MY_HEART", 2);
        girl->performDialogueAction(nullptr, c.action);
        EXPECT_EQ(profile->getEventProgress("ZUZUZ_MY_HEART"), met ? 3 : 2) << c.action;
    }
    // The log is not read inside the loop, so this one check covers all twelve rows, each judged
    // twice.
    EXPECT_EQ(takeLog(), "");  // the tasks let nobody go: the reaction line does
}

TEST_F(StoryHooksTest, TheValentinesEndingRewardAndResult) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The day is fixed so that the end day booked for the story can be compared with it.
    setDay(14);
    std::string followUp;
    visitor()->performDialogueAction(&followUp, "do:valentines_event_over");
    EXPECT_EQ(followUp, "valentine_event_win_response");
    EXPECT_EQ(profile->getEventEndDay("ZUZUZ_MY_HEART"), 14);

    visitor()->performDialogueAction(nullptr, "do:valentines_reward");
    EXPECT_EQ(takeLog(), "plant195 dismiss");
    visitor()->performDialogueAction(nullptr, "do:valentines_end");
    EXPECT_EQ(takeLog(), "result:Valentine_Girl+Valentine_Man dismiss");
    // With no host there is neither a result screen nor a dismissal, and the call must still go
    // through.
    alone()->performDialogueAction(nullptr, "do:valentines_end");
    EXPECT_EQ(takeLog(), "");
}

TEST_F(StoryHooksTest, MothersDayGivesTheBoxOrTheMoneyAndTheHomelessSonsLines) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The order matters: the box stays unlocked once it is given, so the player without it has to
    // come first. Without box 25 she offers the box, with it the money.
    for (bool owned : {false, true}) {
        if (owned) profile->unlockZuzuzBox(25, WriteMode::Active);
        Character* mother = visitor();
        mother->performDialogueAction(nullptr, "do:mother_day_check_reward");
        EXPECT_EQ(said(mother), text(owned ? "mother_day_final_fund" : "mother_day_final_pizzabox"));
    }
    // The two rewards below together take the story from 3 to 5.
    profile->setEventProgress("MOTHERS_DAY_EVENT_21", 3);
    Character* mother = visitor();
    // Set to show that it makes no difference: the log must read plain "dismiss", not
    // "dismiss-served".
    mother->served = true;
    mother->performDialogueAction(nullptr, "do:mother_day_reward_fund");
    EXPECT_EQ(takeLog(), "funds10000 dismiss");  // sent away as not served, whatever she had
    visitor()->performDialogueAction(nullptr, "do:mother_day_reward_pizzabox");
    // Unlike the money, the box is given without sending her away.
    EXPECT_EQ(takeLog(), "box25");
    EXPECT_EQ(profile->getEventProgress("MOTHERS_DAY_EVENT_21"), 5);

    const struct {
        const char* action;
        // Visits already counted for Hobo1. Six bring the lines about his return and five the
        // nohobo ones, so the pair on return4 pins the limit from both sides.
        uint32_t hoboVisits;
        const char* line;
    } lines[] = {
        {"do:mother_day_return_return4", 6, "mother_day_return_return4"},
        {"do:mother_day_return_return4", 5, "mother_day_nohobo_return4"},
        {"do:mother_day_return_return5", 6, "mother_day_return_return5"},
        {"do:mother_day_final2", 5, "mother_day_nohobo_final2"},
    };
    for (const auto& c : lines) {
        profile->setCharacterCounter("Hobo1", c.hoboVisits);
        Character* asking = visitor();
        asking->performDialogueAction(nullptr, c.action);
        EXPECT_EQ(said(asking), text(c.line)) << c.action << " " << c.hoboVisits;
    }
}

TEST_F(StoryHooksTest, TheHalloweenPrizeIsTheLastNightsAndNothingWithoutNights) {
    const std::vector<HalloweenLevel> nights = CSVManager::getInstance()->getHalloweenLevels();
    // The first half needs a real table with at least one night, or there would be no last night
    // to take the prize from.
    ASSERT_FALSE(nights.empty());
    visitor()->performDialogueAction(nullptr, "do:halloween_reward");
    const std::string heard = takeLog();
    // A search from position 0 that must match at 0 is a "starts with" test. What follows the
    // popup's name is left open, so the test does not depend on which decoration the table holds.
    EXPECT_EQ(heard.rfind("decor-popup", 0), 0u) << heard;
    EXPECT_NE(heard.find("dismiss"), std::string::npos);

    // An empty nights table grants nothing and shows nothing; the vampire still leaves.
    CSVManager* tables = CSVManager::getInstance();
    test_support::MemoryTables noNights;
    // Only the header row, so the table loads but yields no nights.
    noNights.members["halloween2021.csv"] = "night#unlock_day#name#customers#minutes#modifier\n";
    tables->setTableSource(noNights.source());
    // A new source takes effect only when the levels are loaded again; the check below makes sure
    // the list really is empty before the prize is asked for.
    tables->loadHalloweenLevels();
    ASSERT_TRUE(tables->getHalloweenLevels().empty());
    const uint32_t funds = PlayerProfile::getInstance()->getFunds();
    // Asked twice, so the log must show two dismissals and no popup, and the funds must be the
    // same as before.
    visitor()->performDialogueAction(nullptr, "do:halloween_reward");
    visitor()->performDialogueAction(nullptr, "do:halloween_reward");
    EXPECT_EQ(takeLog(), "dismiss dismiss");
    EXPECT_EQ(PlayerProfile::getInstance()->getFunds(), funds);
    // The table manager is a singleton: the normal source is put back and the nights are loaded
    // again, or later users would find the table empty.
    tables->setTableSource(nullptr);
    tables->loadHalloweenLevels();

    Character* vampire = visitor();
    vampire->performDialogueAction(nullptr, "do:halloween23_dracula_timer");
    // The line is a template: the number has to be filled in, and the placeholder %d1 must be gone
    // from the text.
    EXPECT_NE(said(vampire).find("10"), std::string::npos) << said(vampire);
    EXPECT_EQ(said(vampire).find("%d1"), std::string::npos);
}

// Each gift is checked by what the host was asked to show and by the line the giver then speaks.
// None of these rows expects a dismissal, so the visitor stays to say it. The bassist gives
// nothing and only speaks.
TEST_F(StoryHooksTest, GiftsOfTheSeasonalVisitors) {
    const struct {
        const char* action;
        const char* heard;
        const char* line;
    } cases[] = {
        {"do:get_garden_gnome", "plant225", "Summer_Zariz1_2"},
        {"do:give_gold_pig", "plant100", "zeviz_dazod_lunar_meeting3"},
        {"do:get_autumn_giftbox", "giftbox", "autumn21_stranger3"},
        {"do:autumn_give_oven_tokens", "oven-coins3", "autumn21_ovenguy3"},
        {"do:autumn_event_gamedev_gift", "gamedev-gift", "autumn21_gamedev3"},
        {"do:mothersday22_event_reward", "preview443", "2022_mother_day_both2_8"},
        {"do:valentine2_bassist_ask", "", "valentine2_bassist_ask"},
    };
    for (const auto& c : cases) {
        Character* giver = visitor();
        giver->performDialogueAction(nullptr, c.action);
        EXPECT_EQ(takeLog(), c.heard) << c.action;
        EXPECT_EQ(said(giver), text(c.line)) << c.action;
    }
    alone()->performDialogueAction(nullptr, "do:pesto_event_timer");
    // The default is 0, so a timer that was never stored fails here; it has to be booked even
    // though the character stands without a host.
    EXPECT_GT(PlayerProfile::getInstance()->getInt("PESTO_EVENT_TIMER_STARTED", 0), 0);
}

}  // namespace
