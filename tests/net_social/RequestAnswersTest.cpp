// Every request of the server API answers its callback exactly once: at once without a session (nothing is sent),
// after the loopback server's answer with one, and after the failure when no server listens. A caller that waits
// under an activity indicator is never left waiting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/network/HttpClient.h"
#include "net_social/NetSocialFixture.h"

namespace {

using net_social_test::NetSocialTest;

// One request: the kind it sends and how to send it with a callback that counts its answers.
struct Request {
    const char* name;
    uint8_t kind;
    bool needsSession;  // false: the request goes out without one (by address or account id)
    std::function<void(ServerAPI&, const std::function<void()>&)> send;
};

const std::vector<Request>& requests() {
    using Done = const std::function<void()>&;
    auto any = [](Done done) { return [done](ServerMessage*) { done(); }; };
    auto flag = [](Done done) { return [done](bool) { done(); }; };
    static const std::vector<Request> all = {
        // the social lists and actions
        {"friends list", SocialGetFriendsListMessage::kMessageId, true,
         [any](ServerAPI& api, Done done) { api.requestFriendsList(0, any(done)); }},
        {"other player's friends", SocialGetOtherPlayerFriendsMessage::kMessageId, true,
         [any](ServerAPI& api, Done done) { api.requestOtherPlayerFriends(7, any(done)); }},
        {"received requests", GetReceivedFriendRequestsMessage::kMessageId, true,
         [flag](ServerAPI& api, Done done) { api.requestReceivedFriendRequests(flag(done)); }},
        {"sent requests", GetSentFriendRequestsMessage::kMessageId, true,
         [flag](ServerAPI& api, Done done) { api.requestSentFriendRequests(flag(done)); }},
        {"blocked list", GetBlockedListRequestsMessage::kMessageId, true,
         [flag](ServerAPI& api, Done done) { api.requestBlockedList(flag(done)); }},
        {"invite", SocialFriendInviteMessage::kMessageId, true,
         [flag](ServerAPI& api, Done done) { api.sendFriendInvite(7, "hi", flag(done)); }},
        {"unblock", SocialUnblockPlayerMessage::kMessageId, true,
         [flag](ServerAPI& api, Done done) { api.unblockPlayer(7, flag(done)); }},
        {"accept", SocialFriendProcessInviteRequest::kMessageId, true,
         [flag](ServerAPI& api, Done done) { api.acceptFriendRequest(71, flag(done)); }},
        {"decline", SocialFriendProcessInviteRequest::kMessageId, true,
         [flag](ServerAPI& api, Done done) { api.declineFriendRequest(71, flag(done)); }},
        {"block", BlockPlayerRequest::kMessageId, true,
         [flag](ServerAPI& api, Done done) { api.blockPlayer(7, flag(done)); }},
        {"remove friend", SocialFriendRemoveMessage::kMessageId, true,
         [flag](ServerAPI& api, Done done) { api.removeFriend(7, flag(done)); }},
        {"rating star", GiveRatingStarRequest::kMessageId, true,
         [any](ServerAPI& api, Done done) { api.giveRatingStar(7, any(done)); }},
        {"search", SocialFriendSearchMessage::kMessageId, true,
         [any](ServerAPI& api, Done done) { api.searchFriend("ann", any(done)); }},
        // the other requests of the session
        {"ping", PingMessage::kMessageId, true, [any](ServerAPI& api, Done done) { api.ping(any(done)); }},
        {"news", NewsDataRequest::kMessageId, true, [flag](ServerAPI& api, Done done) { api.requestNews(flag(done)); }},
        {"username", ChangeUsernameRequest::kMessageId, true,
         [any](ServerAPI& api, Done done) { api.changeUsername("ann", any(done)); }},
        {"avatar", SetAvatarRequest::kMessageId, true,
         [flag](ServerAPI& api, Done done) { api.setAvatar("a1", flag(done)); }},
        {"leaderboard scores", LeaderboardLoadScoresRequest::kMessageId, true,
         [flag](ServerAPI& api, Done done) { api.loadLeaderboardScores(flag(done)); }},
        {"rank rewards", LeaderboardGetRewards::kMessageId, true,
         [](ServerAPI& api, Done done) {
             api.getLeaderboardRewards([done](const std::vector<ServerAPI::RankReward>&) { done(); });
         }},
        {"claim rank rewards", LeaderboardClaimRewards::kMessageId, true,
         [flag](ServerAPI& api, Done done) {
             api.claimLeaderboardRewards({1, 2}, flag(done));
         }},
        {"account commands", GetServerCommandsByBrindlexID::kMessageId, true,
         [any](ServerAPI& api, Done done) { api.requestCommandsForAccount(any(done)); }},
        {"store link", LinkSteamMessage::kMessageId, true,
         [any](ServerAPI& api, Done done) { api.linkSteam("76561", "ab", true, any(done)); }},
        {"reset social data", ServerAPI::kResetSocialDataMessageId, true,
         [flag](ServerAPI& api, Done done) { api.resetSocialData(flag(done)); }},
        {"delete player", ServerAPI::kDeletePlayerMessageId, true,
         [flag](ServerAPI& api, Done done) { api.deletePlayer(flag(done)); }},
        // the requests that need no session
        {"release notes", ReleaseNotesRequest::kMessageId, false,
         [](ServerAPI& api, Done done) {
             api.requestReleaseNotes(nullptr, [done](uint32_t, const std::string&) { done(); });
         }},
        {"version", CheckVersionMessage::kMessageId, false,
         [](ServerAPI& api, Done done) {
             api.checkVersion("win32", "1.0", "en", [done](uint32_t, const std::string&) { done(); });
         }},
        {"promo code", RedeemPromoCodeRequest::kMessageId, false,
         [](ServerAPI& api, Done done) {
             api.redeemPromoCode("pizza", "fixed", [done](const ServerAPI::PromoAnswer&) { done(); });
         }},
    };
    return all;
}

class RequestAnswers : public NetSocialTest {
public:
    RequestAnswers() : NetSocialTest("net-requests") {}

    // Sends the request and steps the loop until its callback ran and nothing is left in flight; returns the
    // number of times it ran.
    int answers(const Request& request) {
        int count = 0;
        request.send(*api, [&count] { ++count; });
        stepUntil([&count] { return count > 0; });
        settle();
        return count;
    }
    // Steps until no transfer is left and a few frames more, so a second answer would have come.
    static void settle() {
        stepUntil([] { return engine::network::HttpClient::getInstance()->getPendingCount() == 0; });
        for (int frame = 0; frame < 3; ++frame) engine::testing::Harness::step(1.0f / 30.0f);
    }
};

TEST_F(RequestAnswers, WithoutASessionEachAnswersAtOnceAndSendsNothing) {
    api->setSession("");
    for (const Request& request : requests()) {
        if (!request.needsSession) continue;
        SCOPED_TRACE(request.name);
        int count = 0;
        request.send(*api, [&count] { ++count; });
        EXPECT_EQ(count, 1) << "answered before any frame";
        settle();
        EXPECT_EQ(count, 1);
        EXPECT_EQ(received(request.kind), 0u);
    }
}

TEST_F(RequestAnswers, WithASessionEachAnswersOnceAfterTheServer) {
    for (const Request& request : requests()) {
        SCOPED_TRACE(request.name);
        const size_t before = received(request.kind);
        EXPECT_EQ(answers(request), 1);
        EXPECT_EQ(received(request.kind), before + 1);
    }
}

TEST_F(RequestAnswers, WithNoServerListeningEachAnswersOnce) {
    // A port that was just free: nothing listens on it, so every request fails to connect.
    const std::string nowhere = "http://127.0.0.1:" + std::to_string(server_.port()) + "/game";
    server_.stop();
    pointAt(nowhere);
    for (const Request& request : requests()) {
        SCOPED_TRACE(request.name);
        EXPECT_EQ(answers(request), 1);
    }
}

TEST_F(RequestAnswers, WithoutAServerAddressAPromoCodeHearsNoConnectionAtOnce) {
    unsetenv("FORNALIA_SERVER_URL");
    platform::GameSettings::getInstance().load();
    ASSERT_TRUE(ServerAPI::promoServerUrl().empty());
    std::vector<ServerAPI::PromoAnswer> heard;
    api->redeemPromoCode("pizza", "fixed", [&heard](const ServerAPI::PromoAnswer& a) { heard.push_back(a); });
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].kind, ServerAPI::PromoAnswer::Kind::Error);
    EXPECT_EQ(heard[0].errorCode, ErrorMessage::kNoAnswerCode);
    EXPECT_EQ(received(RedeemPromoCodeRequest::kMessageId), 0u);
}

}  // namespace
