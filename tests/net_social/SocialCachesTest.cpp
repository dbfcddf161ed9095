// The social requests and what their answers leave in the server API's caches: friends pages, friend requests,
// invites, removals, stars and blocks, each answered by a scripted loopback server.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "net_social/NetSocialFixture.h"

namespace {

using net_social_test::NetSocialTest;

// The name follows from the id, so player(7) is "p7". Stars default to 0, and
// LimitsStarsAndRatings counts on that to tell a record no rating touched from a rated one.
SocialPlayerInfo player(uint32_t id, uint32_t stars = 0) {
    SocialPlayerInfo p;
    p.playerId = id;
    p.username = "p" + std::to_string(id);
    p.stars = stars;
    return p;
}

// Builds the answer a scripted server gives to a list request, with players in the order of the
// ids. The continuation is passed on as given, so a test can check which page's value the cache
// ends up with.
std::unique_ptr<ServerMessage> page(std::vector<uint32_t> ids, uint32_t continuation) {
    std::vector<SocialPlayerInfo> players;
    for (uint32_t id : ids) players.push_back(player(id));
    return std::make_unique<SocialNeighborsListMessage>(players, true, continuation);
}

FriendRequestInfo request(uint32_t requestId, uint32_t playerId) {
    FriendRequestInfo r;
    r.requestId = requestId;
    r.playerId = playerId;
    r.username = "p" + std::to_string(playerId);
    return r;
}

// Keeps the order of the list, so comparing the result checks the order of the cache and not only
// its members. The vector owns its numbers and stays valid after a temporary list passed in is
// gone.
std::vector<uint32_t> ids(const SocialNeighborsListMessage& list) {
    std::vector<uint32_t> out;
    for (const SocialPlayerInfo& p : list.getPlayers()) out.push_back(p.playerId);
    return out;
}

// Gives request ids, not player ids: a list holding request 71 from player 2 gives 71. The
// expected values of received, sent and blocked lists are written in these ids.
std::vector<uint32_t> requestIds(const std::vector<FriendRequestInfo>& list) {
    std::vector<uint32_t> out;
    for (const FriendRequestInfo& r : list) out.push_back(r.requestId);
    return out;
}

class SocialCaches : public NetSocialTest {
public:
    // Sends a bool request and waits for its callback.
    std::optional<bool> ask(const std::function<void(std::function<void(bool)>)>& send) {
        // Stays empty when no callback comes before stepUntil gives up. An empty optional equals
        // neither true nor false, so a missing answer fails a check for either value.
        std::optional<bool> got;
        send([&got](bool ok) { got = ok; });
        stepUntil([&got] { return got.has_value(); });
        return got;
    }
    // Fills the friends cache and the three request lists through their requests.
    void fillCaches() {
        // The request below starts from 0, which replaces the cached friends instead of adding to
        // them, so calling this method again does not double the list.
        answer(SocialGetFriendsListMessage::kMessageId, [](const ServerMessage&) { return page({1, 2, 3}, 1); });
        bool paged = false;
        api->requestFriendsList(0, [&paged](ServerMessage*) { paged = true; });
        // The ASSERT macros need a function returning void, and a failure here leaves only this
        // method, not the test that called it.
        ASSERT_TRUE(stepUntil([&paged] { return paged; }));
        // Player 2 is both a friend and the sender of request 71, so blocking that player can be
        // checked in two lists at once. Players 7 and 8 are senders who are not friends yet.
        answer(GetReceivedFriendRequestsMessage::kMessageId, [](const ServerMessage&) {
            return std::make_unique<FriendRequestResponse>(
                std::vector<FriendRequestInfo>{request(71, 2), request(72, 7), request(73, 8)});
        });
        answer(GetSentFriendRequestsMessage::kMessageId, [](const ServerMessage&) {
            return std::make_unique<FriendRequestResponse>(
                std::vector<FriendRequestInfo>{request(81, 9), request(82, 10)});
        });
        // The answers are scripted before the requests go out, and each request is waited for, so
        // all three lists are in place when the method returns.
        ASSERT_EQ(ask([this](auto done) { api->requestReceivedFriendRequests(done); }), true);
        ASSERT_EQ(ask([this](auto done) { api->requestSentFriendRequests(done); }), true);
    }
};

TEST_F(SocialCaches, FriendsPagesJoinAndAFirstPageStartsAgain) {
    // The scripted answer holds this by reference, so the test picks the next page by assigning to
    // it. It is changed only between requests, when the previous answer has already arrived.
    uint32_t continuation = 1;
    answer(SocialGetFriendsListMessage::kMessageId, [&continuation](const ServerMessage&) {
        // With 1 the server gives players 1 and 2; with 2 it gives player 3 and continuation 2.
        return continuation == 1 ? page({1, 2}, 1) : page({3}, continuation);
    });
    // Waits for each page before returning, since the checks and the next change of the
    // continuation depend on the answer being in the cache.
    auto requestPage = [this](uint32_t from) {
        bool done = false;
        api->requestFriendsList(from, [&done](ServerMessage*) { done = true; });
        ASSERT_TRUE(stepUntil([&done] { return done; }));
    };
    requestPage(0);
    continuation = 2;
    // Starting from 1 asks for the page after the first: {1, 2} and {3} join to {1, 2, 3}, and the
    // list then carries the continuation of the newer page, 2.
    requestPage(1);
    EXPECT_EQ(ids(api->getFriendsList()), (std::vector<uint32_t>{1, 2, 3})) << "page 2 joins page 1";
    EXPECT_EQ(api->getFriendsList().getContinuation(), 2u);
    EXPECT_EQ(api->getFriendsCount(), 3u);
    // Puts the script back to the first page. Player 3 must then disappear from the cache, which
    // shows that a request from 0 replaces the list.
    continuation = 1;
    requestPage(0);
    EXPECT_EQ(ids(api->getFriendsList()), (std::vector<uint32_t>{1, 2})) << "a first page replaces them all";
}

// Each case acts on filled caches (friends 1 2 3; received 71 from 2, 72 from 7, 73 from 8; sent 81 82) and
// reads what the player's lists show afterwards.
struct CacheCase {
    // Goes into the trace of each failed check, since the cases share the same check lines.
    const char* what;
    // The fixture comes in as a parameter, so the lambdas capture nothing. Each one has to see
    // that done gets called, or the wait in the loop runs out and ends the whole test.
    std::function<void(SocialCaches&, std::function<void(bool)> done)> act;
    std::optional<bool> callback;  // none: the case checks no callback
    // Compared in cache order, so an accepted friend is expected at the end, as in {1, 2, 3, 7}.
    std::vector<uint32_t> friends;
    std::vector<uint32_t> received;
    std::vector<uint32_t> sent;
    // Kept apart from the sent list because the two can differ: after an invite to player 40 the
    // list still holds 81 and 82 while the count is 3.
    uint32_t sentCount;
};

TEST_F(SocialCaches, AnswersEditTheCachesAsTheyShould) {
    fillCaches();
    const std::vector<uint32_t> allFriends{1, 2, 3}, allReceived{71, 72, 73}, allSent{81, 82};
    const std::vector<CacheCase> cases = {
        {"accept answered by one player",
         [](SocialCaches& t, auto done) {
             // An answer with exactly one player adds that player to the friends. Request 72 came
             // from player 7, yet accepting it leaves 72 in the received list.
             t.answer(SocialFriendProcessInviteRequest::kMessageId, [](const ServerMessage&) { return page({7}, 1); });
             t.api->acceptFriendRequest(72, done);
         },
         true,
         {1, 2, 3, 7},
         allReceived,
         allSent,
         2},
        {"accept answered by two players",
         [](SocialCaches& t, auto done) {
             // With two players in the answer the callback still says true, but neither 7 nor 8 is
             // added to the friends.
             t.answer(SocialFriendProcessInviteRequest::kMessageId, [](const ServerMessage&) {
                 return page({7, 8}, 1);
             });
             t.api->acceptFriendRequest(72, done);
         },
         true, allFriends, allReceived, allSent, 2},
        {"withdraw a sent request",
         [](SocialCaches& t, auto done) {
             t.answer(SocialFriendProcessInviteRequest::kMessageId, [](const ServerMessage&) { return result(0); });
             // Two calls make up a withdrawal: the decline goes to the server, and
             // removeSentRequest edits the cache without waiting for it. The server refuses with
             // 0, so the callback is false, yet 81 is gone and the count falls from 2 to 1.
             t.api->declineFriendRequest(81, done);
             t.api->removeSentRequest(81);
         },
         false,
         allFriends,
         allReceived,
         {82},
         1},
        {"invite taken",
         [](SocialCaches& t, auto done) {
             // The count goes from 2 to 3, while the sent list gains no entry.
             t.answer(SocialFriendInviteMessage::kMessageId, [](const ServerMessage&) { return result(1); });
             t.api->sendFriendInvite(40, "", done);
         },
         true, allFriends, allReceived, allSent, 3},
        {"invite answered by an error",
         [](SocialCaches& t, auto done) {
             // The callback tells of the failure, but the invite did reach the server and is
             // counted: 2 becomes 3, as it does for the refusal in the next case.
             t.answer(SocialFriendInviteMessage::kMessageId,
                      [](const ServerMessage&) { return std::make_unique<ErrorMessage>(3, "no"); });
             t.api->sendFriendInvite(40, "", done);
         },
         false, allFriends, allReceived, allSent, 3},
        {"invite refused",
         [](SocialCaches& t, auto done) {
             t.answer(SocialFriendInviteMessage::kMessageId, [](const ServerMessage&) { return result(0); });
             t.api->sendFriendInvite(40, "", done);
         },
         false, allFriends, allReceived, allSent, 3},
        {"invite to player 3 taken",
         [](SocialCaches& t, auto done) {
             // Player 3 is already in the friends cache. The server takes the invite and the
             // callback is true, but the count stays at 2, unlike the invite to player 40.
             t.answer(SocialFriendInviteMessage::kMessageId, [](const ServerMessage&) { return result(1); });
             t.api->sendFriendInvite(3, "", done);
         },
         true, allFriends, allReceived, allSent, 2},
        {"invite that reached no server",
         [](SocialCaches& t, auto done) {
             // With no answer from a server the count stays at 2. The address remains changed
             // after this case, and the loop sets it back before the next one.
             t.pointAt("http://127.0.0.1:1/game");
             t.api->sendFriendInvite(40, "", done);
         },
         false, allFriends, allReceived, allSent, 2},
        {"block a friend who also sent a request",
         [](SocialCaches& t, auto done) {
             t.answer(BlockPlayerRequest::kMessageId, [](const ServerMessage&) { return result(1); });
             // The argument is a player id. Player 2 leaves the friends and their request 71
             // leaves the received list, giving {1, 3} and {72, 73}.
             t.api->blockPlayer(2, done);
         },
         true,
         {1, 3},
         {72, 73},
         allSent,
         2},
        {"block a request's sender",
         [](SocialCaches& t, auto done) {
             // Takes the request id 73, not the id of its sender, player 8. The call has no
             // callback, so the case reports done itself, and the lists are read without waiting
             // for an answer.
             t.api->blockRequestSender(73);
             done(true);
         },
         true,
         allFriends,
         {71, 72},
         allSent,
         2},
        {"remove a friend refused",
         [](SocialCaches& t, auto done) {
             // A refused removal must leave the cache alone, so friend 3 stays.
             t.answer(SocialFriendRemoveMessage::kMessageId, [](const ServerMessage&) { return result(0); });
             t.api->removeFriend(3, done);
         },
         false, allFriends, allReceived, allSent, 2},
    };
    for (const CacheCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before the refill, because fillCaches needs the loopback server and an earlier
        // case may have pointed the API elsewhere.
        pointAt(server_.url("/game"));
        // Drops what the case before left behind, such as a sent count of 3, so each case starts
        // from the same lists.
        api->resetSocialData();
        fillCaches();
        std::optional<bool> got;
        c.act(*this, [&got](bool ok) { got = ok; });
        // The caches are read only after the callback, when the answer has been handled.
        ASSERT_TRUE(stepUntil([&got] { return got.has_value(); }));
        if (c.callback) {
            EXPECT_EQ(got, c.callback);
        }
        EXPECT_EQ(ids(api->getFriendsList()), c.friends);
        EXPECT_EQ(requestIds(api->getReceivedRequests()), c.received);
        EXPECT_EQ(api->getReceivedCount(), c.received.size());
        EXPECT_EQ(requestIds(api->getSentRequests()), c.sent);
        EXPECT_EQ(api->getSentCount(), c.sentCount);
    }
}

TEST_F(SocialCaches, TheBlockedListAndItsStatus) {
    answer(GetBlockedListRequestsMessage::kMessageId, [](const ServerMessage&) {
        // Neither request is given a status here, so the check for kBlocked below does not rest on
        // a value the script names.
        return std::make_unique<FriendRequestResponse>(std::vector<FriendRequestInfo>{request(91, 5), request(92, 6)});
    });
    ASSERT_EQ(ask([this](auto done) { api->requestBlockedList(done); }), true);
    ASSERT_EQ(api->getBlockedCount(), 2u);
    for (const FriendRequestInfo& blocked : api->getBlockedPlayers())
        EXPECT_EQ(blocked.status, FriendRequestInfo::kBlocked);
    answer(SocialUnblockPlayerMessage::kMessageId, [](const ServerMessage&) { return result(1); });
    // Takes the player id 5 and has to find the entry by its sender: request 91 goes and 92 stays.
    ASSERT_EQ(ask([this](auto done) { api->unblockPlayer(5, done); }), true);
    EXPECT_EQ(requestIds(api->getBlockedPlayers()), (std::vector<uint32_t>{92}));
    // A list request answered by another kind changes nothing and says so.
    answer(GetBlockedListRequestsMessage::kMessageId, [](const ServerMessage&) { return result(1); });
    // The server's plain result is no list, so the callback gets false and the one remaining
    // entry, 92, survives.
    EXPECT_EQ(ask([this](auto done) { api->requestBlockedList(done); }), false);
    EXPECT_EQ(api->getBlockedCount(), 1u);
}

TEST_F(SocialCaches, LimitsStarsAndRatings) {
    // A limit nobody has set gives back the caller's fallback, here 17.
    EXPECT_EQ(api->getLimit("anything", 17), 17);
    EXPECT_EQ(api->getStarsLimit(), 0);
    EXPECT_EQ(api->getRatingLimit(), 0);
    fillCaches();
    answer(SocialFriendRemoveMessage::kMessageId, [](const ServerMessage&) { return result(1); });
    ASSERT_EQ(ask([this](auto done) { api->removeFriend(1, done); }), true);
    // The fallback of 99 is not returned, which shows that the removal stored a value under this
    // name.
    EXPECT_EQ(api->getLimit("friends", 99), -1) << "removing without a limit makes it -1";
    EXPECT_EQ(ids(api->getFriendsList()), (std::vector<uint32_t>{2, 3}));

    answer(GiveRatingStarRequest::kMessageId, [](const ServerMessage&) { return result(1); });
    bool starred = false;
    // The callback takes a message instead of a bool, so ask does not fit and the wait is written
    // out.
    api->giveRatingStar(2, [&starred](ServerMessage*) { starred = true; });
    ASSERT_TRUE(stepUntil([&starred] { return starred; }));
    EXPECT_EQ(api->getStarsLimit(), 0) << "a star at 0 leaves 0";

    // A rating of a friend shows on their record; one of a stranger changes nothing.
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // The event carries a pointer to this local record. It lives until the test ends, well past
    // the dispatch.
    SocialPlayerInfo rated = player(3, 9);
    events->dispatchCustomEvent(ServerAPI::kPlayerRatedEvent, &rated);
    SocialPlayerInfo stranger = player(44, 5);
    events->dispatchCustomEvent(ServerAPI::kPlayerRatedEvent, &stranger);
    // An event without a record must be ignored, since the handler would otherwise read through a
    // null pointer.
    events->dispatchCustomEvent(ServerAPI::kPlayerRatedEvent, nullptr);
    std::vector<uint32_t> stars;
    // The list is a copy: kept here, so the loop does not walk a list already gone.
    const SocialNeighborsListMessage friends = api->getFriendsList();
    for (const SocialPlayerInfo& p : friends.getPlayers()) stars.push_back(p.stars);
    // Friend 1 was removed above, so the list is 2 and 3: player 2 keeps 0 stars and player 3
    // shows 9. A third number would mean the stranger had been added.
    EXPECT_EQ(stars, (std::vector<uint32_t>{0, 9}));
}

TEST_F(SocialCaches, WithoutASessionNothingIsSent) {
    api->setSession("");
    EXPECT_EQ(ask([this](auto done) { api->requestReceivedFriendRequests(done); }), false);
    EXPECT_EQ(ask([this](auto done) { api->sendFriendInvite(3, "", done); }), false);
    EXPECT_EQ(ask([this](auto done) { api->unblockPlayer(3, done); }), false);
    bool noMessage = false;
    // The callback must run with a null message before the call returns, as no frame is stepped
    // before the check. A callback that never ran would leave the flag false and fail too.
    api->requestFriendsList(0, [&noMessage](ServerMessage* answer) { noMessage = answer == nullptr; });
    EXPECT_TRUE(noMessage);
    EXPECT_EQ(ask([this](auto done) { api->removeFriend(3, done); }), false) << "answered, so no caller waits";
    // Checked last, so it covers all five requests above: each was answered locally and none
    // reached the server.
    EXPECT_TRUE(server_.logic().receivedKinds().empty());
}

}  // namespace
