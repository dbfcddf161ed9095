// The friend section and its search bar: the name filter without letter case, a short list at the top that
// does not bounce, the empty text and the login hint, a page added at the bottom keeping its place, the bar's
// 20 characters and placeholder, and the `friends_list` start scene (its search, Add and Back) played by injected
// input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FriendsListStartScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Label.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "engine/ui/TextInputHub.h"
#include "social/SocialFixture.h"
#include "social/SocialSectionFriend.h"
#include "ui/AdvLabel.h"
#include "ui/CaptionContrast.h"

namespace social_test {
namespace {

using engine::testing::Harness;

// Drives a friend section through setRows, which takes finished rows, a flag for keeping the
// place, the search text and the text for an empty result. Most checks then read the outcome from
// getShownRows, getMessageText and the scroll view. Rows are sized from the section, so the
// section has to exist first. Typing goes through the shared TextInputHub to whichever search bar
// has the keyboard, so a bar is tapped before letters are sent. The last test plays the whole
// start scene, from searching and adding to leaving.
class FriendSectionTest : public SocialSceneTest {
protected:
    // Makes a section 900 wide and puts it in the scene, where taps can find it. The height can be
    // changed because the layout depends on how many rows fit.
    SocialSectionFriend* section(float height = 700.0f) {
        SocialSectionFriend* made = SocialSectionFriend::create(engine::Size(900, height), "Type a name", 0.0f);
        if (made) scene_->addChild(made);
        return made;
    }
    // Builds one row per name at the section's width and row height. RefPtr keeps the rows alive
    // until the section takes them, and ids counting from 100 keep rows with equal names apart as
    // players.
    std::vector<engine::RefPtr<SocialFriendViewItem>> rows(SocialSectionFriend* owner,
                                                           const std::vector<std::string>& names) {
        std::vector<engine::RefPtr<SocialFriendViewItem>> made;
        for (size_t i = 0; i < names.size(); ++i) {
            SocialPlayerInfo player;
            player.playerId = static_cast<uint32_t>(100 + i);
            player.username = names[i];
            player.relationship = SocialPlayerInfo::kFriend;
            made.emplace_back(SocialFriendViewItem::create(
                player, engine::Size(owner->getContentSize().width, owner->getRowHeight())));
        }
        return made;
    }
    // Reads the names from the rows that got past the filter, so both the selection and its order
    // can be compared at once.
    static std::vector<std::string> shownNames(const SocialSectionFriend* owner) {
        std::vector<std::string> names;
        for (const SocialFriendViewItem* row : owner->getShownRows()) names.push_back(row->getShownName());
        return names;
    }
    // Sends the text one byte at a time, like single key presses, so limits apply per letter. It
    // suits plain ASCII; a longer UTF-8 character would be split into pieces.
    static void type(const std::string& text) {
        for (char letter : text) engine::ui::TextInputHub::getInstance()->insertText(std::string(1, letter));
    }
};

TEST_F(FriendSectionTest, TheFilterIgnoresLetterCaseAndKeepsTheOrder) {
    SocialSectionFriend* list = section();
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> names = {"Pia Basil", "Otto Brick", "GRETA PIANO", "Olive Pip"};
    // The match may start inside the name: GRETA PIANO is found through PIANO, while Olive Pip
    // shares just two of the three letters.
    list->setRows(rows(list, names), false, "PIA", "nobody");
    EXPECT_EQ(shownNames(list), (std::vector<std::string>{"Pia Basil", "GRETA PIANO"}));
    EXPECT_EQ(list->getMessageText(), "");
    // The letters with another between them are no match; nothing left shows the empty text.
    list->setRows(rows(list, names), false, "pb", "nobody");
    EXPECT_TRUE(shownNames(list).empty());
    EXPECT_EQ(list->getMessageText(), "nobody");
    // An empty search text matches every name, so clearing the search brings the full list back in
    // its first order.
    list->setRows(rows(list, names), false, "", "nobody");
    EXPECT_EQ(shownNames(list), names);
}

TEST_F(FriendSectionTest, AShortListStandsAtTheTopAndDoesNotBounce) {
    SocialSectionFriend* list = section();
    ASSERT_NE(list, nullptr);
    list->setRows(rows(list, {"A", "B", "C"}), false, "", "nobody");
    const std::vector<SocialFriendViewItem*> shown = list->getShownRows();
    ASSERT_EQ(shown.size(), 3u);
    engine::ui::ScrollView* view = list->getScrollView();
    const float viewTop = view->getContentSize().height;
    // The first row's top meets the view's top, whatever room is left below the last one.
    EXPECT_NEAR(shown[0]->getPositionY() + shown[0]->getContentSize().height, viewTop, 1.0f);
    EXPECT_GT(shown[2]->getPositionY(), 0.0f);
    EXPECT_FALSE(view->isBounceEnabled());
    int bottoms = 0;
    // The callback would ask for the next page. With three rows nothing can be scrolled, so a drag
    // must not be taken for reaching the end.
    list->bottomReachedCallback = [&bottoms] { ++bottoms; };
    // The finger moves 200 units up, the direction that would bring lower rows into view; the time
    // afterwards lets a late movement or callback show itself.
    Harness::input().drag({engine::Vec2(450, 300), engine::Vec2(450, 500)});
    advance(1.5f);
    EXPECT_EQ(bottoms, 0);

    list->setRows(rows(list, std::vector<std::string>(12, "Row")), false, "", "nobody");
    // Twelve rows no longer fit, so the same view has to switch its bounce back on.
    EXPECT_TRUE(view->isBounceEnabled());
}

TEST_F(FriendSectionTest, ALongListRestsOnWholeRowsThatRead) {
    // The view must end on a row's edge for different section heights, not just for one where the
    // rows happen to fit.
    for (const float height : {560.0f, 700.0f, 735.0f}) {
        SCOPED_TRACE(height);
        SocialSectionFriend* list = section(height);
        ASSERT_NE(list, nullptr);
        list->setRows(rows(list, std::vector<std::string>(12, "Row")), false, "", "nobody");
        engine::ui::ScrollView* view = list->getScrollView();
        // Position and size are combined into one world rectangle, which holds as long as nothing
        // above the view is scaled.
        const engine::Rect shown(view->convertToWorldSpace(engine::Vec2::ZERO), view->getContentSize());
        // Every row is wholly in the view or wholly out of it.
        for (const SocialFriendViewItem* row : list->getShownRows()) {
            const float bottom = row->convertToWorldSpace(engine::Vec2::ZERO).y;
            const float top = bottom + row->getContentSize().height;
            // Half a unit is allowed for rounding. For a view from 0 to 600, a row at 500 to 600
            // is whole and one at -100 to 0 is out, but one at -50 to 50 is neither and fails.
            const bool whole = bottom >= shown.getMinY() - 0.5f && top <= shown.getMaxY() + 0.5f;
            const bool out = top <= shown.getMinY() + 0.5f || bottom >= shown.getMaxY() - 0.5f;
            EXPECT_TRUE(whole || out) << "a row cut at " << bottom << ".." << top;
        }
        EXPECT_LE(shown.getMaxY(), list->getChildByName("search_bar")->getBoundingBox().getMinY())
            << "the view stays under the search bar";
        // The section goes before the next height is tried, so sections do not pile up in the
        // scene.
        scene_->removeChild(list);
    }
    // The star count and the "ago" keep their hues, in shades that read on the pale row.
    SocialPlayerInfo player;
    player.playerId = 7;
    player.username = "Pia";
    player.stars = 12;
    player.relationship = SocialPlayerInfo::kFriend;
    auto* row = SocialFriendViewItem::create(player, engine::Size(900, 100));
    ASSERT_NE(row, nullptr);
    engine::Color3B face;
    // Fetches the colour of the row's frame, against which the two labels have to stand out;
    // without it the ratios below would mean nothing.
    ASSERT_TRUE(CaptionContrast::faceColour(SocialFriendViewItem::kFrame, face));
    for (const char* name : {"stars", "status"}) {
        SCOPED_TRACE(name);
        auto* label = dynamic_cast<engine::Label*>(row->getChildByName(name));
        ASSERT_NE(label, nullptr);
        // Uses the displayed colour, since that is what a player sees after tints from parent
        // nodes are applied.
        EXPECT_GE(CaptionContrast::ratio(label->getDisplayedColor(), face), CaptionContrast::kLeastRatio);
    }
}

TEST_F(FriendSectionTest, APageAddedAtTheBottomKeepsTheRowsInViewAndLoadingGoesWithTheRows) {
    SocialSectionFriend* list = section();
    ASSERT_NE(list, nullptr);
    list->setRows(rows(list, std::vector<std::string>(10, "First")), false, "", "nobody");
    engine::ui::ScrollView* view = list->getScrollView();
    view->jumpToBottom();
    // Taken in world space because positions inside the scroll view can shift when the content
    // grows taller, while the place on the screen is what must stay.
    const float lastRowOnScreen = list->getShownRows().back()->convertToWorldSpace(engine::Vec2::ZERO).y;
    list->showLoading();
    EXPECT_TRUE(list->isLoadingShown());
    // The true flag asks to keep the place. Ten rows become fifteen with the new five below, so
    // index 9 is the row that was last before and should not move on the screen.
    list->setRows(rows(list, std::vector<std::string>(15, "First")), true, "", "nobody");
    // New rows end the loading display by themselves; there is no separate call to hide it.
    EXPECT_FALSE(list->isLoadingShown());
    EXPECT_NEAR(list->getShownRows()[9]->convertToWorldSpace(engine::Vec2::ZERO).y, lastRowOnScreen, 1.0f);
    list->clearRows();
    EXPECT_TRUE(list->getShownRows().empty());
}

TEST_F(FriendSectionTest, TheLoginHintReplacesTheList) {
    SocialSectionFriend* list = section();
    ASSERT_NE(list, nullptr);
    // Twelve rows switch the bounce on first, so the check at the end shows that the hint turns it
    // off again.
    list->setRows(rows(list, std::vector<std::string>(12, "Row")), false, "", "nobody");
    list->showLoginHint();
    EXPECT_TRUE(list->getShownRows().empty());
    EXPECT_EQ(list->getMessageText(), "Log in to visit your friends' shops.");
    EXPECT_FALSE(list->getScrollView()->isBounceEnabled());
}

TEST_F(FriendSectionTest, TheSearchBarTakesTwentyCharactersAndItsPlaceholderComesBack) {
    SocialSectionFriend* list = section();
    ASSERT_NE(list, nullptr);
    SocialFriendSearchBar* bar = list->getSearchBar();
    std::vector<std::string> searched;
    list->setSearchCallback([&searched](const std::string& text) { searched.push_back(text); });
    ASSERT_TRUE(Harness::input().tapNode(list->getSearchButton()));
    advance(0.2f);
    // A search with nothing typed reports an empty text, not the placeholder words, which would
    // otherwise be used as a filter.
    EXPECT_EQ(searched, std::vector<std::string>{""});

    EXPECT_TRUE(bar->isPlaceholderShown());
    ASSERT_TRUE(Harness::input().tapNode(bar));
    advance(0.2f);
    // The placeholder goes as soon as the bar has the keyboard, before a letter is typed.
    EXPECT_FALSE(bar->isPlaceholderShown());
    SocialFriendSearchBar::detachAllFromIME();
    EXPECT_TRUE(bar->isPlaceholderShown());  // left with nothing typed

    ASSERT_TRUE(Harness::input().tapNode(bar));
    advance(0.2f);
    type("abcdefghijklmnopqrstuvwxyz");
    // Of the 26 letters the first twenty stay, a to t; the remaining six are refused and do not
    // push out earlier ones.
    EXPECT_EQ(bar->getText(), "abcdefghijklmnopqrst");
    SocialFriendSearchBar::detachAllFromIME();
    EXPECT_FALSE(bar->isPlaceholderShown());  // left with text

    // Two sections alive: the keyboard leaves both, and a bar that goes leaves the other registered.
    SocialSectionFriend* second = section(400.0f);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(Harness::input().tapNode(second->getSearchBar()));
    advance(0.2f);
    EXPECT_TRUE(second->getSearchBar()->getTextField()->isAttachedWithIME());
    SocialFriendSearchBar::detachAllFromIME();
    EXPECT_FALSE(second->getSearchBar()->getTextField()->isAttachedWithIME());
    // The count is compared with itself before and after, so the check does not depend on how many
    // bars exist in total.
    const size_t live = SocialFriendSearchBar::liveBars().size();
    second->removeFromParent();
    // A step passes before counting, so that a section released at the end of a frame has really
    // gone.
    Harness::step(0.1f);
    EXPECT_EQ(SocialFriendSearchBar::liveBars().size(), live - 1);
    // The bar of the first section must be the one still registered, or the keyboard could no
    // longer be taken from it.
    EXPECT_EQ(SocialFriendSearchBar::liveBars().front(), bar);
}

// The development scene, played as a player would: type a name, search, add a neighbour.
TEST_F(FriendSectionTest, TheFriendsListStartSceneSearchesAndAdds) {
    friends()->setTableSource(nullptr);  // the shipped neighbours
    // Both the table source and the profile have to be ready before the scene is created, as its
    // list is built from them.
    seedFriendsListProfile();
    engine::Scene* scene = createFriendsListScene();
    ASSERT_NE(scene, nullptr);
    Harness::runScene(scene);
    advance(0.5f);
    auto* list = dynamic_cast<SocialSectionFriend*>(Harness::findByName("friends"));
    ASSERT_NE(list, nullptr);
    // Kept as the measure for the cleared search at the end, so the test does not fix the exact
    // number of neighbours.
    const size_t everyone = list->getShownRows().size();
    EXPECT_GT(everyone, 20u);
    EXPECT_EQ(list->getShownRows()[0]->getShownName(), "Nonna Lucia");

    int updates = 0;
    auto* events = engine::Director::getInstance()->getEventDispatcher();
    auto* listener =
        events->addCustomEventListener("SOCIAL_NPC_FRIEND_UPDATED", [&](engine::EventCustom*) { ++updates; });
    ASSERT_TRUE(Harness::input().tapNode(list->getSearchBar()));
    advance(0.2f);
    type("otto");
    ASSERT_TRUE(Harness::input().tapNode(list->getSearchButton()));
    advance(0.3f);
    ASSERT_EQ(shownNames(list), std::vector<std::string>{"Otto Brick"});
    SocialFriendViewItem* otto = list->getShownRows()[0];
    ASSERT_EQ(otto->getButtons().size(), 1u);
    AdvButton* add = otto->getButtons()[0].get();
    ASSERT_TRUE(Harness::input().tapNode(add));
    advance(0.3f);
    EXPECT_EQ(add->getCaption()->getString(), "Added");
    EXPECT_EQ(updates, 1);
    // The row's caption could change by itself; the manager's answer shows that the friend was
    // stored.
    EXPECT_EQ(friends()->getRelationship(otto->getPlayer().localNPCId), SocialPlayerInfo::kFriend);
    events->removeEventListener(listener);

    // Searching with the text cleared shows everyone again.
    ASSERT_TRUE(Harness::input().tapNode(list->getSearchBar()));
    advance(0.2f);
    // Four steps back remove the four letters of "otto".
    for (int i = 0; i < 4; ++i) engine::ui::TextInputHub::getInstance()->deleteBackward();
    ASSERT_TRUE(Harness::input().tapNode(list->getSearchButton()));
    advance(0.3f);
    EXPECT_EQ(list->getShownRows().size(), everyone);

    // The list stands in its titled frame, and Back leaves it for the social hub.
    auto* title = dynamic_cast<engine::Label*>(Harness::findByName("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->getString().empty());
    ASSERT_NE(Harness::findByName("frame"), nullptr);
    ASSERT_TRUE(Harness::input().tapNode(Harness::findByName("back")));
    advance(0.5f);
    // The old scene may already be gone, so its pointer is compared and not used.
    EXPECT_NE(Harness::runningScene(), scene);
    EXPECT_NE(Harness::findByName("section_friends"), nullptr);
}

}  // namespace
}  // namespace social_test
