// The visits on screen, played by injected taps: which controls a visit shows, a neighbour's star from the
// day's five, a server player's star as the server answers it, and a star in the garden that the shop below
// and a friend row hear.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "game/net/FieldMessage.h"
#include "social/FriendGardenView.h"
#include "social/FriendView.h"
#include "social/SocialFriendViewItem.h"
#include "social_visits/VisitsFixture.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"

namespace visits_test {
namespace {

using engine::testing::Harness;

// Each test opens a visit, finds its controls by node name, taps them and reads the labels back,
// with time moving on only through Harness::advance. The star answers are scripted into the shared
// exchange state, so a script has to be in place before the tap it answers. The lookup helpers
// turn a missing node into a plain value, so that a failed build shows up as a failed expectation
// and not as a crash.
class FriendViewTest : public VisitsSceneTest {
protected:
    // Pushes the shop visit of `player` over the running scene, as the hub does, and lets its build settle.
    void visit(const SocialPlayerInfo& player, bool alreadyFriend) {
        // A null scene ends only this helper, because ASSERT returns from the function it stands
        // in; the calling test carries on with whatever scene is running.
        engine::Scene* scene = FriendView::createScene(player, alreadyFriend);
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance()->pushScene(scene);
        Harness::advance(0.5f);
    }
    // "(none)" keeps a missing label, or a node of another type, apart from a label that is there
    // but empty.
    static std::string text(const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(Harness::findByName(name));
        return label ? label->getString() : "(none)";
    }
    // A missing node counts as not shown, so a false in a test's table accepts both a control that
    // was never built and one that was built hidden.
    static bool shown(const std::string& name) {
        engine::Node* node = Harness::findByName(name);
        return node && node->isVisible();
    }
    static bool tap(const std::string& name) { return Harness::input().tapNode(Harness::findByName(name)); }
    // The layer is shared between visits, so its text can come from an earlier one. No layer and
    // no label both read as "", the same as an emptied toast.
    static std::string toast() {
        FloatingTextLayer* layer = FloatingTextLayer::getShared();
        return layer && layer->getLabel() ? layer->getLabel()->getString() : "";
    }
    // The server answers a star with `answer` (none: no answer at all).
    void answerStars(std::function<std::unique_ptr<ServerMessage>()> answer) {
        // The answer is captured by value, so the handler stays valid after the caller's object is
        // gone. A later call replaces the handler for this message id.
        server->answers[GiveRatingStarRequest::kMessageId] = [answer](const ServerMessage&) { return answer(); };
    }
    static std::unique_ptr<ServerMessage> success() {
        auto result = std::make_unique<StatisticsResult>();
        result->setNumber(0, 1);
        return result;
    }
    size_t starRequests() const { return server->count(GiveRatingStarRequest::kMessageId); }
};

// The friend request depends on not being a friend yet, the star button and the count are missing
// for the bear alone, and the garden button needs a garden layout.
TEST_F(FriendViewTest, TheControlsFollowWhoIsVisited) {
    struct Case {
        const char* who;
        SocialPlayerInfo player;
        bool alreadyFriend, request, giveStar, count, garden;
    };
    SocialPlayerInfo bear = friends()->getNPC10004();
    // The layout is emptied on this copy, so the bear's row can expect no garden button whatever
    // layout the bear comes with.
    bear.gardenLayout.clear();
    const std::vector<Case> cases = {
        {"a neighbour from a friend row", friends()->getNPC(10002), true, false, true, true, false},
        {"a suggested player", serverPlayer(202, 7), false, true, true, true, false},
        {"the bear", bear, true, false, false, false, false},
        {"a friend without a garden", serverPlayer(101, 14, ""), true, false, true, true, false},
        {"a friend with a garden", serverPlayer(103, 22, "g1;g3;"), true, false, true, true, true},
    };
    // No pass pops its scene, so the visits pile up; the expectations hold only if the lookups
    // read the one pushed last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        visit(c.player, c.alreadyFriend);
        EXPECT_EQ(shown(FriendView::kFriendRequestName), c.request);
        EXPECT_EQ(shown(FriendVisitLayer::kGiveStarName), c.giveStar);
        EXPECT_EQ(shown(FriendVisitLayer::kStarCountName), c.count);
        EXPECT_EQ(shown(FriendView::kGardenName), c.garden);
        EXPECT_TRUE(shown(FriendVisitLayer::kNameTagName));
        EXPECT_TRUE(shown(FriendVisitLayer::kBackName));
    }
}

TEST_F(FriendViewTest, ANeighboursStarComesFromTheDaysFiveAndGoesOnToItsAccount) {
    // The listener has to be there before the tap, since an event sent earlier would not reach the
    // log.
    listenForRatings();
    friends()->setNPCStars(10002, 9);
    friends()->setStarsLeftToday(5);
    visit(friends()->getNPC(10002), true);
    EXPECT_EQ(text(FriendVisitLayer::kStarsLeftName), "5/5");
    EXPECT_EQ(text(FriendVisitLayer::kStarCountName), "9");

    // No time passes between this tap and the two checks after it: the flying star and "4/5" must
    // come from the tap itself, while the tag's count is read only after the flight.
    ASSERT_TRUE(tap(FriendVisitLayer::kGiveStarName));
    EXPECT_NE(Harness::findByName(FriendVisitLayer::kFlyingStarName), nullptr) << "the star flies";
    EXPECT_EQ(text(FriendVisitLayer::kStarsLeftName), "4/5");
    {
        // The count stands in the button's cream window, large enough to read.
        engine::Node* button = Harness::findByName(FriendVisitLayer::kGiveStarName);
        engine::Node* count = Harness::findByName(FriendVisitLayer::kStarsLeftName);
        ASSERT_TRUE(button && count);
        const engine::Size b = button->getContentSize(), c = count->getContentSize();
        // Two opposite corners of the count go through world space into the button's own space, so
        // the comparison holds however deeply the label is nested or scaled.
        const engine::Vec2 low = button->convertToNodeSpace(count->convertToWorldSpace(engine::Vec2::ZERO));
        const engine::Vec2 high =
            button->convertToNodeSpace(count->convertToWorldSpace(engine::Vec2(c.width, c.height)));
        // The bounds are shares of the button's size with one unit of slack. On a button 200 wide
        // and 100 high the count must lie within x 103 to 187 and y 37 to 80, and its font size
        // must be at least 20.
        EXPECT_GE(low.x, 0.52f * b.width - 1);
        EXPECT_LE(high.x, 0.93f * b.width + 1);
        EXPECT_GE(low.y, 0.38f * b.height - 1);
        EXPECT_LE(high.y, 0.79f * b.height + 1);
        auto* label = dynamic_cast<AdvLabel*>(count);
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->getFontSize(), 0.2f * b.height);
    }
    Harness::advance(3.0f);
    EXPECT_EQ(Harness::findByName(FriendVisitLayer::kFlyingStarName), nullptr) << "and lands in the tag";
    EXPECT_EQ(text(FriendVisitLayer::kStarCountName), "10");
    EXPECT_EQ(friends()->getNPCStars(10002), 10);
    EXPECT_EQ(friends()->getStarsLeftToday(), 4);
    EXPECT_EQ(takeLog(), "rated:10");
    ASSERT_EQ(starRequests(), 1u);
    const auto* request = dynamic_cast<const FieldMessage*>(server->last(GiveRatingStarRequest::kMessageId));
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->number(1), 2u) << "the neighbour stands for account 2";

    // The stock is emptied while the visit is still open, so the refusal must come from the stock
    // at the time of the tap, not from the one the visit opened with.
    friends()->setStarsLeftToday(0);
    ASSERT_TRUE(tap(FriendVisitLayer::kGiveStarName));
    Harness::advance(0.5f);
    EXPECT_EQ(toast(), "No more stars to send today!");
    EXPECT_EQ(text(FriendVisitLayer::kStarCountName), "10");
    EXPECT_EQ(starRequests(), 1u) << "a refused star sends nothing";
}

// Every row starts at 14 stars, so "15" means the star counted and "14" that it did not. Code 21
// appears twice: normally it refuses with a toast, but at step 96 the star counts and no toast
// appears.
TEST_F(FriendViewTest, AServerPlayersStarFollowsTheServersAnswer) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<ServerMessage>()> answer;
        int tourStep;
        std::string count, toastText;
    };
    const std::vector<Case> cases = {
        {"accepted", [] { return success(); }, 0, "15", ""},
        {"no stars left", [] { return std::make_unique<ErrorMessage>(20, ""); }, 0, "14",
         "No more stars to send today!"},
        {"rated today", [] { return std::make_unique<ErrorMessage>(21, ""); }, 0, "14",
         "You rated this player today already!"},
        {"no connection", [] { return std::make_unique<ErrorMessage>(8, ""); }, 0, "14",
         CSVManager::getInstance()->getMiscLine("social_check_internet")},
        {"another error", [] { return std::make_unique<ErrorMessage>(13, ""); }, 0, "14", ""},
        {"an error during the tour's star step", [] { return std::make_unique<ErrorMessage>(21, ""); }, 96, "15", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer and the tour step are set before the visit opens, so both its build and the
        // tap work with this row's values.
        answerStars(c.answer);
        TutorialSystem::getInstance()->step = c.tourStep;
        visit(serverPlayer(101, 14), true);
        // At the star step the visit shows the tour's dim, which lets taps through after its first moment.
        Harness::advance(1.0f);
        // Clears the previous row's toast. Without this, "another error", which expects no text,
        // could read the message left by "no connection".
        FloatingTextLayer::show("");
        ASSERT_TRUE(tap(FriendVisitLayer::kGiveStarName));
        auto* button = dynamic_cast<AdvButton*>(Harness::findByName(FriendVisitLayer::kGiveStarName));
        Harness::advance(3.5f);
        EXPECT_EQ(text(FriendVisitLayer::kStarCountName), c.count);
        EXPECT_EQ(toast(), c.toastText);
        EXPECT_TRUE(button && button->isEnabled()) << "the button comes back";
        EXPECT_EQ(TutorialSystem::getInstance()->step, c.tourStep) << "a server star never moves the tour";
    }
}

TEST_F(FriendViewTest, AStarInTheGardenRaisesTheShopBelowAndTheFriendsRow) {
    answerStars([] { return success(); });
    const SocialPlayerInfo player = serverPlayer(103, 22, "g1;g3;bed:0:0:1:2:3;");
    SocialFriendViewItem* row = SocialFriendViewItem::create(player, engine::Size(600, 60));
    ASSERT_NE(row, nullptr);
    // The row is never added to a parent, so this reference keeps it alive through the frames
    // advanced below until its player is read at the end.
    engine::RefPtr<SocialFriendViewItem> keep(row);
    visit(player, true);

    ASSERT_TRUE(tap(FriendView::kGardenName));
    Harness::advance(0.5f);
    ASSERT_NE(Harness::findByName("friendGardenView"), nullptr);
    EXPECT_NE(Harness::findByName(FriendGardenView::kGardenPictureName), nullptr) << "the garden's own picture";
    EXPECT_EQ(text(FriendVisitLayer::kStarCountName), "22");
    ASSERT_TRUE(tap(FriendVisitLayer::kGiveStarName));
    Harness::advance(3.5f);
    // This count is the garden's own tag; the shop's tag is read after Back, once the shop is on
    // screen again.
    EXPECT_EQ(text(FriendVisitLayer::kStarCountName), "23");

    ASSERT_TRUE(tap(FriendVisitLayer::kBackName));
    Harness::advance(0.5f);
    ASSERT_NE(Harness::findByName("friendView"), nullptr);
    EXPECT_EQ(text(FriendVisitLayer::kStarCountName), "23") << "the shop's tag heard the garden's star";
    EXPECT_EQ(row->getPlayer().stars, 23u) << "so did the friend's row";

    Harness::input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    Harness::advance(0.5f);
    EXPECT_EQ(Harness::findByName("friendView"), nullptr) << "Escape leaves the shop";
}

}  // namespace
}  // namespace visits_test
