/*
 * Runs StoreClient against files in a throw-away folder and checks its stats, achievements,
 * leaderboards, user id and tickets. Requests only queue an answer; runCallbacks() delivers it to
 * a callback or listener, so the helpers ask, pump once and hand back the result. A later run of
 * the game is played by destroying one client and starting another on the same folder, which
 * leaves only what was written to disk. The store setting has to be loaded before init(), because
 * a switched-off store refuses to start.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "support/NamedPipe.h"
#include "platform/GameSettings.h"
#include "platform/StoreClient.h"
#include "platform/StoreLeaderboards.h"
#include "platform/StoreUserStats.h"

namespace platform {
namespace {

using platform_test::ScopedEnv;
using platform_test::TempFolder;

// Turns each notification into a line of text in order of arrival, so a test can compare content,
// order and count in one step.
struct RecordingListener : StoreUserStats::Listener {
    std::vector<std::string> events;
    void onUserStatsReceived(uint32_t appId, StoreResult r) override {
        events.push_back("received " + std::to_string(appId) + " " + std::to_string(int(r)));
    }
    void onUserStatsStored(uint32_t, StoreResult r) override { events.push_back("stored " + std::to_string(int(r))); }
    void onAchievementStored(uint32_t, const std::string& name) override { events.push_back("achievement " + name); }
};

// A running client on a fresh folder; more clients on the same folder stand for later runs of the game.
class StoreClientTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the store variable is already unset and the
    // singletons are fresh when the settings are loaded.
    StoreClientTest() { GameSettings::getInstance().load(); }

    std::unique_ptr<StoreClient> startClient() {
        // Has to be the folder that folder_.write("store/...") fills, since a test plants a board
        // file there before it starts a client.
        auto client = std::make_unique<StoreClient>(folder_.path() + "store");
        EXPECT_TRUE(client->init());
        return client;
    }
    // Asks for the stats and pumps once, as the game does before touching achievements.
    std::unique_ptr<StoreClient> startClientWithStats() {
        auto client = startClient();
        // This only queues the request; the pump on the next line marks the stats as received, and
        // until then achievements can be neither read nor set.
        client->userStats().requestCurrentStats();
        client->runCallbacks();
        EXPECT_TRUE(client->userStats().statsReceived());
        return client;
    }
    // The callback writes to a local by reference, so the pump must come before the return. The
    // result stays 0 when no answer arrives.
    LeaderboardHandle find(StoreClient& client, const std::string& name) {
        LeaderboardHandle handle = 0;
        client.leaderboards().findLeaderboard(name, [&](LeaderboardHandle h) { handle = h; });
        client.runCallbacks();
        return handle;
    }
    // What start and end mean depends on the range: Global takes ranks counted from 1 with both
    // ends included, while GlobalAroundUser takes offsets from the local account's own rank.
    std::vector<LeaderboardEntry> download(StoreClient& client, LeaderboardHandle board, LeaderboardRange range,
                                           int start, int end) {
        std::vector<LeaderboardEntry> got;
        client.leaderboards().downloadEntries(board, range, start, end,
                                              [&](const std::vector<LeaderboardEntry>& e) { got = e; });
        client.runCallbacks();
        return got;
    }

    // Declared first so that the variable is unset before the folder and the settings come to
    // life.
    ScopedEnv store_{"FORNALIA_STORE", std::nullopt};
    TempFolder folder_;
};

TEST_F(StoreClientTest, AnswersArriveOnlyAtTheNextPump) {
    auto client = startClient();
    RecordingListener listener;
    client->userStats().addListener(&listener);

    ASSERT_TRUE(client->userStats().requestCurrentStats());
    bool achieved = false;
    // Nothing may be delivered from inside the request itself; callers can rely on their listener
    // staying quiet until they pump.
    EXPECT_TRUE(listener.events.empty());
    EXPECT_FALSE(client->userStats().getAchievement("ACH_A", achieved)) << "values before the answer";
    EXPECT_FALSE(client->userStats().setAchievement("ACH_A"));

    // An answer asked for from inside a delivery waits for the following pump.
    LeaderboardHandle found = 0;
    // The outer answer arrives in the first pump and queues the inner lookup, so found is still 0
    // after that pump and is set by the second. Delivering new requests in the same pump could
    // keep it going for ever.
    client->leaderboards().findLeaderboard("Days Open", [&](LeaderboardHandle h) {
        client->leaderboards().findLeaderboard("Days Open", [&](LeaderboardHandle again) { found = again; });
    });
    client->runCallbacks();
    EXPECT_EQ(listener.events, std::vector<std::string>{"received " + std::to_string(StoreClient::kAppId) + " 1"});
    EXPECT_EQ(found, 0u);
    client->runCallbacks();
    EXPECT_NE(found, 0u);
    EXPECT_EQ(listener.events.size(), 1u);

    // Withdrawn answers and removed listeners get nothing.
    StoreCallId call = client->leaderboards().findLeaderboard("X", [&](LeaderboardHandle) { ADD_FAILURE(); });
    EXPECT_TRUE(client->cancelCall(call));
    client->userStats().requestCurrentStats();
    // Removed between the request and its answer: delivery goes to the listeners present at the
    // pump, not to those present when the request was made.
    client->userStats().removeListener(&listener);
    client->runCallbacks();
    EXPECT_EQ(listener.events.size(), 1u);
}

TEST_F(StoreClientTest, AchievementsAndStatsPersistOnlyOnceStored) {
    {
        auto client = startClientWithStats();
        RecordingListener listener;
        client->userStats().addListener(&listener);
        auto& stats = client->userStats();
        EXPECT_TRUE(stats.setAchievement("achievement01"));
        EXPECT_TRUE(stats.setAchievement("achievement02"));
        EXPECT_TRUE(stats.setStat("pizzas", int32_t(42)));
        EXPECT_TRUE(stats.setStat("best", 3.25f));
        EXPECT_TRUE(stats.storeStats());
        client->runCallbacks();
        // The stored notice comes first, then one notice for each newly unlocked achievement, here
        // in the order they were set.
        EXPECT_EQ(listener.events,
                  (std::vector<std::string>{"stored 1", "achievement achievement01", "achievement achievement02"}));
        // Unlocked again: no second announcement. Cleared and changed without storing: lost with the run.
        listener.events.clear();
        stats.setAchievement("achievement01");
        stats.storeStats();
        client->runCallbacks();
        EXPECT_EQ(listener.events, std::vector<std::string>{"stored 1"});
        // No storeStats() follows these two changes, so the next run must still see achievement02
        // unlocked and 42 pizzas, not 7.
        stats.clearAchievement("achievement02");
        stats.setStat("pizzas", int32_t(7));
        // The listener is a local declared after the client and so is destroyed before it;
        // removing it leaves the client no dangling pointer.
        client->userStats().removeListener(&listener);
    }
    auto client = startClientWithStats();
    auto& stats = client->userStats();
    // Starting values differ from the expected ones, so a getter that leaves its output untouched
    // is caught: a3 must be turned to false and never from -1 to 0.
    bool a1 = false, a2 = false, a3 = true;
    int32_t pizzas = 0, never = -1;
    float best = 0;
    ASSERT_TRUE(stats.getAchievement("achievement01", a1));
    stats.getAchievement("achievement02", a2);
    stats.getAchievement("achievement03", a3);
    stats.getStat("pizzas", pizzas);
    stats.getStat("never_set", never);
    stats.getStat("best", best);
    EXPECT_TRUE(a1);
    EXPECT_TRUE(a2);
    EXPECT_FALSE(a3);
    EXPECT_EQ(pizzas, 42);
    EXPECT_EQ(never, 0);
    EXPECT_FLOAT_EQ(best, 3.25f);
    // The display name is the achievement's own id here.
    EXPECT_EQ(stats.getAchievementDisplayAttribute("achievement01", "name"), "achievement01");
}

TEST_F(StoreClientTest, KeepBestAndForcedUploads) {
    auto client = startClient();
    LeaderboardHandle board = find(*client, "Superb Pizzas");
    ASSERT_NE(board, 0u);
    struct Step {
        LeaderboardUploadMethod method;
        int32_t score;
        int32_t kept;
        bool changed;
    };
    // The steps build on each other: 100 is kept, 50 and a second 100 change nothing, 150 replaces
    // it, and the forced 20 wins although it is lower. An equal score must report no change.
    const Step steps[] = {
        {LeaderboardUploadMethod::KeepBest, 100, 100, true},   // first score
        {LeaderboardUploadMethod::KeepBest, 50, 100, false},   // lower keeps the old
        {LeaderboardUploadMethod::KeepBest, 100, 100, false},  // equal keeps the old
        {LeaderboardUploadMethod::KeepBest, 150, 150, true},   // higher replaces
        {LeaderboardUploadMethod::ForceUpdate, 20, 20, true},  // forced replaces even when lower
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.score);
        // Captured by reference, so the pump has to run before this pass of the loop ends.
        LeaderboardUploadResult result;
        client->leaderboards().uploadScore(board, step.method, step.score,
                                           [&](const LeaderboardUploadResult& r) { result = r; });
        client->runCallbacks();
        EXPECT_TRUE(result.success);
        EXPECT_EQ(result.scoreChanged, step.changed);
        // With no friends in play, the Friends range gives back just the local account's entry,
        // which shows the score really kept and not only the one reported.
        auto mine = download(*client, board, LeaderboardRange::Friends, 0, 0);
        ASSERT_EQ(mine.size(), 1u);
        EXPECT_EQ(mine[0].score, step.kept);
        EXPECT_EQ(mine[0].userId, client->getUserId());
        EXPECT_EQ(mine[0].userName, client->getPersonaName());
    }
    // Five uploads by one account leave a single entry, as each replaces or keeps the old one and
    // none is added.
    EXPECT_EQ(client->leaderboards().getLeaderboardEntryCount(board), 1);
}

TEST_F(StoreClientTest, DownloadsAreRankedAndBoardsPersist) {
    // Rivals from a board file of an earlier run; the local account joins with 70, tying with user 3.
    folder_.write("store/leaderboards.txt",
                  "board\tDays Open\n"
                  "entry\t2\t50\tBea\n"
                  "entry\t1\t90\tAda\n"
                  "entry\t3\t70\tCal\n"
                  "entry\t4\t10\tDev\n"
                  "board\tBest Day Pizzas\n");
    {
        auto client = startClient();
        LeaderboardHandle board = find(*client, "Days Open");
        // Uploaded without a callback, which is optional; the score still has to reach the board
        // and the next run.
        client->leaderboards().uploadScore(board, LeaderboardUploadMethod::KeepBest, 70);
        client->runCallbacks();
    }
    auto client = startClient();
    LeaderboardHandle board = find(*client, "Days Open");
    EXPECT_EQ(client->leaderboards().getLeaderboardName(board), "Days Open");
    // Handles are consecutive, with the second board of the file right after the first.
    EXPECT_EQ(find(*client, "Best Day Pizzas"), board + 1);

    auto top = download(*client, board, LeaderboardRange::Global, 1, 3);
    ASSERT_EQ(top.size(), 3u);
    const uint64_t me = client->getUserId();
    // The full ranking is Ada 90, Cal 70, the local account 70, Bea 50 and Dev 10. On the tie Cal,
    // already on the board, stays ahead, and the two still get separate ranks, 2 and 3.
    const std::pair<uint64_t, int> expected[] = {{1, 90}, {3, 70}, {me, 70}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(top[i].globalRank, i + 1);
        EXPECT_EQ(top[i].userId, expected[i].first);
        EXPECT_EQ(top[i].score, expected[i].second);
    }
    // Asking past the end is allowed: only ranks 4 and 5 exist, so two entries come back.
    EXPECT_EQ(download(*client, board, LeaderboardRange::Global, 4, 100).size(), 2u);
    // The local account is at rank 3, so offsets -1 to 1 give ranks 2, 3 and 4: Cal, the account
    // itself and Bea.
    auto around = download(*client, board, LeaderboardRange::GlobalAroundUser, -1, 1);
    ASSERT_EQ(around.size(), 3u);
    EXPECT_EQ(around[0].globalRank, 2);
    EXPECT_EQ(around[1].userId, me);
    EXPECT_EQ(around[2].userName, "Bea");
}

TEST_F(StoreClientTest, UserIdIsStableAndTicketsCanBeCancelled) {
    // The temporary client is gone at the end of this statement, so the second one has to find the
    // id in the folder.
    uint64_t firstId = startClient()->getUserId();
    auto client = startClient();
    EXPECT_NE(firstId, 0u);
    EXPECT_EQ(client->getUserId(), firstId);
    EXPECT_FALSE(client->getPersonaName().empty());

    std::vector<uint8_t> a, b;
    uint32_t ha = client->getAuthSessionTicket(a);
    uint32_t hb = client->getAuthSessionTicket(b);
    EXPECT_NE(ha, 0u);
    EXPECT_NE(ha, hb);
    EXPECT_FALSE(a.empty());
    EXPECT_NE(a, b);
    // A handle can be cancelled once; the second try reports false because the ticket is no longer
    // known.
    EXPECT_TRUE(client->cancelAuthTicket(ha));
    EXPECT_FALSE(client->cancelAuthTicket(ha));
}

// The store's files are read whole only when they are regular files of a sensible size: an oversized file
// reads as nothing (its first lines included), and a named pipe in its place never holds the start up.
TEST_F(StoreClientTest, PipesAndOversizedStoreFilesReadAsNothing) {
    // Six megabytes of newlines follow valid first lines, so a reader that takes only the start of
    // a file would show id 42, the achievement or Ann's score.
    const std::string padding(6 * 1024 * 1024, '\n');
    const std::string big = folder_.path() + "big/";
    folder_.write("big/user.txt", "42\n" + padding);
    folder_.write("big/stats.txt", "achievement\tfirst\n" + padding);
    folder_.write("big/leaderboards.txt", "board\tbest\nentry\t5\t100\tAnn\n" + padding);
    const std::string piped = folder_.path() + "piped/";
    std::vector<std::string> pipes;
    std::filesystem::create_directories(piped);
    for (const char* name : {"user.txt", "stats.txt", "leaderboards.txt"}) {
        pipes.push_back(piped + name);
        ASSERT_TRUE(test_support::makeNamedPipe(pipes.back()));
    }
    for (const std::string& folder : {big, piped}) {
        SCOPED_TRACE(folder);
        std::unique_ptr<StoreClient> client;
        // Opening a named pipe for reading normally blocks until something opens it for writing,
        // so the client is built and started under a helper that checks the call returns.
        EXPECT_TRUE(test_support::returnsWithoutAWriter(pipes, [&] {
            client = std::make_unique<StoreClient>(folder);
            EXPECT_TRUE(client->init());
        }));
        // An unreadable id file must not leave the account without an id: a new one is used,
        // neither 0 nor the 42 from the oversized file.
        EXPECT_NE(client->getUserId(), 0u);
        EXPECT_NE(client->getUserId(), 42u);
        client->userStats().requestCurrentStats();
        client->runCallbacks();
        // Starts as true, so the check passes only if the getter really writes false.
        bool first = true;
        client->userStats().getAchievement("first", first);
        EXPECT_FALSE(first);
        EXPECT_TRUE(download(*client, find(*client, "best"), LeaderboardRange::Global, 1, 10).empty());
    }
}

TEST_F(StoreClientTest, SwitchedOffStoreIsNotRunningAndRefusesEverything) {
    ScopedEnv off("FORNALIA_STORE", "off");
    // The fixture has already loaded the settings with the store on, so they must be loaded again
    // once the variable says off.
    GameSettings::getInstance().load();
    StoreClient client(folder_.path() + "store");
    EXPECT_FALSE(client.init());
    EXPECT_FALSE(client.isRunning());
    EXPECT_EQ(client.getUserId(), 0u);
    std::vector<uint8_t> ticket;
    // Refusals come back as 0 or false and leave the ticket buffer empty, so callers can go on
    // without asking first whether the store runs.
    EXPECT_EQ(client.getAuthSessionTicket(ticket), 0u);
    EXPECT_TRUE(ticket.empty());
    EXPECT_FALSE(client.userStats().requestCurrentStats());
    EXPECT_EQ(client.leaderboards().findLeaderboard("Days Open", [](LeaderboardHandle) { ADD_FAILURE(); }), 0u);
    // Pumping a client that never started must do nothing; the refused lookup above has queued no
    // answer.
    client.runCallbacks();
}

TEST_F(StoreClientTest, ShutdownDropsQueuedAnswers) {
    auto client = startClient();
    client->leaderboards().findLeaderboard("Days Open", [](LeaderboardHandle) { ADD_FAILURE(); });
    client->shutdown();
    // The lookup was still waiting at shutdown, so a pump that ran its callback would fail the
    // test. Callers may therefore free what their callbacks refer to once the client is shut down.
    client->runCallbacks();
    EXPECT_FALSE(client->isRunning());
}

}  // namespace
}  // namespace platform
