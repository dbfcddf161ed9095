// The statistics client against the in-process server: when the two batches go out, what an error answer does to
// them, what the cache files keep across a restart of the game, and what the day's record counts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/services/FileUtils.h"
#include "game/net/Analytics.h"
#include "game/net/ServerConnection.h"
#include "game/net/ServerMessageKinds.h"
#include "platform/GameSettings.h"
#include "support/RunningSceneTest.h"
#include "support/ScopedEnv.h"
#include "support/ServerExchange.h"
#include "support/TempWritableFolder.h"

namespace {

constexpr const char* kStatisticsAddress = "http://127.0.0.1:9/analytics";
// The value must not be 0, because an id of 0 stands for a player who has no user id yet.
constexpr uint32_t kKnownUser = 777;

// Each test starts with every condition for posting met: an address, an age of 30, a user id and
// the current data version. A test then takes away the condition it is about. Batches go to a
// ServerExchange, which answers them with success unless a test replaces the answer.
class AnalyticsTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        // After the harness's reset, which gives the engine's file access back its own folder.
        ASSERT_TRUE(folder_.create("analytics"));
        // The address goes into the environment before the settings are loaded, and all of it is
        // in place before a test first asks for the client.
        setenv("FORNALIA_SECONDARY_SERVER_URL", kStatisticsAddress, 1);
        platform::GameSettings::getInstance().load();
        PlayerProfile* player = profile();
        player->load();
        player->setInt("player_age", 30, true);
        player->setAnalyticsId(kKnownUser);
        // With the current version on record the client reads its caches as they are; an older one
        // makes it empty them first, which a test below relies on.
        player->setAnalyticsLastApiVersion(Analytics::kDataVersion);
        player->setDay(4);
        server = test_support::ServerExchange::install();
        // This is the answer for a batch that was received. Tests about errors put another
        // function under the same key.
        server->answers[AdvConsolidatedAnalyticsMessage::kMessageId] = [](const ServerMessage&) {
            return std::make_unique<ConsolidatedAnalyticsResult>();
        };
    }
    void TearDown() override {
        // The environment outlives the test, so the address is removed and the settings are loaded
        // once more. The temporary folder goes last, after the base fixture has finished with it.
        unsetenv("FORNALIA_SECONDARY_SERVER_URL");
        platform::GameSettings::getInstance().load();
        RunningSceneTest::TearDown();
        folder_.remove();
    }

    static PlayerProfile* profile() { return PlayerProfile::getInstance(); }
    static Analytics* client() { return Analytics::getInstance(); }
    // The game closes and starts again: a new client reads the caches.
    static Analytics* restart() {
        // Pointers to the old client dangle after this call, as do pointers to its batches and day
        // record, so tests assign the result to their own pointer again.
        Analytics::destroyInstance();
        return Analytics::getInstance();
    }
    // The generic events' texts of a batch, in order.
    static std::vector<std::string> eventTexts(const AdvConsolidatedAnalyticsMessage* batch) {
        std::vector<std::string> texts;
        // No batch gives an empty list, so a comparison fails with a readable difference instead
        // of a crash.
        if (!batch) return texts;
        for (ServerMessage* message : batch->getMessages())
            if (message->getMessageId() == GenericEvent::kMessageId)
                texts.push_back(static_cast<GenericEvent*>(message)->text(0));
        return texts;
    }
    // The kinds in the last batch the server got.
    std::vector<uint8_t> lastBatchKinds() const {
        std::vector<uint8_t> kinds;
        // When there is no such batch the cast gives null and the list stays empty, which a caller
        // can compare like any other result.
        if (const auto* batch = dynamic_cast<const AdvConsolidatedAnalyticsMessage*>(
                server->last(AdvConsolidatedAnalyticsMessage::kMessageId)))
            for (ServerMessage* message : batch->getMessages()) kinds.push_back(message->getMessageId());
        return kinds;
    }
    bool fileExists(const char* name) const {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        return files->isFileExist(files->getWritablePath() + name);
    }

    test_support::TempWritableFolder folder_;
    std::shared_ptr<test_support::ServerExchange::State> server;
};

// The messages are logged only after 419.99 seconds, because anything queued earlier would have
// left with one of the fast batches. The test then walks through three moments: the normal batch
// becoming due, the fast one being turned away, and the fast one going out.
TEST_F(AnalyticsTest, TheNormalBatchIsDueAfter420SecondsAndTheFastOneWaitsThatFrame) {
    Analytics* analytics = client();
    for (int i = 0; i < 20; ++i) analytics->update(20.0f);  // 400 s; the fast timer has just restarted
    analytics->update(19.99f);
    ASSERT_EQ(server->count(AdvConsolidatedAnalyticsMessage::kMessageId), 0u) << "both batches were empty";
    analytics->logGenericEvent("NORMAL");
    analytics->registerSyncId("account-1");
    // Holding the answers keeps the normal batch in flight for as long as the test needs it there.
    server->hold = true;

    analytics->update(0.02f);  // 420.01 s: the normal batch goes; the fast one is past 20 s but waits
    EXPECT_EQ(server->count(AdvConsolidatedAnalyticsMessage::kMessageId), 1u);
    EXPECT_EQ(lastBatchKinds(), std::vector<uint8_t>{GenericEvent::kMessageId});
    EXPECT_EQ(analytics->getFastQueuedCount(), 1u);
    // 19.99 and 0.02 make 20.01 seconds, so the fast batch was due in this frame as well. Its
    // timer was left running, which makes it try again in the very next frame.
    EXPECT_GT(analytics->getFastBatchTimer(), Analytics::kFastBatchIntervalSeconds);

    // While the normal batch is out the fast one is not posted; its timer starts again.
    analytics->update(0.01f);
    EXPECT_EQ(server->count(AdvConsolidatedAnalyticsMessage::kMessageId), 1u);
    // A fast batch that is turned away costs a full interval: with the timer back at 0 the message
    // waits for another 20 seconds, which the 20.01 below supplies.
    EXPECT_FLOAT_EQ(analytics->getFastBatchTimer(), 0.0f);

    server->release();
    // The held answer has been released, and after a frame the client no longer counts the batch
    // as in flight, so the fast one may follow.
    stepFrames(1);
    EXPECT_FALSE(analytics->isBatchInFlight()) << "the server has it";
    analytics->update(20.01f);
    EXPECT_EQ(server->count(AdvConsolidatedAnalyticsMessage::kMessageId), 2u);
    EXPECT_EQ(lastBatchKinds(), std::vector<uint8_t>{RegisterSyncIDRequest::kMessageId});
}

// Both batches are sent by direct calls, so the timers play no part and only the conditions
// decide.
TEST_F(AnalyticsTest, BatchesArePostedOnlyWhenEveryConditionHolds) {
    struct Case {
        const char* what;
        const char* address;
        int age;
        uint32_t userId;
        bool queued;
        bool normalPosted;
        bool fastPosted;
    };
    const Case cases[] = {
        {"everything holds", kStatisticsAddress, 30, kKnownUser, true, true, true},
        {"no statistics address", "", 30, kKnownUser, true, false, false},
        {"too young to share data", kStatisticsAddress, 15, kKnownUser, true, false, false},
        {"nothing queued", kStatisticsAddress, 30, kKnownUser, false, false, false},
        {"no user id yet: only the fast batch", kStatisticsAddress, 30, 0, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setenv("FORNALIA_SECONDARY_SERVER_URL", c.address, 1);
        platform::GameSettings::getInstance().load();
        profile()->setInt("player_age", c.age, true);
        profile()->setAnalyticsId(c.userId);
        server->sent.clear();
        // The client is made after the case's address, age and user id have been set, so that it
        // starts under them and not under those of the case before.
        Analytics* analytics = restart();
        if (c.queued) {
            analytics->logGenericEvent("EVENT");
            analytics->registerSyncId("account-1");
        }
        analytics->sendBatch();
        EXPECT_EQ(server->count(AdvConsolidatedAnalyticsMessage::kMessageId), c.normalPosted ? 1u : 0u);
        // The normal batch has to be answered first; while it is in flight the fast one would be
        // held back for that reason and the case would prove nothing.
        stepFrames(1);
        analytics->sendFastBatch();
        // The count runs over both batches, since they travel as the same kind of message: two
        // when everything holds, one when there is no user id.
        const size_t expected = (c.normalPosted ? 1u : 0u) + (c.fastPosted ? 1u : 0u);
        EXPECT_EQ(server->count(AdvConsolidatedAnalyticsMessage::kMessageId), expected);
        if (c.fastPosted) {
            EXPECT_EQ(static_cast<const AdvConsolidatedAnalyticsMessage*>(
                          server->last(AdvConsolidatedAnalyticsMessage::kMessageId))
                          ->number(0),
                      c.userId)
                << "the fast batch carries the id it has, 0 included";
        }
        // The fast batch gets its answer before the next case replaces the client that is waiting
        // for it.
        stepFrames(1);
    }
}

// A and B are out when C is logged, and then the error arrives. The failed messages must return
// ahead of C, or the server would later get the events out of order.
TEST_F(AnalyticsTest, AnErrorAnswerPutsTheBatchBackInFrontOfTheNewerMessages) {
    struct Case {
        int code;
        size_t activations;  // error 6 asks for a new user id
    };
    // Both errors put the batch back in the same way; they differ in that 6 also sends one
    // activation and 8 sends none.
    for (const Case& c : {Case{8, 0}, Case{6, 1}}) {
        SCOPED_TRACE(c.code);
        server->sent.clear();
        Analytics* analytics = restart();
        server->answers[AdvConsolidatedAnalyticsMessage::kMessageId] = [code = c.code](const ServerMessage&) {
            return std::make_unique<ErrorMessage>(code, "");
        };
        analytics->logGenericEvent("A");
        analytics->logGenericEvent("B");
        analytics->sendBatch();
        ASSERT_TRUE(analytics->isBatchInFlight());
        // This message is queued while the batch is away, so it is already waiting when the others
        // return.
        analytics->logGenericEvent("C");
        stepFrames(1);
        EXPECT_FALSE(analytics->isBatchInFlight());
        EXPECT_EQ(eventTexts(analytics->getBatch()), (std::vector<std::string>{"A", "B", "C"}));
        EXPECT_EQ(server->count(StatisticsActivate::kMessageId), c.activations);
    }
}

TEST_F(AnalyticsTest, AnUnfinishedDayComesBackFromTheCacheAsTheRunningRecord) {
    // Without a user id the normal batch waits, so what the cache holds stays in it.
    profile()->setAnalyticsId(0);
    Analytics* analytics = restart();
    ASSERT_EQ(analytics->getDayStats()->getDay(), 4u);
    // This count marks the record, so that after the restart it can be told from a new and empty
    // one for the same day.
    analytics->getDayStats()->add(DayStatsEvent::kPizzasRated, 3);
    analytics->logGenericEvent("KEPT");
    // The game day moved on without the night (a server command): the day-4 record is filed unfinished.
    profile()->setDay(5);
    // The running record is for day 4 and the profile says 5, so the old record is queued
    // unfinished and a new one begins. The queue then holds two messages, KEPT and the record.
    analytics->closeDayIfChanged();
    EXPECT_EQ(analytics->getDayStats()->getDay(), 5u);
    EXPECT_EQ(analytics->getQueuedCount(), 2u);
    // Saving takes the unfinished record out of the batch in memory, so it cannot also be sent
    // from there while the file holds it for the next start.
    analytics->saveCache();
    EXPECT_EQ(eventTexts(analytics->getBatch()), std::vector<std::string>{"KEPT"}) << "the record is in the file only";

    analytics = restart();
    ASSERT_NE(analytics->getDayStats(), nullptr);
    // The profile still says day 5, yet the running record is the one of day 4: the cached record
    // takes precedence over a new one for today.
    EXPECT_EQ(analytics->getDayStats()->getDay(), 4u);
    EXPECT_EQ(analytics->getDayStats()->get(DayStatsEvent::kPizzasRated), 3);
    EXPECT_FALSE(analytics->getDayStats()->isFinished());
    EXPECT_EQ(analytics->getQueuedCount(), 1u) << "and not in the batch";
    // The days differ again, 4 against 5, so the restored record is filed a second time and the
    // queue goes from one message to two.
    analytics->closeDayIfChanged();
    EXPECT_EQ(analytics->getQueuedCount(), 2u) << "the next counter files it again";
}

// Messages cached under another data version are thrown away, not converted. Two restarts are
// needed to show that this happens in the files and not just in memory.
TEST_F(AnalyticsTest, ANewDataVersionRewritesBothCachesEmptyBeforeReadingThem) {
    Analytics* analytics = client();
    analytics->logGenericEvent("OLD");
    analytics->registerSyncId("account-1");
    analytics->saveCache();
    analytics->saveFastCache();
    // The caches have just been written under the current version; lowering the number on record
    // makes them look like those of an older game.
    profile()->setAnalyticsLastApiVersion(Analytics::kDataVersion - 1);
    analytics = restart();
    EXPECT_EQ(analytics->getQueuedCount(), 0u);
    EXPECT_EQ(analytics->getFastQueuedCount(), 0u);
    EXPECT_EQ(profile()->getAnalyticsLastApiVersion(), Analytics::kDataVersion);
    // The version is current by now, so this start reads the files as they are. If the first
    // restart had merely skipped them, OLD would come back here.
    analytics = restart();
    EXPECT_EQ(analytics->getQueuedCount(), 0u) << "the files were written empty";
    EXPECT_EQ(analytics->getFastQueuedCount(), 0u);
}

// Each of the two queues holds one message, and each is saved to its file, so the test can tell
// what a reset takes and what it leaves.
TEST_F(AnalyticsTest, ResetForgetsTheUserAndTheNormalCacheButKeepsTheFunnels) {
    Analytics* analytics = client();
    ASSERT_EQ(analytics->getUserId(), kKnownUser);
    analytics->logGenericEvent("GONE");
    analytics->registerSyncId("account-1");
    analytics->saveCache();
    analytics->saveFastCache();
    ASSERT_TRUE(fileExists(Analytics::kCacheFile));
    analytics->reset();
    // The id is cleared in the client and in the profile; if the profile kept it, the next start
    // would bring the old user back.
    EXPECT_EQ(analytics->getUserId(), 0u);
    EXPECT_EQ(profile()->getAnalyticsId(), 0u);
    EXPECT_FALSE(fileExists(Analytics::kCacheFile));
    EXPECT_EQ(analytics->getQueuedCount(), 0u);
    // The account message in the fast queue survives, while the normal queue and its file are
    // gone.
    EXPECT_EQ(analytics->getFastQueuedCount(), 1u);
    // A running day record exists right after the reset, so counters can go on being added to it.
    ASSERT_NE(analytics->getDayStats(), nullptr);
    EXPECT_EQ(server->count(StatisticsActivate::kMessageId), 1u) << "a new id is asked for";
}

// With a limit of 2000, 2005 messages are logged, E0 to E2004. Without a user id the five oldest
// are dropped and E5 comes first; with an id there is no such limit and E0 is still in front.
TEST_F(AnalyticsTest, WithoutAUserIdTheNormalBatchKeepsItsNewest2000Messages) {
    struct Case {
        uint32_t userId;
        size_t kept;
        const char* first;
    };
    const size_t logged = Analytics::kMostWaitingWithoutUser + 5;
    for (const Case& c : {Case{0, Analytics::kMostWaitingWithoutUser, "E5"}, Case{kKnownUser, logged, "E0"}}) {
        SCOPED_TRACE(c.userId);
        profile()->setAnalyticsId(c.userId);
        Analytics* analytics = restart();
        for (size_t i = 0; i < logged; ++i) analytics->logGenericEvent("E" + std::to_string(i));
        const std::vector<std::string> texts = eventTexts(analytics->getBatch());
        ASSERT_EQ(texts.size(), c.kept);
        EXPECT_EQ(texts.front(), c.first);
        EXPECT_EQ(texts.back(), "E" + std::to_string(logged - 1));
    }
}

TEST_F(AnalyticsTest, FunnelPointsCountOnceUpwardsForFreshInstallsInTheUnitedStates) {
    struct Case {
        const char* locale;
        bool fresh;
        int point;
        bool queued;
        int highestAfter;
    };
    // The rows run in order against one client and one profile. Point 6 is queued, a second 6 and
    // a 4 are not above it, and 8 is queued. The German locale stops 10 and the old install stops
    // 11, and neither raises the highest point from 8.
    const Case cases[] = {
        {"en_US.UTF-8", true, 6, true, 6}, {"en_US.UTF-8", true, 6, false, 6},  {"en_US.UTF-8", true, 4, false, 6},
        {"en_US.UTF-8", true, 8, true, 8}, {"de_DE.UTF-8", true, 10, false, 8}, {"en_US.UTF-8", false, 11, false, 8},
    };
    Analytics* analytics = client();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " point " + std::to_string(c.point));
        test_support::ScopedEnv locale("LC_ALL", c.locale);
        profile()->setFreshInstall(c.fresh);
        // Five seconds move the fast timer away from 0, so that the check for 0 below can show a
        // restart. The timer gets no further than 15 seconds, at the fourth row, which is short of
        // the 20 at which a batch would leave and empty the queue being counted.
        analytics->update(5.0f);
        const size_t before = analytics->getFastQueuedCount();
        analytics->logFunnelPoint(c.point);
        EXPECT_EQ(analytics->getFastQueuedCount(), before + (c.queued ? 1 : 0));
        EXPECT_EQ(profile()->getInt("STATS_HIGHEST_FUNNEL", -1), c.highestAfter);
        if (c.queued) {
            EXPECT_FLOAT_EQ(analytics->getFastBatchTimer(), 0.0f) << "the fast timer starts again";
        }
        // The last point is noted for every call, also when the point is not queued.
        EXPECT_EQ(analytics->getLastFunnelPoint(), c.point);
    }
    const auto* funnel = static_cast<const AdvFunnelPointsEvent*>(analytics->getFastBatch()->getMessages().front());
    EXPECT_EQ(funnel->text(1), profile()->getAbTestGroup());
}

// The first band threshold is the border: a score equal to it is only counted, and one point less
// is listed with its details. Both pizzas appear in the count of rated ones.
TEST_F(AnalyticsTest, PizzasBelowTheAverageBandAreListedTheRestOnlyCounted) {
    CSVManager::getInstance()->loadAll(5);
    const int average = CSVManager::getInstance()->getBandThresholds()[0];
    ASSERT_GT(average, 0);
    Analytics* analytics = client();
    analytics->logZuzuzScore(average, 12, 8, 1, 30, 2, "en", "en");
    // The slice count of 300 does not fit into one byte, so 300 - 256 = 44 is what the listed
    // event carries.
    analytics->logZuzuzScore(average - 1, 13, 300, 1, 40, 1, "pt", "pt_BR");
    const DayStatsEvent* day = analytics->getDayStats();
    EXPECT_EQ(day->get(DayStatsEvent::kPizzasRated), 2);
    ASSERT_EQ(day->scoreCount(), 1u);
    const auto* listed = static_cast<const ZuzuzScoreEvent*>(day->score(0));
    EXPECT_EQ(listed->number(0), static_cast<uint32_t>(average - 1));
    EXPECT_EQ(listed->number(1), 13u);
    EXPECT_EQ(listed->number(2), 300u % 256) << "one byte of the slice count";
    EXPECT_EQ(listed->text(7), "pt_BR");
}

// The profile's provisional session decides where a purchase goes: bought inside it, the item
// joins the day's record; bought after it, the item becomes a message of its own in the normal
// batch.
TEST_F(AnalyticsTest, PurchasesOfAPlayedDayTravelWithItsRecordTheNightsGoOnTheirOwn) {
    Analytics* analytics = client();
    // The price names funds twice on purpose. The item event takes the first entry, 700, and does
    // not add the 50.
    const Price booster{{Price::kFunds, 700}, {Price::kGems, 2}, {Price::kFunds, 50}};
    profile()->beginProvisionalSession();
    analytics->logOvenBoosterBought(4, booster);
    profile()->endProvisionalSession(true);
    analytics->logDecorationBought(4, Price{{Price::kGems, 9}}, "chairs_red", "1_SHOP_WALL");

    ASSERT_EQ(analytics->getDayStats()->itemCount(), 1u);
    const auto* dayItem = static_cast<const ItemBoughtEvent*>(analytics->getDayStats()->item(0));
    EXPECT_EQ(dayItem->text(2), "OvenBooster");
    EXPECT_EQ(dayItem->number(3), 700u) << "the first funds entry";
    EXPECT_EQ(dayItem->number(4), 2u);
    EXPECT_EQ(dayItem->number(5), 6u);
    EXPECT_EQ(dayItem->text(6), "N/A");
    const auto messages = analytics->getBatch()->getMessages();
    // The booster is not in the batch, or it would be reported twice, once here and once with the
    // day's record.
    ASSERT_EQ(messages.size(), 1u);
    const auto* nightItem = static_cast<const ItemBoughtEvent*>(messages[0]);
    // A message that travels on its own carries the user id itself.
    EXPECT_EQ(nightItem->getUserId(), kKnownUser);
    EXPECT_EQ(nightItem->number(5), 1u);
    EXPECT_EQ(nightItem->text(6), "1_SHOP_WALL");
}

TEST_F(AnalyticsTest, RestartingTheDayKeepsTheGemsTheServerGranted) {
    Analytics* analytics = client();
    profile()->beginProvisionalSession();
    analytics->logOvenBoosterBought(4, Price{{Price::kFunds, 700}});
    // Gems are named twice and add up to 3 + 2 = 5, unlike the funds of an item event. Currency 7
    // is neither funds nor gems and is left out. The funds come to 700, not 1400, so logging the
    // booster above did not count its price as spent.
    analytics->logCurrencySpent(Price{{Price::kFunds, 700}, {Price::kGems, 3}, {Price::kGems, 2}, {7, 99}});
    // Of this price the gems are counted as granted; the call below does the reverse and takes the
    // funds, 60, for the quests.
    analytics->logGemsGranted(Price{{Price::kGems, 5}, {Price::kFunds, 40}});
    analytics->logQuestFunds(Price{{Price::kFunds, 60}, {Price::kGems, 1}});
    DayStatsEvent* day = analytics->getDayStats();
    EXPECT_EQ(day->get(DayStatsEvent::kFundsSpent), 700);
    EXPECT_EQ(day->get(DayStatsEvent::kGemsSpent), 5) << "entries of one currency add up; others are ignored";
    EXPECT_EQ(day->get(DayStatsEvent::kQuestFunds), 60);

    // The attempt's items and counters are cleared. The granted gems stay, as does the day number,
    // so the record still belongs to day 4.
    day->resetCounters();
    EXPECT_EQ(day->itemCount(), 0u) << "the booster goes with the attempt";
    EXPECT_EQ(day->get(DayStatsEvent::kFundsSpent), 0);
    EXPECT_EQ(day->get(DayStatsEvent::kQuestFunds), 0);
    EXPECT_EQ(day->get(DayStatsEvent::kGrantedGems), 5);
    EXPECT_EQ(day->getDay(), 4u);
    // The session opened at the top is closed, so the profile is not left inside it.
    profile()->endProvisionalSession(false);
}

// No frame is stepped between the flush and the checks, so the record must have been posted by the
// call itself, without waiting for the fast timer.
TEST_F(AnalyticsTest, AFinishedDayGoesOutWithTheFastBatchTheSameFrame) {
    Analytics* analytics = client();
    analytics->getDayStats()->add(DayStatsEvent::kCustomersServed, 9);
    // The profile moves on before the day is finished, as it does at night. The record keeps the
    // day it was opened with, so the one sent says 4 while the new one says 5.
    profile()->setDay(5);  // the night has advanced the day
    analytics->finishDay(1200, 14);
    EXPECT_EQ(analytics->getDayStats()->getDay(), 5u) << "the next day's record";
    analytics->flushDayEvents();
    // The batch holds the day's record and nothing else.
    ASSERT_EQ(lastBatchKinds(), std::vector<uint8_t>{DayStatsEvent::kMessageId});
    const auto* batch =
        static_cast<const AdvConsolidatedAnalyticsMessage*>(server->last(AdvConsolidatedAnalyticsMessage::kMessageId));
    const auto* sent = static_cast<const DayStatsEvent*>(batch->getMessages()[0]);
    EXPECT_TRUE(sent->isFinished());
    EXPECT_EQ(sent->getDay(), 4u);
    // The count made during play and the funds given to finishDay() arrive in the same record,
    // which is also marked with the user id.
    EXPECT_EQ(sent->get(DayStatsEvent::kCustomersServed), 9);
    EXPECT_EQ(sent->get(DayStatsEvent::kFunds), 1200);
    EXPECT_EQ(sent->getUserId(), kKnownUser);
}

// The player has opted out while the address, the age and the user id all still allow posting, so
// the refusal alone must stop every route: both batches, the activation, the reset log, the
// profile file and a diagnostic.
TEST_F(AnalyticsTest, WithoutConsentNothingIsSentAndNoStatisticsFileIsWritten) {
    profile()->setDataCollectionOptOut(true);
    // A version that is out of date makes the client rewrite its caches at the start, so this also
    // checks that the rewriting creates no file without consent.
    profile()->setAnalyticsLastApiVersion(0);
    Analytics* analytics = restart();
    analytics->logGenericEvent("QUEUED");
    analytics->registerSyncId("account-1");
    analytics->activate();
    analytics->sendResetDataLog("MANUAL_RESET", "account-1", 4);
    analytics->sendProfileFile();
    Analytics::sendGenericEvent("DIAGNOSTIC");
    // This is past both the 420 and the 20 seconds, so neither batch is kept back by its timer.
    analytics->update(500.0f);
    analytics->saveCache();
    analytics->saveFastCache();
    stepFrames(2);
    EXPECT_TRUE(server->sent.empty());
    EXPECT_FALSE(fileExists(Analytics::kCacheFile));
    EXPECT_FALSE(fileExists(Analytics::kFastCacheFile));
    // The one message is QUEUED. The diagnostic and the reset log did not join the queue when they
    // could not be sent.
    EXPECT_EQ(analytics->getQueuedCount(), 1u) << "still queued in memory";
}

}  // namespace

namespace {

// A request holds its owner (the statistics client, a title) only while it is in flight: answered, or given up
// by the server's side without an answer, it lets the owner go.
TEST_F(AnalyticsTest, ARequestLetsItsOwnerGoWhetherAnsweredOrGivenUp) {
    // Each row ends the request in its own way: releasing the exchange delivers an answer, while
    // clearing the held requests destroys them without calling back. That gives one answer and
    // none.
    const struct {
        const char* kind;
        void (*end)(test_support::ServerExchange::State&);
        int answers;
    } cases[] = {
        {"answered", [](test_support::ServerExchange::State& s) { s.release(); }, 1},
        {"given up", [](test_support::ServerExchange::State& s) { s.held.clear(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        server->hold = true;
        const engine::RefPtr<engine::Node> owner(engine::Node::create());
        // The count is taken before sending, so the test depends on the difference and not on how
        // many references a new node starts with.
        const unsigned before = owner->getReferenceCount();
        GenericEvent event;
        event.setText(0, "owner check");
        int answers = 0;
        // The callback counts its calls through a reference to a local, which is sound because the
        // request is ended before the iteration is over. The comma makes it count first and then
        // return true.
        ServerConnection::getInstance()->send(event, owner.get(), Analytics::kShortTimeoutSeconds, kStatisticsAddress,
                                              [&](ServerMessage*) { return ++answers, true; });
        ASSERT_EQ(server->held.size(), 1u);
        EXPECT_GT(owner->getReferenceCount(), before) << "held while in flight";
        c.end(*server);
        // The count must be back where it began in both rows. A request that kept its owner after
        // being given up would keep that object alive for good.
        EXPECT_EQ(owner->getReferenceCount(), before);
        EXPECT_EQ(answers, c.answers);
    }
}

}  // namespace
