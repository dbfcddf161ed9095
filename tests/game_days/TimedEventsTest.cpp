// The timed events' starts, the choice of the current generic event, its waiting rewards, the time-attack
// board's throttle, and the event-story registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "game/EventSystem.h"
#include "game/events/CurrentGenericEvent.h"
#include "game/events/TimeAttackLeaderboard.h"
#include "game/events/TimedEventStarts.h"
#include "game/net/ServerAPI.h"
#include "game_days/DaysFixture.h"

namespace {
// The timed events' starts over the running game.
TimedEventStarts eventStarts() {
    // Built anew for every call, so whatever one start must remember for the next, such as the
    // event id already started, has to be in the profile.
    return TimedEventStarts(*CSVManager::getInstance(), *GameManager::getInstance(), *RemoteConfig::getInstance(),
                            *PlayerProfile::getInstance());
}
// Picks the run's generic event as the counter does.
void updateGenericEvent(bool playedToday) {
    // Works on the shared instance, so the chosen event stays readable through info() after the
    // call.
    CurrentGenericEvent::getInstance().update(playedToday, *CSVManager::getInstance(), *RemoteConfig::getInstance(),
                                              *PlayerProfile::getInstance());
}
}  // namespace

namespace days_test {
namespace {

// A task of a short generic event: five steps at progress 1 to 5.
std::string shortTaskRow(int task) {
    // Fills the 22 columns of the header below: four leading ones, five triples of threshold, kind
    // and amount, and a sixth triple under ft, fk and fa. Task 2 begins "2#task2##2#1#FUNDS#10".
    // The conditions column stays empty.
    return std::to_string(task) + "#task" + std::to_string(task) + "##" + std::to_string(task) +
           "#1#FUNDS#10#2#FUNDS#10#3#FUNDS#10#4#FUNDS#10#5#GEMS#1#6#GEMS#2\n";
}
const char* kShortTaskHeader = "row#name#conditions#task#t1#k1#a1#t2#k2#a2#t3#k3#a3#t4#k4#a4#t5#k5#a5#ft#fk#fa\n";

std::string genericEventRow(const std::string& id, const std::string& prefix, const std::string& taskTable) {
    // The task table's name is the last column; passing an empty one makes an event without tasks.
    return "TRUE#" + id + "#" + prefix + "#generic_short#stat#title#ribbon#icon#art#box#shine#info#0#" + taskTable +
           "\n";
}
const char* kGenericEventsHeader =
    "enabled#event_id#switch_prefix#layout#completion_stat#title_key#ribbon_decoration#button_icon#art_sheet#"
    "box_overlay#shine_image#info_variant#shop_tab#task_table\n";

class TimedEvents : public DaysTest {
protected:
    // Loads the line tables and sets the switches before loadStories runs, so the stories are
    // built with both in place. Each prefix given is on from 6/10 to 6/20; any other story has no
    // switch in this configuration.
    void storyLinesAndSwitches(const std::vector<const char*>& prefixesOn) {
        CSVManager::getInstance()->loadLineTables();
        engine::ValueMap values;
        for (const char* prefix : prefixesOn) addSwitch(values, prefix, true, "6/10", "6/20");
        setRemoteConfig(values);
        EventSystem::getInstance()->loadStories();
    }
};

TEST_F(TimedEvents, TheRecurringEventStartsOnce) {
    CSVManager::getInstance()->loadRecurringEventTasks();
    CSVManager::getInstance()->loadRecurringEventTimeAttacks();
    // Even a player who played today gets nothing started without a switch in the remote
    // configuration.
    eventStarts().initRecurringEvent(true);
    EXPECT_EQ(profile->getRecurringEventReset(), "") << "nothing is written while the event is off";

    engine::ValueMap values;
    addSwitch(values, "STEAM_1_RECURRING_EVENT", true, "6/10", "6/20");
    setRemoteConfig(values);
    eventStarts().initRecurringEvent(false);
    // The id kept here is the mark of a finished start; later starts compare the running event
    // with it.
    EXPECT_EQ(profile->getRecurringEventReset(), "REC_0");
    EXPECT_EQ(profile->getRecurringEventTaskProgress(1), 0) << "not played today";
    EXPECT_EQ(profile->getRecurringEventSessionUsed(), 2);
    // The start lays out one record for each time attack in the table, which is why the table is
    // loaded first.
    EXPECT_EQ(profile->getRecurringEventRecords().size(),
              CSVManager::getInstance()->getRecurringEventTimeAttacks().size());

    // Started once: a second start leaves the progress the player made.
    profile->setRecurringEventProgress(5);
    // Passes true this time, yet task 1 stays at 0: the stored id matches the running event, so
    // the played-today flag no longer has an effect.
    eventStarts().initRecurringEvent(true);
    EXPECT_EQ(profile->getRecurringEventProgress(), 5);
    EXPECT_EQ(profile->getRecurringEventTaskProgress(1), 0);

    // A new event id starts it over, and a player who played today has task 1 begun.
    profile->setRecurringEventReset("REC_OLD");
    // The stored REC_OLD differs from the running event's id, so the whole start runs again and
    // wipes the progress of 5.
    eventStarts().initRecurringEvent(true);
    EXPECT_EQ(profile->getRecurringEventProgress(), 0);
    EXPECT_EQ(profile->getRecurringEventTaskProgress(1), 1);
    EXPECT_EQ(profile->getRecurringEventTaskProgress(2), 0);
}

TEST_F(TimedEvents, TheFirstRunningGenericEventWithTasksIsChosen) {
    // The order of the rows decides the choice. The event without tasks stands first, to show that
    // it is passed over although its switch is on.
    setRegistryTable("genericEventsInfo.csv", std::string(kGenericEventsHeader) +
                                                  genericEventRow("noTasks", "SPRING_A", "") +
                                                  genericEventRow("first", "SPRING_B", "firstTasks") +
                                                  genericEventRow("second", "SPRING_C", "secondTasks"));
    setRegistryTable("firstTasks.csv", std::string(kShortTaskHeader) + shortTaskRow(1) + shortTaskRow(2));
    setRegistryTable("secondTasks.csv", std::string(kShortTaskHeader) + shortTaskRow(1));
    // Runs after the three tables are registered, because it reads the event rows and the task
    // tables they name.
    CSVManager::getInstance()->loadGenericEvents();

    updateGenericEvent(true);
    EXPECT_EQ(CurrentGenericEvent::getInstance().info().eventId, "") << "no remote configuration yet";

    engine::ValueMap values;
    addSwitch(values, "SPRING_A", true, "6/1", "6/30");
    // This window is the narrowest of the three and opens last, so the choice of "first" can only
    // come from its place in the table.
    addSwitch(values, "SPRING_B", true, "6/10", "6/20");
    addSwitch(values, "SPRING_C", true, "6/1", "6/30");
    setRemoteConfig(values);
    updateGenericEvent(true);
    EXPECT_EQ(CurrentGenericEvent::getInstance().info().eventId, "first");
    EXPECT_EQ(profile->getGenericEventReset(), "first");
    EXPECT_EQ(profile->getGenericEventTaskProgress(1), 1);
    EXPECT_EQ(profile->getGenericEventTaskProgress(2), 0);
    // Six flags for five steps: the list is one longer than the step count.
    EXPECT_EQ(profile->getGenericEventCollected(2, 5), std::vector<bool>(6, false));

    // Progress made is not reset again for the same event.
    profile->setGenericEventTaskProgress(2, 4);
    // The stored reset id is already "first", so this update keeps the 4 instead of beginning the
    // tasks again.
    updateGenericEvent(false);
    EXPECT_EQ(profile->getGenericEventTaskProgress(2), 4);
}

TEST_F(TimedEvents, EveryFifthStepIsAMilestoneSharedByThreeTasks) {
    setRegistryTable("milestoneTasks.csv",
                     std::string(kShortTaskHeader) + shortTaskRow(1) + shortTaskRow(2) + shortTaskRow(3));
    // The step count of 5 must agree with the one given to the event below, as both describe the
    // same rows.
    CSVManager::getInstance()->loadGenericEventTasks(5, "milestoneTasks");
    // An event of its own, over the test's tables and profile.
    CurrentGenericEvent event;
    // Captures the event by reference, so each call sees the latest event and the latest profile.
    const auto unclaimedEventReward = [&] { return event.hasUnclaimedReward(*CSVManager::getInstance(), *profile); };
    EXPECT_FALSE(unclaimedEventReward()) << "no current event";
    GenericEventInfo milestones;
    milestones.eventId = "milestones";
    milestones.stepCount = 5;
    // Sets the event directly, so neither switches nor an update are needed.
    event.set(milestones);
    // Steps 1 to 4 are collected and step 5 is not. With progress at 5, the milestone is then the
    // only reward that could still be waiting.
    const std::vector<bool> firstFourCollected = {true, true, true, true, false, false};

    profile->setGenericEventTaskProgress(1, 5);
    profile->setGenericEventCollected(1, 5, firstFourCollected);
    EXPECT_FALSE(unclaimedEventReward()) << "one task at the milestone is not enough";
    // Brings the other two tasks to the same point, which completes the set of three the milestone
    // needs.
    for (int task : {2, 3}) {
        profile->setGenericEventTaskProgress(task, 5);
        profile->setGenericEventCollected(task, 5, firstFourCollected);
    }
    EXPECT_TRUE(unclaimedEventReward());
    // The shared milestone is recorded in the first task's flags.
    std::vector<bool> claimed = firstFourCollected;
    // Flags count from 0, so index 4 is step 5.
    claimed[4] = true;
    profile->setGenericEventCollected(1, 5, claimed);
    // Tasks 2 and 3 still have their fifth flag unset, yet nothing is waiting, because only the
    // first task's flag is consulted for the milestone.
    EXPECT_FALSE(unclaimedEventReward());
    // A reached step not yet collected.
    profile->setGenericEventCollected(3, 5, {true, false, true, true, false, false});
    // Step 2 of task 3, at index 1, is open again and its progress of 5 is past it, so an ordinary
    // reward waits although the milestone is claimed.
    EXPECT_TRUE(unclaimedEventReward());
}

TEST_F(TimedEvents, TheThreeDayEventStartsWithItsThreeTasks) {
    // Task 17 is missing from this table: it still gets its keys, from an empty row.
    setRegistryTable("threeDayEventTasks.csv",
                     "label#group#task#title#text#icon#target#conditions#order#reward#bonus#steps\n"
                     "day1#1#7#Busy#Serve#i#30##1#r#0#5#FUNDS#300#10#FUNDS#500#15#GEMS#1#20#FUNDS#1000#30#GEMS#3\n"
                     "day2#2#16#Sharp#Cut#i#60##2#r#0#10#FUNDS#300#20#FUNDS#500#30#GEMS#1#45#FUNDS#1000#60#GEMS#3\n");
    CSVManager::getInstance()->loadThreeDayEventTasks();
    // Kept to take the step count from the parsed row rather than repeat it in the expectations.
    const std::map<int32_t, ThreeDayEventTask> rows = CSVManager::getInstance()->getThreeDayEventTasks();
    // Becomes the starting progress of task 7, so the event picks up what the player has already
    // reached instead of counting from 0.
    profile->setDay(9);
    // Four toppings are owned, but the wheat dough does not count towards task 16, which starts at
    // 3.
    own({3, 4, 5, ToppingInfo::kWheatDough});
    // Checked beforehand because the expected count of 3 holds only while none of these toppings
    // belongs to group 2.
    for (int32_t id : {3, 4, 5}) ASSERT_FALSE(manager->getToppingById(id).hasGroup(2));
    eventStarts().startThreeDayEvent();
    EXPECT_EQ(profile->getThreeDayEventId(), "3Day_1");
    EXPECT_EQ(profile->getThreeDayEventTaskIds(), (std::vector<int32_t>{7, 16, 17}));
    EXPECT_EQ(profile->getThreeDayEventTaskProgress(7), 9) << "the day number";
    EXPECT_EQ(profile->getThreeDayEventTaskProgress(16), 3) << "toppings 1 to 29 the player has";
    EXPECT_EQ(profile->getThreeDayEventTaskProgress(17), 0);
    EXPECT_EQ(profile->getThreeDayEventClaimed(1, rows.at(7).stepCount + 1),
              std::vector<bool>(size_t(rows.at(7).stepCount + 1), false));
    // The fallback text tells a stored "0" from a key that was not written at all.
    EXPECT_EQ(profile->getString("3d_event_claimed_0", "missing"), "0");
}

// A request replaces the kept board with the server's answer; offline that answer is the empty board, so a
// marked board shows whether a request went out.
TEST_F(TimedEvents, TheTimeAttackBoardIsAskedForAtMostEveryHalfHour) {
    // A board of its own starts without an earlier request, so the first load below has nothing to
    // hold it back.
    TimeAttackLeaderboard board;
    const auto markKeptBoard = [&board] {
        LeaderboardData kept;
        kept.kind = 2;
        // The 7 is the mark that requested() looks for: while it is still there, the kept board
        // was served.
        kept.numberB = 7;
        board.set(kept);
    };
    const auto requested = [&board] { return board.data().numberB != 7; };
    int announced = 0;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::EventListenerCustom* listener =
        dispatcher->addCustomEventListener("LOAD_LEADERBOARD", [&](engine::EventCustom*) { ++announced; });

    markKeptBoard();
    // Asks the server even though a board is already kept; what counts is the time of the last
    // request, not whether there is data.
    board.load(*ServerAPI::getInstance());
    EXPECT_TRUE(requested());
    EXPECT_EQ(announced, 1) << "the offline answer is announced too";
    markKeptBoard();
    setNow(now_ + 600);
    board.load(*ServerAPI::getInstance());
    EXPECT_FALSE(requested()) << "ten minutes later the kept board is served";
    // The announcement goes out for a kept board as well, so listeners hear back after every load.
    EXPECT_EQ(announced, 2);
    // Together 600 and 1201 make 1801 seconds since the first request, one past the half hour. The
    // load in between did not restart the wait, as it made no request.
    setNow(now_ + 1201);
    board.load(*ServerAPI::getInstance());
    EXPECT_TRUE(requested());
    EXPECT_EQ(announced, 3);
    // The listener writes to a local counter by reference, so it must be gone before the test
    // returns; otherwise a later event would write to a variable that no longer exists.
    dispatcher->removeEventListener(listener);
}

TEST_F(TimedEvents, StoryStatesFollowTheEventProgress) {
    storyLinesAndSwitches({"VALENTINES_23"});
    EventSystem* stories = EventSystem::getInstance();
    EXPECT_FALSE(stories->isStoryAvailable("NO_SUCH_STORY"));
    EXPECT_TRUE(stories->isStoryAvailable("VALENTINES_23_PROPOSAL"));
    // Its line table is loaded too, but its switch is not on.
    EXPECT_FALSE(stories->isStoryAvailable("SUMMER_21_EVENT"));

    profile->setEventStarted("VALENTINES_23_PROPOSAL", true);
    profile->setEventProgress("VALENTINES_23_PROPOSAL", 3);
    // The profile holds state 2 as last seen while the progress is 3. This difference is what
    // makes the story count as changed after the reload.
    profile->setEventState("VALENTINES_23_PROPOSAL", 2);
    stories->loadStories();
    EXPECT_EQ(stories->countActiveStories(), 1);
    // Fetched after the reload; the same pointer is then read again after each update of the
    // states.
    EventStory* valentine = stories->getStory("VALENTINES_23_PROPOSAL");
    ASSERT_NE(valentine, nullptr);
    EXPECT_EQ(valentine->state, 3);
    EXPECT_TRUE(valentine->changed);
    EXPECT_TRUE(stories->hasChanged());
    EXPECT_EQ(stories->getFirstNewStory(), valentine);
    EXPECT_EQ(stories->getFirstStartedStoryId(), "VALENTINES_23_PROPOSAL");
    stories->markStoriesSeen();
    // Marking as seen writes the story's current state to the profile, which removes the
    // difference and clears the changed flag.
    EXPECT_EQ(profile->getEventState("VALENTINES_23_PROPOSAL"), 3);
    EXPECT_FALSE(valentine->changed);
    EXPECT_EQ(stories->getActiveCountAtLastSeen(), 1);

    // Over once its end day has passed, though the switch is still on.
    profile->setEventEndDay("VALENTINES_23_PROPOSAL", 4);
    // Day 5 is past the end day of 4.
    profile->setDay(5);
    stories->updateStoryStates();
    EXPECT_TRUE(valentine->over);
    EXPECT_EQ(stories->getFirstNewStory(), nullptr);
    // Without an end day it is over exactly when its switch is off.
    profile->setEventEndDay("VALENTINES_23_PROPOSAL", 0);
    stories->updateStoryStates();
    EXPECT_FALSE(valentine->over);
    // An empty configuration takes the switch away; with the end day at 0 nothing else keeps the
    // story running.
    setRemoteConfig({});
    stories->updateStoryStates();
    EXPECT_TRUE(valentine->over);
}

TEST_F(TimedEvents, LockedLinesAndDescriptionLines) {
    storyLinesAndSwitches({"VALENTINES_23"});
    EventSystem* stories = EventSystem::getInstance();
    EventStory* valentine = stories->getStory("VALENTINES_23_PROPOSAL");
    ASSERT_NE(valentine, nullptr);
    // The state is set on the story itself, so the lines can be checked without playing through
    // the profile.
    valentine->state = 0;
    // The switch opens on 6/10, so state 0 waits for the day after it, and state 4 for the day
    // after that. By state 7 no part is left to unlock.
    EXPECT_EQ(valentine->getLockedLine(), "Next part unlocks on 6/11");
    valentine->state = 4;
    EXPECT_EQ(valentine->getLockedLine(), "Next part unlocks on 6/12");
    valentine->state = 7;
    EXPECT_EQ(valentine->getLockedLine(), "");
    valentine->state = 9;
    // An index of -1 asks for the line of the current state; state 9 lies beyond the lines and
    // falls back to the one at index 7.
    EXPECT_EQ(valentine->getDescriptionLine(-1), valentine->descriptionLines.at(7));
    EXPECT_EQ(valentine->getDescriptionLine(0), valentine->descriptionLines.at(0));
    // Makes sure the comparison with index 7 above was not between two empty texts.
    EXPECT_FALSE(valentine->descriptionLines.at(7).empty());

    EventStory* summer = stories->getStory("SUMMER_21_EVENT");
    // The story is in the registry although its switch is off, so its lines can still be read.
    ASSERT_NE(summer, nullptr);
    EXPECT_EQ(summer->descriptionLines.size(), 7u);
    EXPECT_EQ(summer->getLockedLine(), "") << "the summer story has no unlock dates";
    EXPECT_EQ(EventStory().getDescriptionLine(-1), "") << "a story without lines";
}

TEST_F(TimedEvents, StoryOutcomesAreReportedForTheLastActiveStory) {
    storyLinesAndSwitches({"VALENTINES_23", "MOTHERS_DAY_23"});
    // What the statistics client is told, as it logs it.
    const auto reports = [this] {
        std::vector<std::string> lines;
        // Keeps the order of the log, so the final comparison also checks the order of the
        // reports.
        for (const std::string& line : log_.lines)
            if (line.rfind("Event story ", 0) == 0) lines.push_back(line);
        return lines;
    };
    EventSystem* stories = EventSystem::getInstance();
    // Both switches are on, but neither story has been started, so there is nothing to report on.
    stories->reportStoryOutcome(1, 3);
    EXPECT_TRUE(reports().empty()) << "no story is running";

    for (const char* id : {"VALENTINES_23_PROPOSAL", "MOTHERS_DAY_23_EVENT"}) {
        profile->setEventStarted(id, true);
        profile->setEventProgress(id, 2);
    }
    profile->setEventFails("VALENTINES_23_PROPOSAL", 1);
    stories->updateStoryStates();
    // Both run; the valentine story comes last by id. A finished step counts as won with fewer than three fails.
    stories->reportStoryOutcome(1, 3);
    // An outcome of 3 reports progress 3, one above the stored 2, with result 2; an outcome of 1
    // leaves it at 2 with result 1.
    stories->reportStoryOutcome(1, 1);
    // A story with an end day is over after three fails; one without keeps running and reports its loss.
    profile->setEventEndDay("VALENTINES_23_PROPOSAL", 10);
    profile->setEventFails("VALENTINES_23_PROPOSAL", 3);
    profile->setEventFails("MOTHERS_DAY_23_EVENT", 3);
    // Takes the new fails into account: the valentine story becomes over, so the report below goes
    // to the Mother's Day story.
    stories->updateStoryStates();
    stories->reportStoryOutcome(4, 3);
    // In the last line the outcome is again 3, but with three fails the result is 3 instead of 2.
    EXPECT_EQ(reports(),
              (std::vector<std::string>{"Event story VALENTINES_23_PROPOSAL: kind 1, fails 1, progress 3, result 2",
                                        "Event story VALENTINES_23_PROPOSAL: kind 1, fails 1, progress 2, result 1",
                                        "Event story MOTHERS_DAY_23_EVENT: kind 4, fails 3, progress 3, result 3"}));
}

}  // namespace
}  // namespace days_test
