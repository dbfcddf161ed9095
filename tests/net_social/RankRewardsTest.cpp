// The time-attack rank rewards against the development server: the list waits for the account until it is
// claimed, a claim is confirmed only for rewards of the asking account, and the title claims what waits and
// puts the place's stand on the counter.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/LocalizedFormat.h"
#include "core/RemoteConfig.h"
#include "core/RemoteConfigTransport.h"
#include "engine/base/RefPtr.h"
#include "game/GameManager.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/net/ServerConfigTransport.h"
#include "game/title/TitleRunFlags.h"
#include "net_social/NetSocialFixture.h"
#include "title/IntroLayer.h"

namespace {
// The seasonal switches as the running configuration sets them.
SeasonCalendar seasons() { return SeasonCalendar(*RemoteConfig::getInstance()); }
}  // namespace

namespace {

using net_social_test::NetSocialTest;

class RankRewards : public NetSocialTest {
public:
    RankRewards() : NetSocialTest("rank-rewards") {
        demo_ = true;
        // The server's today is the game's (the fresh game's fixed clock), so its time attack runs for the game.
        server_.options.clock = [] { return int64_t(1686830400); };
    }
    void SetUp() override {
        NetSocialTest::SetUp();
        api->setSession(kDemoSession);
    }
    void TearDown() override {
        RemoteConfigTransport::installDefault(nullptr);
        NetSocialTest::TearDown();
    }
    std::vector<ServerAPI::RankReward> listed() {
        std::optional<std::vector<ServerAPI::RankReward>> got;
        api->getLeaderboardRewards([&got](const std::vector<ServerAPI::RankReward>& rewards) { got = rewards; });
        EXPECT_TRUE(stepUntil([&got] { return got.has_value(); }));
        return got.value_or(std::vector<ServerAPI::RankReward>());
    }
    std::optional<bool> claim(const std::vector<uint32_t>& ids) {
        std::optional<bool> got;
        api->claimLeaderboardRewards(ids, [&got](bool ok) { got = ok; });
        EXPECT_TRUE(stepUntil([&got] { return got.has_value(); }));
        return got;
    }
    static constexpr const char* kDemoSession = "dev-demo-session";
};

TEST_F(RankRewards, AClaimIsConfirmedOnlyForTheAccountsOwnWaitingRewards) {
    ASSERT_TRUE(server_.logic().queueCommand("demo", "rank_reward", "1"));
    ASSERT_TRUE(server_.logic().queueCommand("demo", "rank_reward", "3"));
    ASSERT_TRUE(server_.logic().queueCommand("someone-else", "rank_reward", "2"));
    // Places outside the podium, a statistics user and a place that is no number are refused.
    for (const auto& [owner, place] : std::vector<std::pair<std::string, std::string>>{
             {"demo", "0"}, {"demo", "4"}, {"demo", "first"}, {"user:7", "1"}})
        EXPECT_FALSE(server_.logic().queueCommand(owner, "rank_reward", place)) << owner << " " << place;

    std::vector<ServerAPI::RankReward> rewards = listed();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].rank, 1);
    EXPECT_EQ(rewards[0].code, "d341");
    EXPECT_EQ(rewards[1].rank, 3);
    EXPECT_EQ(rewards[1].code, "d343");
    EXPECT_NE(rewards[0].id, rewards[1].id);
    // Asking again lists them again: a reward goes only with its claim.
    EXPECT_EQ(listed().size(), 2u);

    const uint32_t first = rewards[0].id, second = rewards[1].id;
    const uint32_t othersReward = first + second + 1;  // no reward of this account has it
    struct Case {
        const char* what;
        std::vector<uint32_t> ids;
        bool confirmed;
        size_t left;
    };
    const Case cases[] = {
        {"an id the account has not", {othersReward}, false, 2},
        {"one of its own with one it has not: nothing goes", {first, othersReward}, false, 2},
        {"nothing", {}, false, 2},
        {"its first reward", {first}, true, 1},
        {"the same reward again", {first}, false, 1},
        {"the last one", {second}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(claim(c.ids), c.confirmed);
        EXPECT_EQ(listed().size(), c.left);
    }

    // Without a session the server is not asked; with one it does not know, nothing is listed or claimed.
    api->setSession("");
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(claim({first}), false);
    api->setSession("a-session-this-server-never-gave");
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(claim({first}), false);
}

TEST_F(RankRewards, TheTitleClaimsAWaitingRewardOnceAndShowsItOnTheTitleThePlayerSees) {
    ASSERT_TRUE(server_.logic().queueCommand("demo", "rank_reward", "2"));
    // The server's configuration runs the time attack around today: the title then has its button and asks.
    ServerConfigTransport::installForRemoteConfig();
    RemoteConfig::destroyInstance();
    std::optional<bool> configured;
    RemoteConfig::getInstance()->request([&configured](bool ok) { configured = ok; });
    ASSERT_TRUE(stepUntil([&configured] { return configured.has_value(); }));
    ASSERT_TRUE(seasons().isRecurringEventActive());
    profile->setPlayerBirthDate(int32_t(1686830400 - 30 * 365 * 86400LL));
    profile->setIntroCompleted(true);
    profile->setDay(5);
    profile->setBrindlexId("demo");
    profile->save();
    TitleRunFlags::getInstance().titlePopupsShown = true;

    // Built behind the loading screen, as the game builds it: the claim, the demo's gifts and its typed write are
    // all answered before the title is on stage, and the typed write brings the title back once it is.
    engine::RefPtr<engine::Scene> behindLoading(IntroLayer::createScene());
    ASSERT_TRUE(stepUntil(
        [this] { return profile->isDecorActivated(342) && profile->getBool("zuzuz_pass_info_seen", false); }));
    engine::testing::Harness::runScene(behindLoading.get());
    ASSERT_TRUE(stepUntil([] { return engine::testing::Harness::findByName("timeAttackRankReward") != nullptr; }))
        << "the rank reward's popup never showed";
    EXPECT_EQ(received(GetServerCommandsByBrindlexID::kMessageId), 1u)
        << "the popup shows on the title that came back, which asks for nothing again";
    // It names the place and the event.
    const std::string line = CSVManager::getInstance()->getPopupLine("time_attack_rank_reward_description");
    const std::string text = formatLocalized(line, 2, std::string("Time Attack"));
    EXPECT_NE(text.find(" 2 "), std::string::npos) << text;
    EXPECT_NE(text.find("Time Attack"), std::string::npos) << text;
    EXPECT_TRUE(profile->isDecorActivated(342));
    EXPECT_EQ(profile->getActiveTrophyEmblem(), 1u);
    EXPECT_TRUE(listed().empty());

    // A later entry finds nothing waiting and shows nothing.
    const size_t asked = received(LeaderboardGetRewards::kMessageId);
    engine::testing::Harness::runScene(IntroLayer::createScene());
    ASSERT_TRUE(stepUntil([this, asked] { return received(LeaderboardGetRewards::kMessageId) > asked; }));
    engine::testing::Harness::advance(1.0f);
    EXPECT_EQ(engine::testing::Harness::findByName("timeAttackRankReward"), nullptr);
    EXPECT_EQ(received(LeaderboardClaimRewards::kMessageId), 1u);
}

}  // namespace
