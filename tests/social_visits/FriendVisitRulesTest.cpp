// The visits' rules without a scene: the street behind a friend's shop, the stars-left count, what the server's
// answer to a star means, and the server accounts the story's neighbours pass their stars to.
#include <string>
#include <vector>

#include "game/social/FriendVisitRules.h"
#include "social_visits/VisitsFixture.h"

namespace visits_test {
namespace {

// Only the fields that mark a local neighbour are set, so the rules see default values for the
// rest, such as an empty garden layout.
SocialPlayerInfo neighbour(int32_t id, const std::string& kind = "LOCAL_NPC") {
    SocialPlayerInfo player;
    player.isLocalNPC = true;
    player.localNPCId = id;
    player.accountKind = kind;
    return player;
}

// The street's enum value indexes the names, so their order must follow the enum and a new street
// needs a name here. A zero `first` is left out: bamboo with 10 gives "bamboo 10", plain with 0
// just "plain".
std::string describe(const friend_visits::StreetView& view) {
    const char* names[] = {"plain", "revovure", "bamboo", "forest", "arctic"};
    return std::string(names[static_cast<int>(view.street)]) + (view.first ? " " + std::to_string(view.first) : "");
}

// Ids from 20001 run in blocks of ten and the number restarts in each: 20010 is bamboo 10, 20011
// forest 1. The last block ends early, at 20028, and 20029 is already plain. Among server players,
// account 1 has a street of its own.
TEST(FriendVisitRules, TheStreetBehindTheShop) {
    const std::vector<std::pair<SocialPlayerInfo, std::string>> cases = {
        {neighbour(20001), "bamboo 1"},   {neighbour(20005), "bamboo 5"},  {neighbour(20010), "bamboo 10"},
        {neighbour(20011), "forest 1"},   {neighbour(20020), "forest 10"}, {neighbour(20021), "arctic 1"},
        {neighbour(20028), "arctic 8"},   {neighbour(20029), "plain"},     {neighbour(10002), "plain"},
        {serverPlayer(1, 0), "revovure"}, {serverPlayer(2, 0), "plain"},
    };
    for (const auto& [player, expected] : cases) {
        SCOPED_TRACE(player.isLocalNPC ? player.localNPCId : int32_t(player.playerId));
        EXPECT_EQ(describe(friend_visits::streetViewFor(player)), expected);
    }
}

// A local neighbour shows the local stock and a server player the server's. At step 95 a server
// player shows at least one star: 0 becomes 1, while 2 stays 2.
TEST(FriendVisitRules, TheStarsLeftOnTheButton) {
    struct Case {
        SocialPlayerInfo player;
        int step;
        int32_t server, local, expected;
    };
    const std::
        vector<Case>
            cases =
                {
                    {neighbour(10002), 0, 3, 5, 5},
                    {neighbour(10002), 95, 0, 5, 5},  // the tour's neighbour counts the local stock
                    {serverPlayer(7, 0), 0, 3, 5, 3},
                    {serverPlayer(7, 0), 0, 0, 5, 0},
                    {serverPlayer(7, 0), 95, 0, 5, 1},
                    {serverPlayer(7, 0), 95, 2, 5, 2},
                };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + (c.player.isLocalNPC ? " local" : " server"));
        EXPECT_EQ(friend_visits::starsLeftShown(c.player, c.step, c.server, c.local), c.expected);
    }
    EXPECT_EQ(friend_visits::starsLeftText(4), "4/5");
}

// Success or the star step makes the star count without a refusal, whatever the code. Otherwise
// the code picks the refusal, and a failure with code 13 or 0 neither counts nor names a reason.
TEST(FriendVisitRules, WhatTheServersAnswerToAStarMeans) {
    using friend_visits::StarRefusal;
    struct Case {
        int code;
        bool succeeded, starStep, counts;
        StarRefusal refusal;
    };
    const std::vector<Case> cases = {
        {0, true, false, true, StarRefusal::None},          {20, false, false, false, StarRefusal::NoStarsLeft},
        {21, false, false, false, StarRefusal::RatedToday}, {8, false, false, false, StarRefusal::NoConnection},
        {13, false, false, false, StarRefusal::None},       {0, false, false, false, StarRefusal::None},
        {8, false, true, true, StarRefusal::None},          {21, false, true, true, StarRefusal::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.starStep ? " at the star step" : ""));
        const friend_visits::StarAnswer answer = friend_visits::judgeStarAnswer(c.code, c.succeeded, c.starStep);
        EXPECT_EQ(answer.counts, c.counts);
        EXPECT_EQ(answer.refusal, c.refusal);
    }
}

TEST(FriendVisitRules, TheStoryNeighboursPassTheirStarsOn) {
    // The account is the neighbour's id less 10000, so 10001 gives 1. Zero means no account, as
    // for the bear's id 10004 and for server players.
    EXPECT_EQ(friend_visits::mirroredServerAccount(neighbour(10001)), 1u);
    EXPECT_EQ(friend_visits::mirroredServerAccount(neighbour(10003)), 3u);
    EXPECT_EQ(friend_visits::mirroredServerAccount(neighbour(10004)), 0u);
    EXPECT_EQ(friend_visits::mirroredServerAccount(serverPlayer(2, 0)), 0u);
    EXPECT_TRUE(friend_visits::isBear(neighbour(10004, "BEAR")));
    EXPECT_FALSE(friend_visits::hasGarden(serverPlayer(2, 0)));
    EXPECT_TRUE(friend_visits::hasGarden(serverPlayer(2, 0, "g1;")));
}

}  // namespace
}  // namespace visits_test
