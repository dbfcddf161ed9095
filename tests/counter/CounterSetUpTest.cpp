// Setting up the day's counter: the night's break-in and infestation booked on the day's accounts, the failed
// challenge of the previous attempt, the entry checks on every entry with the loading time logged once, and the
// day's snapshot written once during the build.
#include <algorithm>
#include <filesystem>

#include "counter/CounterSceneFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "core/CalendarDates.h"
#include "game/achievements/AchievementSystem.h"
#include "game/events/EventSystem.h"
#include "game/dialogue/AnswerPrices.h"
#include "game/events/EventSystem.h"
#include "game/money/DayLedger.h"
#include "game/net/Analytics.h"
#include "support/FakeConfigServer.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace {

using counter_test::CounterSceneTest;
using counter_test::Harness;

// Each test puts the profile or a shared singleton into a known state, opens a counter with
// openCounter(), which builds it, runs its scene and steps one frame, and then reads the outcome
// back from the profile, the day's ledger, the analytics or the log. Seeding has to come first,
// because the build itself books the losses and resets the day's values. Several tests open more
// than one counter in the same game, so whatever one opening leaves in the profile and the
// singletons is still there for the next, and a case must seed again what it depends on.
class CounterSetUpTest : public CounterSceneTest {};

// The loss is a tenth of the funds in whole coins: 1234 loses 123 and keeps 1111, while 9 loses
// nothing. A debt has to give 0 as well: a tenth of -500 is -50, and taking that away would raise
// the funds to -450.
TEST_F(CounterSetUpTest, ABreakInTakesATenthOfTheFundsAndNeverGivesAny) {
    const struct {
        int32_t funds;
        int32_t loss;
    } cases[] = {{1234, 123}, {9, 0}, {-500, 0}};
    for (const auto& c : cases) {
        profile->setFunds(c.funds);
        ASSERT_NE(openCounter(0, true, false), nullptr);
        const DayReceipt& receipt = DayLedger::getInstance().receipt();
        EXPECT_EQ(receipt.theftLoss, c.loss) << c.funds;
        EXPECT_EQ(profile->getFunds(), c.funds - c.loss) << c.funds;
        EXPECT_TRUE(receipt.breakinDay);
        EXPECT_FALSE(receipt.infestationDay);
        EXPECT_EQ(receipt.infestationFine, 0);
    }
    // The loop's last case leaves the funds at -500 and the break-in flag set. The fine is still
    // recorded in full, and the cleared flag shows that the receipt does not carry over from one
    // counter to the next.
    ASSERT_NE(openCounter(0, false, true), nullptr);
    EXPECT_EQ(DayLedger::getInstance().receipt().infestationFine, 3000);
    EXPECT_TRUE(DayLedger::getInstance().receipt().infestationDay);
    EXPECT_FALSE(DayLedger::getInstance().receipt().breakinDay);
    EXPECT_EQ(DayLedger::getInstance().receipt().theftLoss, 0) << "each counter starts the day's accounts afresh";
}

TEST_F(CounterSetUpTest, TheSecondDayBringsTheTabletAsAPurchase) {
    // Ties the name to id 24 in both directions, since the purchase list further down is searched
    // by the bare id.
    EXPECT_EQ(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).byName("MyPad").id, 24);
    EXPECT_NE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).byName("CornBuddy").id, 24);
    EXPECT_EQ(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).byId(24).name, "MyPad");

    profile->setDay(2);
    // Without this guard the check after the opening would also pass for a profile that owned the
    // tablet all along.
    ASSERT_FALSE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("MyPad"));
    CounterLayer* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("MyPad"));
    bool broughtAsPurchase = false;
    // The second member of each entry holds the upgrade's id; a match anywhere in the list is
    // enough.
    for (const auto& item : profile->getRecentlyPurchasedItems()) broughtAsPurchase |= item.second == 24;
    EXPECT_TRUE(broughtAsPurchase);
    const std::vector<VisitDefinition>& before = counter->getVisitQueue().priorityVisits();
    EXPECT_TRUE(std::any_of(before.begin(), before.end(), [](const VisitDefinition& v) {
        return v.id == "Delivery Man";
    })) << "the delivery man brings it before opening";
}

// The proposal's day at the day's counter: the shop is dressed for the proposal (its pieces up, its wall,
// floor and box) before the first customer; on another day the shop stays as the player left it.
TEST_F(CounterSetUpTest, OnTheProposalsDayTheCounterIsDressedForIt) {
    // Everything is unlocked before the first opening, so that opening, also on day 6, shows that
    // owning the pieces does not dress the shop while the event is off.
    for (int32_t piece = 285; piece <= 290; ++piece) profile->unlockDecor(piece, WriteMode::Active);
    profile->unlockWall(31, WriteMode::Active);
    profile->unlockFloor(23, WriteMode::Active);
    profile->unlockZuzuzBox(39, WriteMode::Active);
    const uint32_t wall = profile->getCurrentWall();
    // If wall 31 were already up, neither wall check below could tell a dressed shop from an
    // untouched one.
    ASSERT_NE(wall, 31u);
    ASSERT_NE(openCounter(6), nullptr);
    EXPECT_EQ(profile->getCurrentWall(), wall) << "no proposal today";

    engine::ValueMap values;
    values["VALENTINES_23_ENABLED"] = engine::Value(true);
    // The window is built around the server's time, from three days before to ten days after, so
    // the event is running whatever date the clock gives.
    values["VALENTINES_23_START_DATE"] = engine::Value(formatMonthDay(getServerTime() - 3 * 86400));
    values["VALENTINES_23_END_DATE"] = engine::Value(formatMonthDay(getServerTime() + 10 * 86400));
    answerRemoteConfigWith(values);
    setServerClockOffset(0);
    profile->setEventStarted("VALENTINES_23_PROPOSAL", true);
    profile->setEventProgress("VALENTINES_23_PROPOSAL", 6);
    // The stories are loaded once the config and the event's progress are in place, and before the
    // counter that should react to them is built.
    EventSystem::getInstance()->loadStories();
    ASSERT_NE(openCounter(6), nullptr);
    EXPECT_EQ(profile->getCurrentWall(), 31u);
    EXPECT_EQ(profile->getCurrentFloor(), 23u);
    for (int32_t piece = 285; piece <= 290; ++piece) EXPECT_TRUE(profile->isDecorActivated(piece)) << piece;
}

// The first week's mornings each mark their step of the newcomer's funnel when the counter opens.
TEST_F(CounterSetUpTest, EachOfTheFirstMorningsMarksItsFunnelStep) {
    const struct {
        int day;
        int point;
    } cases[] = {{2, 28}, {3, 51}, {4, 56}, {5, 60}, {6, 62}, {7, 64}, {8, 68}};
    for (const auto& c : cases) {
        // Clears the mark of the opening before, so a match can only come from this morning's
        // counter.
        Analytics::getInstance()->logFunnelPoint(-1);
        ASSERT_NE(openCounter(c.day), nullptr);
        EXPECT_EQ(Analytics::getInstance()->getLastFunnelPoint(), c.point) << "day " << c.day;
    }
}

TEST_F(CounterSetUpTest, OnlyTheFirstFailedChallengeIsAnswered) {
    profile->setBool("stewards_failed", true, false);
    profile->setBool("peppertiti_failed", true, false);
    ASSERT_NE(openCounter(), nullptr);
    // Each default is the opposite of the expected value, so a missing key fails the check: the
    // first flag must be stored as false and the second must still be stored as true.
    EXPECT_FALSE(profile->getBool("stewards_failed", true));
    EXPECT_TRUE(profile->getBool("peppertiti_failed", false));
}

TEST_F(CounterSetUpTest, EveryEntryRunsTheChecksButTheLoadingTimeIsLoggedOnce) {
    int gardenChecks = 0, eventChecks = 0;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The listeners go in before the counter opens because its first entry happens inside
    // openCounter().
    auto* garden = dispatcher->addCustomEventListener("GARDEN_CHECK", [&](engine::EventCustom*) { ++gardenChecks; });
    auto* events =
        dispatcher->addCustomEventListener("GENERIC_EVENT_CHECK", [&](engine::EventCustom*) { ++eventChecks; });

    ASSERT_NE(openCounter(), nullptr);
    step(0.1f);
    // A scene pushed over the counter (the tablet, the pause menu) and popped again.
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    step(0.1f);
    engine::Director::getInstance()->popScene();
    step(0.1f);
    // The counter is entered twice, once when its scene starts and once when the pushed scene is
    // popped: two rounds of checks, but one line in the log.
    EXPECT_EQ(log.count("Loading time is:"), 1u);
    EXPECT_EQ(gardenChecks, 2);
    EXPECT_EQ(eventChecks, 2);
    // The callbacks hold references to this test's local counters, so they must not outlive it.
    dispatcher->removeEventListener(garden);
    dispatcher->removeEventListener(events);
}

TEST_F(CounterSetUpTest, TheBuildStartsTheDayOnceAndWritesTheSnapshotOnce) {
    CounterLayer* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->isDayStarted()) << "no button to press";
    EXPECT_FALSE(counter->isClockRunning()) << "the clock waits for the first customer";
    EXPECT_TRUE(profile->isInProvisionalSession());
    const std::string snapshot = fileIn(CounterLayer::kDaySnapshotFile);
    ASSERT_TRUE(std::filesystem::exists(snapshot));

    // With the file deleted, its mere existence after the event would reveal a second write.
    std::filesystem::remove(snapshot);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("start_day");
    step(0.1f);
    EXPECT_FALSE(std::filesystem::exists(snapshot)) << "a later start_day writes nothing";
}

TEST_F(CounterSetUpTest, TheInvestigationMorningWritesTheVisitMarkAsAnInteger) {
    profile->setStoryProgress("Ch5", "act1_octavia_conv3");
    profile->setInt("ch5_character_visited", 1, false);
    ASSERT_NE(openCounter(), nullptr);
    // The mark was seeded as 1, and the default of -1 tells a stored 0 from a missing value.
    EXPECT_EQ(profile->getInt("ch5_character_visited", -1), 0);
    EXPECT_EQ(TutorialSystem::getInstance()->step, 117);
}

TEST_F(CounterSetUpTest, EveryMorningStartsTheDaysCountsAndPricesAgain) {
    AchievementSystem* achievements = AchievementSystem::getInstance();
    // Two mornings in a row, with the values spoiled again before each, show that the reset
    // belongs to every opening and not just to the first.
    for (int day : {2, 3}) {
        // What yesterday left: nine served, the helper raised to 5 gems, the hint to 4, a scored pizza.
        achievements->setStat(9, false, "served_customers");
        AnswerPrices::getInstance().helpPriceGems = 5;
        AnswerPrices::getInstance().ch5HintPriceGems = 4;
        // Seeded away from 1 like the other two prices, so that a reset reaching too far would
        // show.
        AnswerPrices::getInstance().visitStayPriceGems = 3;
        profile->addTodayScores({80.0f});
        ASSERT_NE(openCounter(day), nullptr);
        EXPECT_EQ(achievements->getVariableValue("served_customers"), 0) << day;
        EXPECT_EQ(AnswerPrices::getInstance().helpPriceGems, 1) << day;
        EXPECT_EQ(AnswerPrices::getInstance().ch5HintPriceGems, 1) << day;
        EXPECT_EQ(AnswerPrices::getInstance().visitStayPriceGems, 3) << "a visit scene's stay is not a counter price";
        EXPECT_EQ(profile->getTodayAverageScore(), 0.0f) << day;
    }
}

}  // namespace
