// The store glue over the store client: who hears that the store came up or not, achievements unlocked only
// at 100% once the statistics are in, the leaderboard totals kept in the profile even with the store down,
// and the authentication ticket, which never reaches the log.
#include "AppTestSupport.h"
#include "core/SharedConstants.h"
#include "core/SteamStatsAndAchievements.h"
#include "core/StorePlatform.h"
#include "core/StorePlatformListener.h"
#include "engine/services/FileUtils.h"
#include "platform/StoreClient.h"
#include "platform/StoreLeaderboards.h"
#include "platform/StoreUserStats.h"

namespace {

// The tests start the store themselves with initSteam(), so each one chooses whether it is up,
// down or started twice.
class StoreGlue : public app_test::StartUpTest {};

// Writes "<name>:in" and "<name>:out" into a shared journal.
class JournalListener : public StorePlatformListener {
public:
    // The journal is kept by reference and shared, so it must outlive its listeners; the order of
    // its entries is the order in which they were told. Nothing in the test registers a listener
    // by hand: making one is enough to be told, and destroying it ends that.
    JournalListener(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    void onLoggedIn() override { journal_.push_back(name_ + ":in"); }
    void onLoggedOut() override { journal_.push_back(name_ + ":out"); }
    void onLoginError() override {}

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

// Puts one space between words and none at either end; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

TEST_F(StoreGlue, ListenersHearInRegistrationOrderAndASecondStartKeepsTheClient) {
    std::vector<std::string> journal;
    JournalListener first("a", journal);
    { JournalListener gone("x", journal); }
    // The listener "x" was destroyed at the end of its block, before the first start, so no entry
    // of its own may turn up in the journal.
    JournalListener second("b", journal);

    initSteam();
    SteamStatsAndAchievements* helper = getSteamStatsHelper();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(getSteamAppIdString(), std::to_string(platform::StoreClient::kAppId));
    initSteam();
    EXPECT_EQ(getSteamStatsHelper(), helper) << "the running client and its helper stay";
    shutdownSteam();
    EXPECT_EQ(getSteamAppIdString(), "");
    switchStoreOff();
    initSteam();
    // Four calls, each telling both listeners in the order they were made: the first start (in),
    // the second start on the running client (in again), the shutdown (out), and the start with
    // the store switched off (out).
    EXPECT_EQ(joined(journal), "a:in b:in a:in b:in a:out b:out a:out b:out");
    EXPECT_FALSE(isSteamUp());
}

TEST_F(StoreGlue, AchievementsUnlockAtOneHundredPercentOnceTheStatisticsAreIn) {
    initSteam();
    platform::StoreUserStats& stats = platform::StoreClient::getInstance().userStats();
    setSteamAchievementProgress("achievement01", 100.0f);  // before the statistics: kept until they arrive
    EXPECT_TRUE(log_.contains("Store achievement achievement01 kept until the statistics arrive"));
    // The statistics arrive only when the callbacks are run, and the unlock kept above is applied
    // at that moment.
    runSteamCallbacks();
    ASSERT_TRUE(getSteamStatsHelper()->statsReceived());
    bool achieved = false;
    ASSERT_TRUE(stats.getAchievement("achievement01", achieved));
    EXPECT_TRUE(achieved) << "the early unlock was applied when the statistics came";

    struct Case {
        std::string name;
        float percent;
        bool unlocked;
    };
    // 99.99 must not be rounded up to a full 100, while 250 counts as full: the limit is "at least
    // 100".
    const Case cases[] = {{"achievement02", 99.0f, false},
                          {"achievement03", 99.99f, false},
                          {"achievement04", 100.0f, true},
                          {"achievement05", 250.0f, true},
                          // The game's own name of an achievement stands for its store name.
                          {"ACH_SMELLS_OF_SKUNK", 100.0f, true},
                          // Names that are none of the game's achievements, as a server may send them.
                          {"achievement99", 100.0f, false},
                          {std::string(60000, 'a'), 100.0f, false}};
    for (const Case& c : cases) {
        // One name is 60000 characters long, so only its first 32 go into the trace.
        SCOPED_TRACE(c.name.substr(0, 32));
        // Emptied for each case, so that a refusal found below belongs to this name and not to an
        // earlier one.
        log_.lines.clear();
        setSteamAchievementProgress(c.name, c.percent);
        const std::string storeName = achievementNameMap().count(c.name) ? achievementNameMap().at(c.name) : c.name;
        // The lookup's own result is not checked here. Without this reset, a name for which
        // nothing is written would keep the previous case's answer.
        achieved = false;
        stats.getAchievement(storeName, achieved);
        EXPECT_EQ(achieved, c.unlocked) << " at " << c.percent;
        // A refusal is expected only at full progress; below 100 the unlock is simply not due.
        if (c.percent >= 100.0f && !c.unlocked) {
            EXPECT_TRUE(log_.contains("Store achievement refused"));
        }
    }
}

// The statistics file is kept within the size it is read back at: a store that would pass it is refused and
// logged, and the good file stays as it was.
TEST_F(StoreGlue, TheStatisticsFileNeverGrowsPastWhatIsReadBack) {
    initSteam();
    runSteamCallbacks();
    platform::StoreUserStats& stats = platform::StoreClient::getInstance().userStats();
    ASSERT_TRUE(stats.setAchievement("achievement01"));
    ASSERT_TRUE(stats.storeStats());
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "store/stats.txt";
    // 1 << 21 is 2097152 bytes, the limit for both readings of the file in this test.
    const std::string good = engine::FileUtils::getInstance()->getStringFromFileWithLimit(path, 1 << 21);
    ASSERT_NE(good.find("achievement01"), std::string::npos);
    EXPECT_FALSE(stats.setAchievement(std::string(4096, 'n'))) << "a name far longer than any store name";
    // The names alone come to 738890 bytes: 50000 times the ten characters of "statistic_" plus
    // 238890 digits.
    for (int i = 0; i < 50000; ++i) stats.setStat("statistic_" + std::to_string(i), int32_t(i));
    log_.lines.clear();
    stats.storeStats();
    EXPECT_TRUE(log_.contains("Store statistics not saved"));
    // The new statistics exist in memory only; the file must still equal the earlier good one byte
    // for byte.
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFileWithLimit(path, 1 << 21), good);
}

TEST_F(StoreGlue, LeaderboardTotalsGrowInTheProfileEvenWithTheStoreDown) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    switchStoreOff();
    initSteam();
    addToSteamLeaderboardTotal(SteamStatsAndAchievements::kSuperbPizzasBoard, 1);
    addToSteamLeaderboardTotal(SteamStatsAndAchievements::kSuperbPizzasBoard, 1);
    EXPECT_EQ(profile->getScoreTable("Superb Pizzas"), 2u);

    unsetenv("FORNALIA_STORE");
    platform::GameSettings::getInstance().load();
    initSteam();
    addToSteamLeaderboardTotal(SteamStatsAndAchievements::kSuperbPizzasBoard, 1);  // the board is not found yet
    // Delivers the answer to the search for the board; before it there is no handle to ask for.
    runSteamCallbacks();
    const platform::LeaderboardHandle board =
        getSteamStatsHelper()->leaderboardHandle(SteamStatsAndAchievements::kSuperbPizzasBoard);
    ASSERT_NE(board, 0u);
    // The total is already 3 in the profile, yet finding the board uploads nothing by itself.
    EXPECT_EQ(platform::StoreClient::getInstance().leaderboards().getLeaderboardEntryCount(board), 0);
    addToSteamLeaderboardTotal(SteamStatsAndAchievements::kSuperbPizzasBoard, 2);
    EXPECT_EQ(profile->getScoreTable("Superb Pizzas"), 5u);
    std::vector<platform::LeaderboardEntry> entries;
    // The entries come through the callback while the callbacks are run below, so `entries` must
    // live until then.
    platform::StoreClient::getInstance().leaderboards().downloadEntries(
        board, platform::LeaderboardRange::Friends, 0, 0,
        [&entries](const std::vector<platform::LeaderboardEntry>& got) { entries = got; });
    runSteamCallbacks();
    ASSERT_EQ(entries.size(), 1u);
    // The uploaded score is the whole total, 2 + 1 + 2 = 5, not just the 2 added last.
    EXPECT_EQ(entries[0].score, 5);
}

TEST_F(StoreGlue, TheTicketNeverReachesTheLogAndANewOneCancelsTheLast) {
    EXPECT_EQ(getSteamAuthTicketHex(), "") << "no ticket with the store down";
    initSteam();
    const std::string first = getSteamAuthTicketHex();
    // Read before the second request, which replaces the handle that the helper holds.
    const uint32_t firstHandle = getSteamStatsHelper()->authTicketHandle();
    const std::string second = getSteamAuthTicketHex();
    // 64 bytes, each written as two hex digits.
    ASSERT_EQ(first.size(), 128u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(first, second);
    EXPECT_FALSE(platform::StoreClient::getInstance().cancelAuthTicket(firstHandle)) << "already cancelled";
    // Searching for the first 16 digits also finds a ticket that was logged cut short.
    for (const std::string& ticket : {first, second})
        for (const std::string& line : log_.lines)
            EXPECT_EQ(line.find(ticket.substr(0, 16)), std::string::npos) << line;
    EXPECT_TRUE(log_.contains("Steam ticket: 64 bytes"));
}

}  // namespace
