// The generic event's rules over the shipped Easter (long, three lanes), St Patrick's (short) and Valentine
// (long, two lanes) rows: the reset on a new event, the task tables' reward kinds, short collection strings,
// the shared boxes, the badge rules, collecting and buying (each saved at once), the local configuration file
// and the date windows of the information pages.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "events/EventInfoPopup.h"
#include "events_generic/GenericEventFixture.h"
#include "game/events/CurrentGenericEvent.h"
#include "game/seasons/EventTaskTracker.h"
#include "game/events/GenericEventProgress.h"
#include "support/ScopedEnv.h"

namespace {
// Whether a reward of the run's generic event waits.
bool unclaimedEventReward() {
    // Both arguments are singletons, so the answer follows whatever the test last wrote to the
    // profile and needs no GenericEventProgress object.
    return CurrentGenericEvent::getInstance().hasUnclaimedReward(*CSVManager::getInstance(),
                                                                 *PlayerProfile::getInstance());
}
}  // namespace

namespace events_generic_test {
namespace {

// Records what the rules credit.
struct Credits {
    // One entry per credit, as kind, space, amount ("GEMS 1"), in the order they came, so a
    // comparison also catches a double or misplaced payment.
    std::vector<std::string> paid;
    // The callback captures this, so a Credits object must outlive the GenericEventProgress that
    // was given its grant; the tests declare it first for that reason. It only records and leaves
    // the profile alone, so any change of gems in these tests comes from a purchase's price.
    GenericEventProgress::Grant grant() {
        return [this](const std::string& kind, int32_t amount) {
            paid.push_back(kind + " " + std::to_string(amount));
            return true;
        };
    }
};

using GenericEventModel = GenericEventTest;

// The stored reset id decides whether tasks are cleared: an equal id keeps the progress, a
// different one starts again from zero.
TEST_F(GenericEventModel, ANewEventStartsFromZeroWithTaskOneCountedAndAKnownOneKeepsItsProgress) {
    switchOn("VALENTINES_23");
    ASSERT_EQ(CurrentGenericEvent::getInstance().info().eventId, "vday23");
    EXPECT_EQ(profile->getGenericEventReset(), "vday23");
    EXPECT_EQ(profile->getGenericEventTaskProgress(1), 1) << "task 1 counts the day the counter opened";
    EXPECT_EQ(profile->getGenericEventTaskProgress(2), 0);

    // Seven is neither the cleared 0 nor the opening 1, so finding it again after the next update
    // proves that nothing was reset.
    profile->setGenericEventTaskProgress(2, 7);
    profile->setGenericEventFinished(true);
    updateGenericEvent(true);  // the next counter of the same event
    EXPECT_EQ(profile->getGenericEventTaskProgress(2), 7);

    // A later event with another id clears its own tasks again.
    seed(0, 9, 3, 10);
    // The stored id is still "vday23", so "easter23" counts as new. Task 0 was just seeded with 9
    // pizzas and three collected rewards; both must be gone. The eleven flags are ten tiers plus
    // the final one.
    switchOn("EASTER_23");
    ASSERT_EQ(CurrentGenericEvent::getInstance().info().eventId, "easter23");
    EXPECT_EQ(profile->getGenericEventTaskProgress(0), 0);
    EXPECT_EQ(profile->getGenericEventCollected(0, 10), std::vector<bool>(11, false));
    // The fallback is true, so this passes only if the reset really stored false over the true set
    // above.
    EXPECT_FALSE(profile->getBool("generic_ev_finished", true));
}

TEST_F(GenericEventModel, ShortTiersReadAdTicketsAsGemsAndShortCollectionStringsAsClear) {
    profile->setDay(3);
    switchOn("ST_PATRICKS_23");
    // No grant is passed because this test reads the tables and flags and collects nothing.
    GenericEventProgress event(CurrentGenericEvent::getInstance().info(), nullptr);
    ASSERT_EQ(event.laneCount(), 3u) << "the boosters' row shows from day 3";
    struct Case {
        size_t lane;
        int tier;  // 5: the final prize
        const char* kind;
        int32_t amount;
    };
    // Lane and tier are indexes from 0, so {0, 1} is the second reward of the first lane. Tier 5
    // lies one past the five steps and is looked up in the task's final fields instead.
    const Case cases[] = {{0, 1, "GEMS", 1}, {0, 5, "DECORATION", 30}, {1, 5, "GEMS", 5}, {2, 0, "FUNDS", 500}};
    for (const Case& c : cases) {
        const GenericEventTask& task = event.tasks()[c.lane];
        const std::string kind = c.tier == 5 ? task.finalKind : task.steps[size_t(c.tier)].kind;
        const int32_t amount = c.tier == 5 ? task.finalAmount : task.steps[size_t(c.tier)].amount;
        EXPECT_EQ(kind, c.kind) << c.lane << "/" << c.tier;
        EXPECT_EQ(amount, c.amount) << c.lane << "/" << c.tier;
    }
    // A string from an older, shorter layout: the missing flags read clear.
    profile->setString("generic_ev_collect_7", "11", false);
    // Lane 0 is task 7, the days. Its two stored characters fill the first two flags, and the
    // other four of the six (five tiers, then the final prize) are padded with false.
    EXPECT_EQ(event.collected(0), std::vector<bool>({true, true, false, false, false, false}));
    EXPECT_FALSE(event.isFinalCollected(0));
}

// A box is the fifth reward, step index 4, shared by the lanes. It pays once, but its collected
// flag is written for each lane's task.
TEST_F(GenericEventModel, ABoxWaitsForEveryLaneTheEventHasAndIsMarkedOnEachOfThem) {
    struct Case {
        const char* prefix;
        // The last lane is the one that differs between a pair of cases, for example 20 happy
        // guests against 19, with the lanes before it already far enough.
        std::vector<std::pair<int32_t, int32_t>> lanes;  // task number, progress
        bool claimable;
    };
    // Every lane's first four rewards are collected, so only box 0 can be waiting.
    const Case cases[] = {
        {"EASTER_23", {{0, 40}, {19, 5}, {17, 20}}, true},
        {"EASTER_23", {{0, 40}, {19, 5}, {17, 19}}, false},
        {"VALENTINES_23", {{1, 50}, {2, 25}}, true},
        {"VALENTINES_23", {{1, 50}, {2, 24}}, false},
    };
    for (const Case& c : cases) {
        switchOn(c.prefix);
        // Four collected flags leave index 4 as the first open one, so a waiting reward can only
        // be the box.
        for (const auto& [task, progress] : c.lanes) seed(task, progress, 4, 10);
        Credits credits;
        GenericEventProgress event(CurrentGenericEvent::getInstance().info(), credits.grant());
        const std::string which = std::string(c.prefix) + " " + std::to_string(c.lanes.back().second);
        EXPECT_EQ(unclaimedEventReward(), c.claimable) << which;
        EXPECT_EQ(GenericEventProgress::hasClaimableForBadge(CurrentGenericEvent::getInstance().info()), c.claimable)
            << which;
        // The two questions above must be asked first, because a successful collect sets the flags
        // they look at.
        EXPECT_EQ(event.collectBox(0), c.claimable) << which;
        if (!c.claimable) continue;
        // The list must hold exactly one entry, the first lane's step 4, which shows that a box
        // spanning three lanes is not paid three times.
        EXPECT_EQ(credits.paid, std::vector<std::string>{event.tasks()[0].steps[4].kind + " " +
                                                         std::to_string(event.tasks()[0].steps[4].amount)});
        // Reading the profile back from its saved state shows that collectBox stored the flags
        // itself; the test never calls save.
        reloadProfile();
        for (const auto& [task, progress] : c.lanes)
            EXPECT_TRUE(profile->getGenericEventCollected(task, 10)[4]) << which << " task " << task << ", saved";
        EXPECT_FALSE(unclaimedEventReward()) << which;
    }
}

// Each seeded task stands at its fifth tier with four rewards collected. On day 1 the boosters'
// progress is seeded too, but the row is not part of the event, so only two tasks count and the
// reward test says no while the badge still shows.
TEST_F(GenericEventModel, AShortFifthTierCountsForTheRewardTestOnlyWhenThreeTasksReachedItButAlwaysForTheBadge) {
    struct Case {
        int32_t day;  // the boosters' row shows from day 3
        bool unclaimed;
    };
    for (const Case& c : {Case{3, true}, Case{1, false}}) {
        profile->setDay(c.day);
        switchOn("ST_PATRICKS_23");
        seed(7, 5, 4, 5);
        seed(8, 8, 4, 5);
        seed(0, 100, 4, 5);
        EXPECT_EQ(unclaimedEventReward(), c.unclaimed) << "day " << c.day;
        EXPECT_TRUE(GenericEventProgress::hasClaimableForBadge(CurrentGenericEvent::getInstance().info()))
            << "day " << c.day;
    }
}

TEST_F(GenericEventModel, ShortBadgeRuleLooksAtTiersUpToTheFirstUnreachedOneThenTheFinalPrize) {
    switchOn("ST_PATRICKS_23");  // day 1: the days' and the pizzas' rows
    struct Case {
        int32_t days;
        int daysCollected;
        bool finalCollected;
        bool badge;
    };
    // The day count is compared with the thresholds, the collected count with the flags. With 2
    // days and 1 collected the second tier is reached and open, so the badge shows; with 5 and 5
    // the look moves on to the prize, which needs 6.
    const Case cases[] = {
        {0, 0, false, false},  // nothing reached
        {2, 1, false, true},   // the second reward waits
        {5, 5, false, false},  // everything reached collected, the prize (at 6) not reached
        {6, 5, false, true},   // the prize waits
        {6, 5, true, false},
    };
    for (const Case& c : cases) {
        seed(7, c.days, c.daysCollected, 5);
        // This must follow seed, whose count covers the five tiers; the sixth flag, index 5, marks
        // the prize as collected.
        if (c.finalCollected) profile->setGenericEventCollected(7, 5, std::vector<bool>(6, true));
        // The pizzas' lane stays at zero so that the badge can only come from the days.
        seed(0, 0, 0, 5);
        EXPECT_EQ(GenericEventProgress::hasClaimableForBadge(CurrentGenericEvent::getInstance().info()), c.badge)
            << c.days << " " << c.daysCollected << " " << c.finalCollected;
    }
}

TEST_F(GenericEventModel, BuyingTheNextRewardTakesFiveGemsRaisesTheLaneAndIsSaved) {
    switchOn("EASTER_23");
    profile->setGems(12);
    seed(19, 1, 1, 10);  // eggs: one found, its reward collected
    Credits credits;
    GenericEventProgress event(CurrentGenericEvent::getInstance().info(), credits.grant());
    ASSERT_EQ(event.tasks()[1].taskNumber, 19);

    // With one egg found, tier index 1 is the only one for sale: index 2 would skip a reward and
    // index 0 is already reached.
    EXPECT_EQ(event.buyTier(1, 2), GenericEventProgress::Purchase::NotNextTier) << "two ahead";
    EXPECT_EQ(event.buyTier(1, 0), GenericEventProgress::Purchase::NotNextTier) << "reached";
    EXPECT_EQ(event.buyTier(1, 1), GenericEventProgress::Purchase::Bought);
    EXPECT_EQ(credits.paid, std::vector<std::string>{"GEMS 1"});
    reloadProfile();
    // 12 - 5 = 7. The reward's own gem is missing from the sum because the recording grant does
    // not credit the profile.
    EXPECT_EQ(profile->getGems(), 7);
    EXPECT_EQ(profile->getGenericEventTaskProgress(19), 2);
    EXPECT_TRUE(profile->getGenericEventCollected(19, 10)[1]);

    // The lock's tier: the progress is bought and saved, nothing is collected.
    seed(19, 4, 4, 10);
    profile->save();
    GenericEventProgress box(CurrentGenericEvent::getInstance().info(), credits.grant());
    // Index 4 is the box shared with the other lanes, which have not reached it. The purchase
    // lifts the eggs from 4 to 5 and costs 7 - 5 = 2 gems, but the box's flag stays open.
    EXPECT_EQ(box.buyTier(1, 4), GenericEventProgress::Purchase::Bought);
    reloadProfile();
    EXPECT_EQ(profile->getGems(), 2);
    EXPECT_EQ(profile->getGenericEventTaskProgress(19), 5);
    EXPECT_FALSE(profile->getGenericEventCollected(19, 10)[4]);

    GenericEventProgress poor(CurrentGenericEvent::getInstance().info(), credits.grant());
    // With five eggs, index 5 is the right next tier, so the refusal comes from the price: 2 gems
    // against 5. A refused purchase must leave both gems and progress as they were.
    EXPECT_EQ(poor.buyTier(1, 5), GenericEventProgress::Purchase::NotEnoughGems);
    EXPECT_EQ(profile->getGems(), 2);
    EXPECT_EQ(profile->getGenericEventTaskProgress(19), 5);
}

TEST_F(GenericEventModel, CollectingAllTakesWhatIsReachedAndNeverBuys) {
    switchOn("EASTER_23");
    // Fifty gems would pay for ten tiers, so an unwanted purchase would show in the gems or in the
    // eggs' progress below.
    profile->setGems(50);
    seed(0, 12, 0, 10);  // pizzas past two rewards
    seed(19, 0, 0, 10);
    seed(17, 0, 0, 10);
    Credits credits;
    GenericEventProgress event(CurrentGenericEvent::getInstance().info(), credits.grant());
    EXPECT_TRUE(event.collectAll());
    EXPECT_EQ(credits.paid, (std::vector<std::string>{"FUNDS 500", "GEMS 1"}));
    EXPECT_EQ(profile->getGems(), 50);
    EXPECT_EQ(profile->getGenericEventTaskProgress(19), 0);
    EXPECT_FALSE(event.collectAll()) << "nothing left";
    reloadProfile();
    EXPECT_EQ(profile->getGenericEventCollected(0, 10),
              std::vector<bool>({true, true, false, false, false, false, false, false, false, false, false}));
}

// Valentine has two lanes, so the third entry is filled with an empty name and zero progress. A
// reader of the record can index 0 to 2 for an event of either size.
TEST_F(GenericEventModel, TheQuestPopupRecordAlwaysCarriesThreeTasks) {
    switchOn("VALENTINES_23");
    GenericEventProgress event(CurrentGenericEvent::getInstance().info(), nullptr);
    const auto record = event.questPopupRecord();
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[0].name, "hearts");
    EXPECT_EQ(record[0].progress, 1);
    EXPECT_EQ(record[2].name, "");
    EXPECT_EQ(record[2].progress, 0);
}

TEST_F(GenericEventModel, EasterEggsCountForTheEventAndItsEggCondition) {
    switchOn("EASTER_23");
    EventTaskTracker::addProgress(19, 1);
    EventTaskTracker::addProgress(19, 1);
    EXPECT_EQ(profile->getGenericEventTaskProgress(19), 2);
    GenericEventProgress event(CurrentGenericEvent::getInstance().info(), nullptr);
    // Lane 1 is the eggs and tier 1 its second reward, reached with the two eggs added above.
    EXPECT_TRUE(event.isReached(1, 1));
}

TEST_F(GenericEventModel, TheConfigurationFileGivesKeysAndDatesCountedFromToday) {
    const engine::ValueMap values = RemoteConfigTransport::parseConfigLines(
        "# every event on\n"
        "EASTER_23_ENABLED#true\r\n"
        "EASTER_23_START_DATE#+0\n"
        " EASTER_23_END_DATE # +14 \n"
        "FAR#+999\n"
        "WORD#+3x\n"
        "no separator\n" +
            std::string(200, 'K') + "#1\n",
        kNow);
    struct Case {
        const char* key;
        const char* value;
    };
    // Counted from June 15, +0 gives 6/15 and +14 gives 6/29. A line end of \r\n and blanks around
    // key or value are trimmed. "+999" and "+3x" are not taken as day counts and stay as written.
    for (const Case& c : {Case{"EASTER_23_ENABLED", "true"}, Case{"EASTER_23_START_DATE", "6/15"},
                          Case{"EASTER_23_END_DATE", "6/29"}, Case{"FAR", "+999"}, Case{"WORD", "+3x"}}) {
        const auto found = values.find(c.key);
        ASSERT_NE(found, values.end()) << c.key;
        EXPECT_EQ(found->second.asString(), c.value) << c.key;
    }
    // Eight lines go in; the comment, the line without a separator and the one with a 200-letter
    // key drop out.
    EXPECT_EQ(values.size(), 5u) << "comments, lines without a key and over-long keys are left out";
}

TEST_F(GenericEventModel, TheNamedConfigurationFileSwitchesAnEventOnAndAMissingOneLeavesTheGameOffline) {
    const std::string path = std::string(::testing::TempDir()) + "fornalia_events_config.txt";
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // anything reads it.
    std::ofstream(path) << "ST_PATRICKS_23_ENABLED#true\nST_PATRICKS_23_START_DATE#+0\nST_PATRICKS_23_END_DATE#+3\n";
    // The existing file goes first, so the second round also shows that nothing of the first one's
    // event stays on.
    for (const auto& [file, on] : {std::pair<std::string, bool>{path, true}, {path + ".missing", false}}) {
        // The variable is set before the transport is created and asked, so this round's path is
        // in place whichever step reads it.
        test_support::ScopedEnv env("FORNALIA_REMOTE_CONFIG", file);
        RemoteConfig* config = RemoteConfig::getInstance();
        // Values of the previous round would otherwise still switch the event on when the file
        // cannot be found.
        config->clearValues();
        config->setTransport(RemoteConfigTransport::createDefault());
        config->request([](bool) {});
        CurrentGenericEvent::getInstance().set(GenericEventInfo());
        updateGenericEvent(true);
        EXPECT_EQ(CurrentGenericEvent::getInstance().info().eventId, on ? "stpatricks23" : "") << file;
        EXPECT_EQ(GenericEventProgress::isRunning(CurrentGenericEvent::getInstance().info()), on) << file;
    }
}

TEST_F(GenericEventModel, ADateWindowCountsItsDaysAndShowsItsLastDayAndAnUnreadableOneShowsNothing) {
    struct Case {
        int64_t start, end;
        uint32_t days;
        const char* startText;
        const char* endText;
    };
    // kNow is noon, so half a day back is the start of June 15.
    const int64_t midnight = kNow - kDay / 2;
    // The end is exclusive: eight days from the start of 6/15 end as 6/23 begins, so the last day
    // shown is 6/22. A zero start, a zero end or an end before the start gives 0 days and empty
    // texts.
    const Case cases[] = {
        {midnight, midnight + kDay, 1, "6/15", "6/15"},
        {midnight, midnight + 8 * kDay, 8, "6/15", "6/22"},
        {0, midnight + kDay, 0, "", ""},
        {midnight, 0, 0, "", ""},
        {midnight + kDay, midnight, 0, "", ""},
    };
    for (const Case& c : cases) {
        const EventInfoPopup::Window window = EventInfoPopup::describeWindow(c.start, c.end);
        EXPECT_EQ(window.days, c.days) << c.start << " " << c.end;
        EXPECT_EQ(window.startText, c.startText) << c.start << " " << c.end;
        EXPECT_EQ(window.endText, c.endText) << c.start << " " << c.end;
    }
}

}  // namespace
}  // namespace events_generic_test
