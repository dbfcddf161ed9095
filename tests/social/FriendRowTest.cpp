// A row of the friends lists: the online mark, the friend limits, a request's expiry, the buttons by
// relationship and for the chapter-5 bears, an invitation turning every row of that player, and Add.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Label.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "game/social/FriendRowRules.h"
#include "social/SocialAvatarViewItem.h"
#include "social/SocialFixture.h"
#include "social/SocialFriendViewItem.h"
#include "ui/AdvLabel.h"

namespace social_test {
namespace {

using engine::testing::Harness;

// Checks the friend rows on two levels. The first tests call the friend_rows functions with plain
// values; the later ones build real rows in a scene, then tap their buttons or dispatch events and
// look at what the row shows. Taps and events also reach the local friends manager and the
// profile, which the rows share, so several tests read the stored result as well as the label or
// button. Rows get their buttons in a separate addButtonsForRelationship call after creation, and
// the portrait test at the end works on an avatar view without a row.
class FriendRowRulesTest : public SocialRulesTest {};

TEST_F(FriendRowRulesTest, OnlineForUnderFiveMinutesNeverFromTheFuture) {
    struct Case {
        uint32_t lastActive;
        bool online;
        const char* text;
    };
    const uint32_t now = static_cast<uint32_t>(kNoon);
    // The online window is open below 300 seconds, so 299 is online and 300 already reads as 5
    // minutes. 3 * 3600 + 5 seconds is cut down to whole hours. A time ahead of now counts as
    // offline, and the null text leaves its wording unchecked.
    const Case cases[] = {{now - 299, true, "Online"},
                          {now - 300, false, "5min ago"},
                          {now - 3 * 3600 - 5, false, "3h ago"},
                          {now + 60, false, nullptr}};
    for (const Case& c : cases) {
        // Both times are unsigned, so they are widened before subtracting; otherwise a time in the
        // past would be traced as a huge positive number instead of -299.
        SCOPED_TRACE(int64_t(c.lastActive) - int64_t(now));
        const friend_rows::Status status = friend_rows::statusOf(c.lastActive, now);
        EXPECT_EQ(status.online, c.online);
        if (c.text) {
            EXPECT_EQ(status.text, c.text);
        }
        EXPECT_EQ(status.colour, c.online ? engine::Color3B(161, 195, 0) : engine::Color3B(237, 164, 155));
    }
}

TEST_F(FriendRowRulesTest, FriendLimitsOfBothSides) {
    using friend_rows::InviteCheck;
    struct Case {
        const char* name;
        int32_t own;
        int32_t ownChapter;
        uint32_t targetId;
        uint32_t targetFriends;
        uint8_t targetChapter;
        InviteCheck expected;
    };
    // Reaching the limit is enough to be refused: 40 friends in chapter 3, 50 in chapter 4. Cases
    // with an empty target list test the player's own limit, and cases with own at 0 test the
    // target's. Ids 10 and 11 stand on the two sides of the house account rule, which lets even
    // 500 friends pass.
    const Case cases[] = {
        {"39 in chapter 3", 39, 3, 50, 0, 1, InviteCheck::Send},
        {"40 in chapter 3", 40, 3, 50, 0, 1, InviteCheck::OwnLimitReached},
        {"40 in chapter 4", 40, 4, 50, 0, 1, InviteCheck::Send},
        {"50 in chapter 4", 50, 4, 50, 0, 1, InviteCheck::OwnLimitReached},
        {"a house account is never full", 0, 4, 10, 500, 4, InviteCheck::Send},
        {"a player with 50 in chapter 4", 0, 4, 11, 50, 4, InviteCheck::TargetLimitReached},
        {"a player with 49 in chapter 4", 0, 4, 11, 49, 4, InviteCheck::Send},
        {"a player with 40 in chapter 3", 0, 4, 11, 40, 3, InviteCheck::TargetLimitReached},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocialPlayerInfo target;
        target.playerId = c.targetId;
        target.friendCount = c.targetFriends;
        target.chapter = c.targetChapter;
        EXPECT_EQ(friend_rows::checkInvite(c.own, c.ownChapter, target), c.expected);
    }
}

TEST_F(FriendRowRulesTest, ExpiryTextAndButtonsByRelationship) {
    // Minutes are whole but not below one, so 59 seconds still reads 1m while 3599 seconds is cut
    // to 59m. Hours take over at exactly 3600, and a time that has run out gives an empty text.
    EXPECT_EQ(friend_rows::expiryText(59), "Expire in: 1m");
    EXPECT_EQ(friend_rows::expiryText(3599), "Expire in: 59m");
    EXPECT_EQ(friend_rows::expiryText(3600), "Expire in: 1h");
    EXPECT_EQ(friend_rows::expiryText(0), "");
    EXPECT_EQ(friend_rows::expiryText(-5), "");

    using friend_rows::RowButton;
    struct Case {
        const char* name;
        std::string kind;
        bool local;
        int32_t relationship;
        bool bearOpen;
        std::vector<RowButton> buttons;
    };
    // For an unrelated player isLocalNPC decides between Invite and Add. bearOpen adds a button to
    // a bear that is not yet a friend; a befriended bear keeps just Visit even with bearOpen set.
    const Case cases[] = {
        {"a stranger", "", false, 0, false, {RowButton::Invite}},
        {"a neighbour", "LOCAL_NPC", true, 0, false, {RowButton::Add}},
        {"invited by the server's word", "", false, 1, false, {RowButton::Invite}},
        {"a friend", "LOCAL_NPC", true, 2, false, {RowButton::Visit}},
        {"blocked", "", false, 3, false, {RowButton::Unblock}},
        {"the player", "", false, 4, false, {}},
        {"a bear before the sequence", "BEAR", true, 0, false, {RowButton::Visit}},
        {"a bear the story waits on", "BEAR", true, 0, true, {RowButton::Visit, RowButton::BearInvite}},
        {"a befriended bear", "BEAR", true, 2, true, {RowButton::Visit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SocialPlayerInfo player;
        player.accountKind = c.kind;
        player.isLocalNPC = c.local;
        player.relationship = c.relationship;
        EXPECT_EQ(friend_rows::buttonsFor(player, c.bearOpen), c.buttons);
    }
}

TEST_F(FriendRowRulesTest, TheBearInvitationMovesTheStoryByTheFirstBearLeft) {
    // The three flags are read from the left and the first false one names the bear the story
    // waits for. An id from that bear's group leads to its conversation, another id to the
    // matching wrong step: with two flags set, 20025 fits and 20012 does not. With no bear left
    // the step is empty.
    EXPECT_EQ(friend_rows::bearInvitationStep(20003, {false, false, false}), "act3_hobo_bear1_conv1");
    EXPECT_EQ(friend_rows::bearInvitationStep(20005, {false, false, false}), "act3_hobo_panda_wrong");
    EXPECT_EQ(friend_rows::bearInvitationStep(20011, {true, false, false}), "act3_hobo_bear2_conv1");
    EXPECT_EQ(friend_rows::bearInvitationStep(20025, {true, true, false}), "act3_hobo_polar_bear_conv1");
    EXPECT_EQ(friend_rows::bearInvitationStep(20012, {true, true, false}), "act3_hobo_polar_bear_wrong");
    EXPECT_EQ(friend_rows::bearInvitationStep(20025, {true, true, true}), "");
}

class FriendRowTest : public SocialSceneTest {
protected:
    // Builds a row the way a list would and returns null if creation fails, so callers assert on
    // the result. The buttons are decided here from the player and the current profile. Rows are
    // 100 high and placed 110 apart, which leaves a gap of 10 between neighbours.
    SocialFriendViewItem* row(const SocialPlayerInfo& player) {
        SocialFriendViewItem* made = SocialFriendViewItem::create(player, engine::Size(700, 100));
        if (!made) return nullptr;
        made->addButtonsForRelationship();
        // One above the other, so a tap finds the row it means.
        made->setPositionY(110.0f * static_cast<float>(rows_++));
        scene_->addChild(made);
        return made;
    }
    // Lists the names in the order the row holds its buttons; the tests rely on that order when
    // they take the front or back button.
    static std::vector<std::string> buttonNames(const SocialFriendViewItem* item) {
        std::vector<std::string> names;
        for (const auto& button : item->getButtons()) names.push_back(button->getName());
        return names;
    }
    // A player as the server would send it, last active 60 seconds before kNoon.
    static SocialPlayerInfo server(uint32_t id, const std::string& name, int32_t relationship) {
        SocialPlayerInfo player;
        player.playerId = id;
        player.username = name;
        player.relationship = relationship;
        player.lastActiveTime = static_cast<uint32_t>(kNoon - 60);
        return player;
    }
    // Counts the rows placed so far. GoogleTest makes a new fixture object for each test, so
    // stacking starts again at the bottom.
    int rows_ = 0;
};

TEST_F(FriendRowTest, AnInvitationFromElsewhereTurnsEveryRowOfThatPlayer) {
    // Two rows share id 77 but start from different relationships, as when one player appears in
    // two lists; both must follow the event.
    SocialFriendViewItem* first = row(server(77, "Ada", 0));
    SocialFriendViewItem* second = row(server(77, "Ada", 1));
    SocialFriendViewItem* other = row(server(78, "Bo", 0));
    ASSERT_TRUE(first && second && other);
    EXPECT_EQ(buttonNames(second), std::vector<std::string>{"invite"});
    int32_t invited = 77;
    // The event carries a pointer to the id, so the variable has to live through the call. The
    // rows are checked straight afterwards with no frame in between, so they must have changed
    // during the dispatch.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("PLAYER_INVITED", &invited);
    for (SocialFriendViewItem* item : {first, second}) {
        ASSERT_EQ(buttonNames(item), std::vector<std::string>{"invited"});
        EXPECT_FALSE(item->getButtons().front()->isEnabled());
        EXPECT_EQ(item->getPlayer().relationship, SocialPlayerInfo::kInvited);
    }
    EXPECT_EQ(buttonNames(other), std::vector<std::string>{"invite"});
}

TEST_F(FriendRowTest, AnOfflineInvitationKeepsTheButton) {
    SocialFriendViewItem* item = row(server(90, "Cy", 0));
    ASSERT_TRUE(item);
    // The tap alone must not mark the player as invited. After half a second without an invitation
    // going through, both the button and the stored relationship are as before.
    ASSERT_TRUE(Harness::input().tapNode(item->getButtons().front().get()));
    advance(0.5f);
    EXPECT_EQ(buttonNames(item), std::vector<std::string>{"invite"});
    EXPECT_EQ(item->getPlayer().relationship, SocialPlayerInfo::kNone);
}

TEST_F(FriendRowTest, ANamesMarkupIsShownAsTyped) {
    SocialFriendViewItem* item = row(server(91, "[color:0xFF0000]Red[/color]", 0));
    ASSERT_TRUE(item);
    auto* name = dynamic_cast<AdvLabel*>(Harness::findByName(item, "name"));
    ASSERT_NE(name, nullptr);
    // Had the brackets been read as markup, the label would hold a colour run and the tags would
    // be gone from the text. A player picks this name, so it must not style the row.
    EXPECT_TRUE(name->getColorRuns().empty());
    EXPECT_EQ(item->getShownName(), "[color:0xFF0000]Red[/color]");
}

TEST_F(FriendRowTest, AddingANeighbourStoresItAndTellsTheScreens) {
    loadFriends("10005#Pia Basil#LOCAL_NPC###f2;\n");
    int updates = 0;
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    auto* listener =
        events->addCustomEventListener("SOCIAL_NPC_FRIEND_UPDATED", [&](engine::EventCustom*) { ++updates; });
    SocialFriendViewItem* item = row(friends()->getNPC(10005));
    ASSERT_TRUE(item);
    ASSERT_EQ(buttonNames(item), std::vector<std::string>{"add"});
    // The pointer is kept across the tap because the row changes this button in place: it is
    // disabled and its caption becomes "Added", while the object stays the same.
    AdvButton* add = item->getButtons().front().get();
    ASSERT_TRUE(Harness::input().tapNode(add));
    advance(0.2f);
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(add->getCaption()->getString(), "Added");
    EXPECT_EQ(updates, 1);
    // Asks the manager and not the row, so a button that changed its caption without storing the
    // friend would fail here.
    EXPECT_EQ(friends()->getRelationship(10005), SocialPlayerInfo::kFriend);
    // The listener writes to a local count, so it is taken off before that count goes out of
    // scope.
    events->removeEventListener(listener);
}

TEST_F(FriendRowTest, RatingsReachTheRowsOfThatPlayerOnly) {
    loadFriends("10005#Pia Basil#LOCAL_NPC###f2;\n");
    SocialFriendViewItem* local = row(friends()->getNPC(10005));
    SocialFriendViewItem* remote = row(server(5, "Dee", 2));
    ASSERT_TRUE(local && remote);
    // The event takes a whole player record by pointer. This copy changes the star count alone, so
    // the id still leads to the right row.
    SocialPlayerInfo rated = friends()->getNPC(10005);
    rated.stars = 1030;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("PLAYER_RATED", &rated);
    EXPECT_EQ(dynamic_cast<engine::Label*>(Harness::findByName(local, "stars"))->getString(), "1030");
    // The new count must also reach the manager, or a row built later from getNPC would show the
    // old one.
    EXPECT_EQ(friends()->getNPCStars(10005), 1030);
    EXPECT_EQ(dynamic_cast<engine::Label*>(Harness::findByName(remote, "stars"))->getString(), "0");
}

TEST_F(FriendRowTest, BearRowsAndTheirInvitation) {
    // Bears are known by localNPCId and the BEAR kind; no playerId is set.
    auto bear = [](int32_t id) {
        SocialPlayerInfo player;
        player.isLocalNPC = true;
        player.localNPCId = id;
        player.accountKind = "BEAR";
        player.relationship = 0;
        return player;
    };
    SocialFriendViewItem* before = row(bear(20003));
    ASSERT_TRUE(before);
    EXPECT_EQ(buttonNames(before), std::vector<std::string>{"visit"});
    EXPECT_EQ(Harness::findByName(before, "stars"), nullptr);  // bears show no stars
    EXPECT_EQ(Harness::findByName(before, "player_id"), nullptr);

    // The sequence has started and the story waits on the first bear: its group's rows invite.
    profile()->setStoryContentLocked("bear_sequence_started", true);
    profile()->setStoryProgress("Ch5", "act3_hobo_bear_waiting_for_invitation");
    // row() picks the buttons when it builds the row, so the story state has to be in the profile
    // before these three are made.
    SocialFriendViewItem* wrong = row(bear(20005));
    SocialFriendViewItem* right = row(bear(20003));
    SocialFriendViewItem* later = row(bear(20012));
    ASSERT_TRUE(wrong && right && later);
    EXPECT_EQ(buttonNames(wrong), (std::vector<std::string>{"visit", "bear_invite"}));
    // 20012 belongs to a later bear's group, so it offers no invitation while the story still
    // waits on the first.
    EXPECT_EQ(buttonNames(later), std::vector<std::string>{"visit"});
    // The invitation stands after Visit, which makes it the back button.
    ASSERT_TRUE(Harness::input().tapNode(wrong->getButtons().back().get()));
    advance(0.2f);
    // A wrong pick is stored like a right one; the difference lies in the story step, which goes
    // to the wrong-bear conversation.
    EXPECT_EQ(profile()->getChapter5BearInvitedId(), 20005);
    EXPECT_EQ(profile()->getStoryProgress("Ch5"), "act3_hobo_panda_wrong");
    // Every bear row's invitation closes once one was sent.
    EXPECT_FALSE(wrong->getButtons().back()->isEnabled());
    EXPECT_FALSE(right->getButtons().back()->isEnabled());
}

TEST_F(FriendRowTest, RequestRowsShowTheirExpiry) {
    // A request row comes from its own create overload, and the relationship call leaves it
    // without buttons. The expiry label exists only once there is time left: 0 seconds adds none,
    // 59 seconds adds one.
    FriendRequestInfo request;
    request.requestId = 4;
    request.playerId = 12;
    request.username = "Flo";
    SocialFriendViewItem* item = SocialFriendViewItem::create(request, engine::Size(700, 100));
    ASSERT_NE(item, nullptr);
    scene_->addChild(item);
    item->addButtonsForRelationship();
    EXPECT_TRUE(item->getButtons().empty());
    item->setExpiryTime(0);
    EXPECT_EQ(Harness::findByName(item, "expiry"), nullptr);
    item->setExpiryTime(59);
    EXPECT_EQ(dynamic_cast<engine::Label*>(Harness::findByName(item, "expiry"))->getString(), "Expire in: 1m");
}

TEST_F(FriendRowTest, PortraitsDrawFiguresLowerAndSmallerThanReadyMadeOnes) {
    SocialAvatarViewItem* portrait = SocialAvatarViewItem::create("", engine::Size(100, 100));
    ASSERT_NE(portrait, nullptr);
    scene_->addChild(portrait);
    // The portrait keeps this one figure and changes it in place, so the pointer stays good
    // through both setAvatarString calls below.
    AvatarCharacter* figure = portrait->getFigure();
    ASSERT_NE(figure, nullptr);
    const engine::Size button = portrait->getButton()->getContentSize();
    EXPECT_FALSE(figure->isPremium());
    EXPECT_EQ(figure->getAvatarString(), "0,0,0,1000,1000,2000,3000,4000,5000,6000");
    EXPECT_FLOAT_EQ(figure->getScale(), 0.875f);
    EXPECT_FLOAT_EQ(figure->getPositionY(), 0.35f * button.height);

    portrait->setAvatarString("premium:oats");
    EXPECT_TRUE(figure->isPremium());
    EXPECT_FLOAT_EQ(figure->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(figure->getPositionY(), 0.5f * button.height);
    // Going back to a list of numbers must restore the smaller scale and the lower position, or a
    // reused portrait would keep the ready-made layout.
    portrait->setAvatarString("1,1,1,1001,1001,2000,3000,4000,5000,6012");
    EXPECT_FALSE(figure->isPremium());
    EXPECT_FLOAT_EQ(figure->getScale(), 0.875f);
    EXPECT_FLOAT_EQ(figure->getPositionY(), 0.35f * button.height);
}

}  // namespace
}  // namespace social_test
