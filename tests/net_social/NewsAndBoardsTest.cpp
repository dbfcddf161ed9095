// The news that refreshes the social caches and raises the social badge, the version check without an answer,
// the avatar, the time-attack boards by kind and the promo reward text.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/DataBuffer.h"
#include "game/net/NotificationInfo.h"
#include "game/net/PromoCodeRules.h"
#include "net_social/NetSocialFixture.h"

namespace {

using net_social_test::NetSocialTest;

// An answer written from bytes as they are: the news answer, which the game never writes itself.
class RawAnswer : public ServerMessage {
public:
    // The kind is the first byte, or 0 when there are no bytes. Reading it in the base initializer
    // is sound because the base is built before bytes_, so the vector has not been moved from yet.
    explicit RawAnswer(std::vector<uint8_t> bytes)
        : ServerMessage(bytes.empty() ? 0 : bytes[0]), bytes_(std::move(bytes)) {}
    std::unique_ptr<DataBuffer> serialize() const override {
        auto buffer = std::make_unique<DataBuffer>(bytes_.data(), static_cast<unsigned>(bytes_.size()));
        // The position goes back to the start, so that reading begins at the kind byte.
        buffer->position = 0;
        return buffer;
    }

private:
    std::vector<uint8_t> bytes_;
};

// Takes the whole serialized message by its length, whatever position serialize() left the buffer
// at.
void append(std::vector<uint8_t>& out, const ServerMessage& message) {
    std::unique_ptr<DataBuffer> bytes = message.serialize();
    out.insert(out.end(), bytes->data, bytes->data + bytes->length);
}

// A news answer: two friends, one suggestion, the limits and the request counts as (kind, value) pairs.
std::vector<uint8_t> news(const std::vector<std::pair<uint32_t, uint32_t>>& counts) {
    // The kind byte has to come first: RawAnswer takes its message kind from it.
    std::vector<uint8_t> out{NewsDataMessage::kMessageId};
    DataBuffer none;
    none.writeUInt32(0);
    out.insert(out.end(), none.data, none.data + none.length);
    // The ids differ between the lists, so a test can tell them apart: 1 and 2 are the friends, 30
    // is only ever the suggestion.
    SocialPlayerInfo a, b, c;
    a.playerId = 1;
    b.playerId = 2;
    c.playerId = 30;
    // The parts are read back by their order alone. The first list is the one getFriendsCount()
    // counts, the second is the one getNeighborsList() returns.
    append(out, SocialNeighborsListMessage({a, b}, false, 1));
    append(out, SocialNeighborsListMessage({c}, false, 1));
    append(out, IntDictionaryMessage({{"stars_limit", 4}, {"rating", 11}}));
    append(out, GetRatingTableResult());
    DataBuffer tail;
    // The number of pairs goes ahead of them, so a single pair {1, 5} is written as 1, 1, 5.
    tail.writeUInt32(static_cast<uint32_t>(counts.size()));
    for (const auto& [kind, value] : counts) {
        tail.writeUInt32(kind);
        tail.writeUInt32(value);
    }
    out.insert(out.end(), tail.data, tail.data + tail.length);
    return out;
}

class NewsAndBoards : public NetSocialTest {
public:
    // Scripts the answer, sends the request and steps the loop until the callback ran. The result
    // is empty when no callback came in time, so comparing it with true fails both for silence and
    // for a refusal.
    std::optional<bool> requestNews(const std::vector<std::pair<uint32_t, uint32_t>>& counts) {
        const std::vector<uint8_t> bytes = news(counts);
        answer(NewsDataRequest::kMessageId,
               [bytes](const ServerMessage&) { return std::make_unique<RawAnswer>(bytes); });
        std::optional<bool> got;
        api->requestNews([&got](bool ok) { got = ok; });
        stepUntil([&got] { return got.has_value(); });
        return got;
    }
};

TEST_F(NewsAndBoards, TheNewsFillsTheCachesAndCountsTheRequests) {
    // Pairs of a repeated kind are deliberate. The two of kind 0 add up to the sent count, 2 + 3 =
    // 5, while the blocked count of 1 matches the last pair of kind 3 and not its sum. No pair has
    // kind 1, so the received count stays 0.
    ASSERT_EQ(requestNews({{0, 2}, {0, 3}, {2, 7}, {2, 9}, {3, 4}, {3, 1}}), true);
    EXPECT_TRUE(api->hasNewsAnswer());
    EXPECT_EQ(api->getSentCount(), 5u);
    EXPECT_EQ(api->getBlockedCount(), 1u);
    EXPECT_EQ(api->getReceivedCount(), 0u);
    EXPECT_EQ(api->getFriendsCount(), 2u);
    EXPECT_EQ(api->getNeighborsList().getPlayers().at(0).playerId, 30u);
    EXPECT_EQ(api->getStarsLimit(), 4);
    EXPECT_EQ(api->getRatingLimit(), 11);
    // Forgetting the social data empties what the news brought.
    api->resetSocialData();
    EXPECT_FALSE(api->hasNewsAnswer());
    EXPECT_EQ(api->getFriendsCount(), 0u);
    EXPECT_EQ(api->getStarsLimit(), 0);
}

TEST_F(NewsAndBoards, MoreWaitingRequestsThanLastTimeRaiseTheSocialBadge) {
    struct Case {
        int stored;
        uint32_t waiting;
        bool badge;
    };
    // Only a rise raises the badge: 3 stored and 5 waiting does, 5 against 5 and 6 against 2 do
    // not. The stored number follows the waiting one in every case, even down from 6 to 2, so the
    // next comparison starts from there.
    for (const Case& c : {Case{3, 5, true}, Case{5, 5, false}, Case{6, 2, false}}) {
        SCOPED_TRACE(c.stored);
        profile->setInt("last_friend_requests", c.stored, true);
        // The first case leaves the badge raised; without clearing it the second would find it
        // still set.
        profile->setSocialNotification(false);
        ASSERT_EQ(requestNews({{1, c.waiting}}), true);
        EXPECT_EQ(profile->getBool("social_notification", false), c.badge);
        EXPECT_EQ(profile->getInt("last_friend_requests", -1), static_cast<int32_t>(c.waiting));
    }
    // Another kind of answer is no news: nothing changes.
    answer(NewsDataRequest::kMessageId, [](const ServerMessage&) { return result(1); });
    std::optional<bool> got;
    api->requestNews([&got](bool ok) { got = ok; });
    ASSERT_TRUE(stepUntil([&got] { return got.has_value(); }));
    EXPECT_EQ(got, false);
    // The 2 is what the last case of the loop brought; the refused answer left it in place.
    EXPECT_EQ(api->getReceivedCount(), 2u);
}

TEST_F(NewsAndBoards, AVersionCheckWithoutAnAnswerSaysNothing) {
    pointAt("http://127.0.0.1:1/game");
    std::optional<std::pair<uint32_t, std::string>> got;
    api->checkVersion("win32", "1.0", "en", [&got](uint32_t type, const std::string& text) { got = {{type, text}}; });
    // The callback has to run even though nothing answers, here with the unknown type and an empty
    // text.
    ASSERT_TRUE(stepUntil([&got] { return got.has_value(); }));
    EXPECT_EQ(got->first, ServerAPI::kVersionUnknown);
    EXPECT_EQ(got->second, "");
}

TEST_F(NewsAndBoards, TheAvatarChangesOnlyWhenTheServerTookIt) {
    profile->setAvatarString("old");
    auto send = [this](const std::string& avatar) {
        std::optional<bool> got;
        api->setAvatar(avatar, [&got](bool ok) { got = ok; });
        stepUntil([&got] { return got.has_value(); });
        return got;
    };
    // The refusal comes first, while the avatar is still "old", so a change made before the server
    // agreed would show.
    answer(SetAvatarRequest::kMessageId, [](const ServerMessage&) { return std::make_unique<ErrorMessage>(8, ""); });
    EXPECT_EQ(send("refused"), false);
    EXPECT_EQ(api->getOwnAvatarString(), "old");
    answer(SetAvatarRequest::kMessageId, [](const ServerMessage&) { return result(1); });
    EXPECT_EQ(send("taken"), true);
    EXPECT_EQ(api->getOwnAvatarString(), "taken");
}

TEST_F(NewsAndBoards, TheBoardsAreKeptByTheirKind) {
    EXPECT_TRUE(api->getLeaderboardScores().boards.empty()) << "nothing kept before any answer";
    // The own place marks which answer was kept: kind 2 is sent with place 7, kind 3 with place 8.
    auto board = [](uint32_t kind, uint32_t ownPlace) {
        LeaderboardData data;
        data.kind = kind;
        data.numberB = 4;
        LeaderboardEntryInfo overall;
        overall.ownPlace = ownPlace;
        overall.scores = {{1, 0, 9950, "player-Ana"}, {2, 0, 8800, "player-Bo"}};
        // The second board is left empty to check that a board without scores keeps its place in
        // the list.
        data.boards = {overall, LeaderboardEntryInfo{}};
        data.finalFlag = true;
        return data;
    };
    uint32_t kind = 2;
    // The kind is captured by reference and read at each request, so assigning 3 below changes the
    // next answer without scripting it again.
    answer(LeaderboardLoadScoresRequest::kMessageId, [&kind, &board](const ServerMessage&) {
        return std::make_unique<LeaderboardLoadScoresResponse>(board(kind, kind + 5));
    });
    auto load = [this] {
        std::optional<bool> got;
        api->loadLeaderboardScores([&got](bool ok) { got = ok; });
        stepUntil([&got] { return got.has_value(); });
        return got;
    };
    ASSERT_EQ(load(), true);
    kind = 3;
    ASSERT_EQ(load(), true);
    // The kind 3 answer arrived last, yet the scores returned are still those of kind 2, with
    // place 7.
    const LeaderboardData kept = api->getLeaderboardScores();
    EXPECT_EQ(kept.kind, 2u) << "another kind's answer is kept apart";
    ASSERT_EQ(kept.boards.size(), 2u);
    EXPECT_EQ(kept.boards[0].ownPlace, 7u);
    ASSERT_EQ(kept.boards[0].scores.size(), 2u);
    EXPECT_EQ(kept.boards[0].scores[1].score, 8800u);
    EXPECT_EQ(kept.boards[0].scores[1].playerId, "player-Bo");
    EXPECT_TRUE(kept.boards[1].scores.empty());
    EXPECT_TRUE(kept.finalFlag);
}

TEST_F(NetSocialTest, InboxTitlesAreKeptToWhatTheReminderShows) {
    std::string accented;
    for (int i = 0; i < 1000; ++i) accented += "\xC3\xA9";  // e with an accent, two bytes each
    struct Case {
        std::string sent;
        std::string kept;
    };
    // The limit is 48 characters, not bytes: a title of exactly 48 stays whole, a longer one is
    // cut and gets three dots. The accented title keeps 48 letters of two bytes each, hence 96
    // bytes, and no letter is split.
    const Case cases[] = {
        {"Summer fair", "Summer fair"},
        {std::string(48, 'a'), std::string(48, 'a')},
        {std::string(1000, 'a'), std::string(48, 'a') + "..."},
        {accented, accented.substr(0, 96) + "..."},
    };
    std::vector<NotificationInfo> inbox;
    for (const Case& c : cases) inbox.push_back({1, 0, 0, c.sent, "body", 0});
    answer(GetNotificationsRequest::kMessageId,
           [inbox](const ServerMessage&) { return std::make_unique<GetNotificationsResult>(inbox); });
    api->requestNotifications();
    // This request takes no callback, so the wait is on the flag that an answer has come.
    ASSERT_TRUE(stepUntil([this] { return api->hasNotificationsAnswer(); }));
    const std::vector<NotificationInfo> kept = api->getNotifications();
    ASSERT_EQ(kept.size(), std::size(cases));
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].title, cases[i].kept) << i;
}

TEST(PromoRewardText, EntriesThatDoNotReadAreSkipped) {
    using promo_code::Reward;
    struct Case {
        const char* text;
        std::vector<Reward> rewards;
    };
    // A bad entry is dropped alone and the others keep their order. Dropped are a missing name, a
    // missing or non-numeric value, a second colon and amounts that are too large: 5000 gems go
    // while 10 funds beside them stay. Zero is a valid number for DECOR.
    const Case cases[] = {
        {"gems:5000;funds:10", {{Reward::Kind::Funds, 10}}},
        {"gems:25;DECOR:341", {{Reward::Kind::Gems, 25}, {Reward::Kind::Decor, 341}}},
        {"DECOR:abc;funds:", {}},
        {"DECOR:0", {{Reward::Kind::Decor, 0}}},
        {":5;gems;gems:1:2;funds:1000000", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(promo_code::parseRewards(c.text), c.rewards) << c.text;
}

}  // namespace
