// The local friends: reading their table, the look made up once for a friend without one, befriending and
// dropping them, the suggestions and the friends list with their name search, the daily stars and the
// special server accounts' friends, and a progress reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "game/social/AvatarString.h"
#include "social/SocialFixture.h"

namespace social_test {
namespace {

// Loads small friend tables into the local friends manager and compares the records, lists and
// star counts it returns. Records combine two sources: the table gives name, kind, look and shop,
// while the profile holds relationship, stars and a made-up look. That is why several tests load
// again, or reset the profile and then reload. The fixture counts SOCIAL_NPC_FRIEND_UPDATED events
// to show when screens are told about a change.
class LocalFriendsTest : public SocialRulesTest {
protected:
    void SetUp() override {
        SocialRulesTest::SetUp();
        auto* events = engine::Director::getInstance()->getEventDispatcher();
        listener_ =
            events->addCustomEventListener("SOCIAL_NPC_FRIEND_UPDATED", [this](engine::EventCustom*) { ++updates_; });
    }
    // The listener captures this fixture, so it is removed first, before the base class takes its
    // own setup down.
    void TearDown() override {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        SocialRulesTest::TearDown();
    }
    // Reduces records to their local ids in the order given, so selection and order are compared
    // together.
    static std::vector<int32_t> idsOf(const std::vector<SocialPlayerInfo>& players) {
        std::vector<int32_t> ids;
        for (const SocialPlayerInfo& player : players) ids.push_back(player.localNPCId);
        return ids;
    }

    // Fields are split by # in the order id, name, kind, look, friend ids, shop layout. The table
    // has gaps on purpose: no look for 10002, an empty entry between its friend ids, and a last
    // row that stops after the name.
    static constexpr const char* kRows =
        "10001#Chef Marlo#LOCAL_NPC#premium:chef_marlo#10002#f0;w0;b0;\n"
        "10002#Nonna Lucia#LOCAL_NPC##10001;;10005#f1;w1;b1;\n"
        "10004#Bruno Bear#BEAR###\n"
        "10005#Pia Basil#LOCAL_NPC###f2;\n"
        "10006#PIA LOUD#LOCAL_NPC###\n"
        "10007#Short row\n";
    engine::EventListenerCustom* listener_ = nullptr;
    int updates_ = 0;
};

TEST_F(LocalFriendsTest, RowsBecomeRecordsAndAMadeUpLookIsKept) {
    loadFriends(kRows);
    const SocialPlayerInfo marlo = friends()->getNPC(10001);
    EXPECT_TRUE(marlo.isLocalNPC);
    EXPECT_EQ(marlo.username, "Chef Marlo");
    EXPECT_EQ(marlo.avatarString, "premium:chef_marlo");
    EXPECT_EQ(marlo.chapter, 6);
    EXPECT_EQ(marlo.day, 1);
    EXPECT_EQ(marlo.stars, 1023u);  // a special friend until the player gives stars
    EXPECT_EQ(marlo.relationship, SocialPlayerInfo::kNone);
    // The last visit is made up within the day before kNoon, so it is checked as a range.
    EXPECT_LE(marlo.lastActiveTime, static_cast<uint32_t>(kNoon));
    EXPECT_GT(marlo.lastActiveTime, static_cast<uint32_t>(kNoon - 86400));
    // The empty entry between the two semicolons is skipped and does not become friend 0.
    EXPECT_EQ(friends()->getNPC(10002).npcFriendIds, (std::vector<int32_t>{10001, 10005}));
    EXPECT_EQ(friends()->getNPC(10002).shopLayout, "f1;w1;b1;");
    // An id without a record gives a player whose localNPCId is 0, which is how callers can tell.
    EXPECT_EQ(friends()->getNPC(10007).localNPCId, 0);  // too short to read
    EXPECT_EQ(friends()->getNPC(424242).localNPCId, 0);

    // A friend without a look gets ten numbers that read as a whole figure, and keeps them on the next load.
    const std::string made = friends()->getNPC(10002).avatarString;
    EXPECT_EQ(AvatarString::readNumbers(made).size(), 10u);
    EXPECT_EQ(AvatarString::write(AvatarString::parse(made)), made);
    // Another seed would almost surely lead to a different look, so the equal text shows that the
    // stored one was used.
    setRandomSeed(99);
    loadFriends(kRows);
    EXPECT_EQ(friends()->getNPC(10002).avatarString, made);
}

TEST_F(LocalFriendsTest, AMadeUpLookWithNothingToPickKeepsTheDefaultNumbers) {
    // With a source that returns no rows, both tables have to be loaded again, or the picks would
    // still come from the earlier ones.
    CSVManager::getInstance()->setTableSource([](const std::string&, bool) { return CsvRows(); });
    CSVManager::getInstance()->loadAvatarComponents();
    CSVManager::getInstance()->loadAvatarColors();
    EXPECT_EQ(SocialLocalManager::makeRandomAvatarString(), "0,0,0,1000,1000,2000,3000,4000,5000,6000");
}

TEST_F(LocalFriendsTest, BefriendingTellsTheScreensOnRequestDroppingAlways) {
    loadFriends(kRows);
    const SocialPlayerInfo pia = friends()->getNPC(10005);
    // The first argument asks for the event: false leaves the count at 0, true raises it by one.
    // Dropping sends it without being asked, hence 0, 1 and 2.
    friends()->addNPCFriend(false, false, pia);
    EXPECT_EQ(updates_, 0);
    EXPECT_EQ(friends()->getRelationship(10005), SocialPlayerInfo::kFriend);
    friends()->removeNPCFriend(pia);
    EXPECT_EQ(updates_, 1);
    friends()->addNPCFriend(true, false, pia);
    EXPECT_EQ(updates_, 2);
    // The profile is saved: a fresh read of it still knows the friend.
    profile()->load();
    EXPECT_EQ(friends()->getRelationship(10005), SocialPlayerInfo::kFriend);
}

TEST_F(LocalFriendsTest, SuggestionsSkipTheStoryAccountsAndFriendsListEveryKind) {
    loadFriends(kRows);
    // 10001, 10002 and 10004 are left out as story accounts, and the short row was not read.
    EXPECT_EQ(idsOf(friends()->getSuggestedNPCs("")), (std::vector<int32_t>{10005, 10006}));
    // The manager's own search minds letter case.
    EXPECT_EQ(idsOf(friends()->getSuggestedNPCs("PIA")), (std::vector<int32_t>{10006}));
    // No name holds the small letters, so nothing is found; the friend section's own filter would
    // match here.
    EXPECT_EQ(idsOf(friends()->getSuggestedNPCs("pia")), (std::vector<int32_t>{}));
    for (int32_t id : {10001, 10004, 10005}) friends()->addNPCFriend(false, false, friends()->getNPC(id));
    EXPECT_EQ(idsOf(friends()->getNPCFriends("")), (std::vector<int32_t>{10001, 10004, 10005}));
    EXPECT_EQ(idsOf(friends()->getNPCFriends("Bear")), (std::vector<int32_t>{10004}));
    // 10005 became a friend above and so leaves the suggestions.
    EXPECT_EQ(idsOf(friends()->getSuggestedNPCs("")), (std::vector<int32_t>{10006}));
}

TEST_F(LocalFriendsTest, StarsAndTheSpecialAccountsFriends) {
    loadFriends(kRows);
    // An untouched day starts with five stars to give.
    EXPECT_EQ(friends()->getStarsLeftToday(), 5);
    friends()->setStarsLeftToday(2);
    EXPECT_EQ(friends()->getStarsLeftToday(), 2);
    friends()->setNPCStars(10005, 7);
    EXPECT_EQ(friends()->getNPC(10005).stars, 7u);
    EXPECT_EQ(friends()->getNPCStars(10005), 7);

    SocialPlayerInfo two, three, other;
    two.playerId = 2;
    two.stars = 5000;
    three.playerId = 3;
    three.stars = 4;
    other.playerId = 77;
    // Server ids 2 and 3 stand for local 10002 and 10003 and are found by id, since 77 comes first
    // and is passed over. 5000 replaces the starting 1023, but 4 does not. 10003 has no row in
    // this table and still gets its relationship.
    friends()->syncSpecialFriends({other, two, three});
    EXPECT_EQ(friends()->getRelationship(10002), SocialPlayerInfo::kFriend);
    EXPECT_EQ(friends()->getNPCStars(10002), 5000);
    EXPECT_EQ(friends()->getRelationship(10003), SocialPlayerInfo::kFriend);
    EXPECT_EQ(friends()->getNPCStars(10003), 1023);  // the larger count stays
}

TEST_F(LocalFriendsTest, AProgressResetRebuildsFromTheResetProfile) {
    loadFriends(kRows);
    friends()->addNPCFriend(false, true, friends()->getNPC(10005));
    friends()->setNPCStars(10005, 9);
    profile()->resetProgress(false);
    // The reset changes the profile, and the records follow when they are loaded again: the
    // friendship is gone and the 9 stars return to the starting 1023.
    friends()->loadNPCs();
    EXPECT_EQ(friends()->getNPC(10005).relationship, SocialPlayerInfo::kNone);
    EXPECT_EQ(friends()->getNPC(10005).stars, 1023u);
}

TEST_F(LocalFriendsTest, TheShippedTableHasTheStoryAccountsTheNeighboursAndTheBears) {
    loadShippedFriends();
    EXPECT_EQ(friends()->getNPC(10004).accountKind, "BEAR");
    // Picks bears from the numbered neighbours as well, since the kind in the table and not the id
    // range makes a bear.
    for (int32_t bear : {20003, 20011, 20025}) EXPECT_EQ(friends()->getNPC(bear).accountKind, "BEAR") << bear;
    for (int32_t id = 10001; id <= 10012; ++id) EXPECT_FALSE(friends()->getNPC(id).username.empty()) << id;
    for (int32_t id = 20001; id <= 20028; ++id) EXPECT_FALSE(friends()->getNPC(id).shopLayout.empty()) << id;
    // Every look the table names or the manager made reads back unchanged: all its parts exist.
    for (int32_t id : {10005, 20001, 20028}) {
        const std::string avatar = friends()->getNPC(id).avatarString;
        EXPECT_EQ(AvatarString::write(AvatarString::parse(avatar)), avatar) << id;
    }
}

}  // namespace
}  // namespace social_test
