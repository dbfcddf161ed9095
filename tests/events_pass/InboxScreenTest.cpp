// The inbox as the player sees it (the message page, the list, the rows, the links), and the two start
// scenes played by taps: the pass's claims, purchase and close, and the title's bell, Close and a row.
#include "app/PassStartScenes.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "events/EventNotificationView.h"
#include "events/ZuzuzPassLayer.h"
#include "events_pass/PassFixture.h"
#include "game/net/NotificationInfo.h"
#include "game/net/ServerAPI.h"
#include "support/CaptionedButton.h"
#include "support/RecordedBrowser.h"
#include "title/IntroLayer.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/HyperlinkLabel.h"

namespace {

using events_pass_test::findNamed;
using events_pass_test::PassScreen;
using events_pass_test::textOf;

// Builds a message that started a day before the tests' noon and ends a day after it, so it counts
// as running at kNow. The tests vary only its id, title and body.
NotificationInfo note(uint32_t id, const std::string& title, const std::string& body) {
    NotificationInfo info;
    info.id = id;
    info.startTime = uint32_t(events_pass_test::kNow - events_pass_test::kDay);
    info.endTime = uint32_t(events_pass_test::kNow + events_pass_test::kDay);
    info.title = title;
    info.body = body;
    return info;
}

// Adds the inbox's helpers to PassScreen, which supplies the fresh game, the profile and the empty
// running scene. The popups hang in that scene, and the list page takes its messages from the
// ServerAPI singleton, which the tests fill themselves.
class InboxTest : public PassScreen {
protected:
    // Where the node stands on the screen.
    static engine::Rect worldBox(engine::Node* node) {
        // The bounding box is in the parent's coordinates, so the parent does the conversion and
        // the node must have one. Converting both corners instead of adding the local size brings
        // any scale of the ancestors into the width and height.
        const engine::Rect box = node->getBoundingBox();
        const engine::Vec2 low = node->getParent()->convertToWorldSpace(box.origin);
        const engine::Vec2 high = node->getParent()->convertToWorldSpace(engine::Vec2(box.getMaxX(), box.getMaxY()));
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    }
    void TearDown() override {
        // The messages live in a singleton, so they are emptied here before the base class closes
        // the game; a list left behind could show up in the next test.
        ServerAPI::getInstance()->setNotifications({});
        PassScreen::TearDown();
    }
    // Adds the popup above the scene's other nodes and runs 0.3 seconds before handing it back, so
    // the caller looks at a laid-out page. With onList it opens on the list instead of the
    // message. The result is null when create fails.
    EventNotificationView* openInbox(const NotificationInfo& message, bool onList) {
        EventNotificationView* inbox = EventNotificationView::create(message, onList);
        if (inbox) scene_->addChild(inbox, 100);
        engine::testing::Harness::advance(0.3f);
        return inbox;
    }
    static std::string titleOf(EventNotificationView* inbox) {
        // A missing popup or label reads "(none)", so a comparison fails with a readable text
        // instead of a null access.
        return inbox && inbox->getTitleLabel() ? inbox->getTitleLabel()->getString() : "(none)";
    }
    // Collects the list's buttons in the order of the container's children, passing over children
    // of other types. The tests index the result by the message's place in the server's list.
    static std::vector<AdvButton*> rowsOf(EventNotificationView* inbox) {
        std::vector<AdvButton*> rows;
        for (engine::Node* child : inbox->getListView()->getInnerContainer()->getChildren())
            if (auto* row = dynamic_cast<AdvButton*>(child)) rows.push_back(row);
        return rows;
    }
};

TEST_F(InboxTest, OpeningAMessageMarksItSeenUnlessItHasNoId) {
    // The id 0 stands for a message without an identity, so opening it must leave no mark in the
    // profile. The second popup, with id 77, shows that the mark is made for a real id.
    openInbox(note(0, "", "No id"), false);
    EXPECT_FALSE(profile->isNotificationSeen(0));
    EventNotificationView* inbox = openInbox(note(77, "", "Seen now"), false);
    EXPECT_TRUE(profile->isNotificationSeen(77));
    EXPECT_EQ(titleOf(inbox), "***") << "an empty title";
    EXPECT_FALSE(inbox->isListShown());
}

TEST_F(InboxTest, TheListShowsEveryMessageAndARowOpensItsOwn) {
    ServerAPI::getInstance()->setNotifications(
        {note(1, "First [gem]", "one"), note(2, "Second", "two"), note(3, "Third", "three")});
    // Gives the three rows different histories: message 1 is the one the popup is opened with,
    // message 2 is marked beforehand and message 3 is untouched. That is why the third row alone
    // starts with the closed icon.
    profile->setNotificationSeen(2);
    EventNotificationView* inbox = openInbox(note(1, "First [gem]", "one"), true);
    EXPECT_TRUE(inbox->isListShown());
    EXPECT_EQ(titleOf(inbox), "Messages");
    const std::vector<AdvButton*> rows = rowsOf(inbox);
    ASSERT_EQ(rows.size(), 3u);
    // Names the picture a row shows, or gives an empty string when the row has no icon or the icon
    // no frame, which then matches neither expected name.
    auto icon = [](AdvButton* row) {
        return row->getIcon() && row->getIcon()->getSpriteFrame() ? row->getIcon()->getSpriteFrame()->getName() : "";
    };
    EXPECT_EQ(icon(rows[0]), EventNotificationView::kOpenIcon);
    EXPECT_EQ(icon(rows[1]), EventNotificationView::kOpenIcon);
    EXPECT_EQ(icon(rows[2]), EventNotificationView::kClosedIcon);
    // The server's title shows its brackets instead of a gem.
    EXPECT_EQ(rows[0]->getCaption()->getString(), "First [gem]");
    ASSERT_TRUE(input().tapNode(rows[2]));
    engine::testing::Harness::advance(0.3f);
    EXPECT_FALSE(inbox->isListShown());
    EXPECT_EQ(titleOf(inbox), "Third");
    // The row is read while the message page is showing, so switching pages must keep the row
    // nodes alive. The same pointers are tapped again below.
    EXPECT_EQ(icon(rows[2]), EventNotificationView::kOpenIcon);
    EXPECT_FALSE(profile->isNotificationSeen(3)) << "a message opened from the list only looks opened";

    // The server's list changed while the popup was open: the row only changes its icon.
    ASSERT_TRUE(input().tapNode(findNamed(inbox, "showListButton")));
    engine::testing::Harness::advance(0.3f);
    // Message 1 is no longer in the server's list, so the tap on its row finds nothing to open,
    // and the popup has to stay on the list with its "Messages" title.
    ServerAPI::getInstance()->setNotifications({note(9, "Other", "other")});
    ASSERT_TRUE(input().tapNode(rows[0]));
    engine::testing::Harness::advance(0.3f);
    EXPECT_TRUE(inbox->isListShown());
    EXPECT_EQ(titleOf(inbox), "Messages");
}

TEST_F(InboxTest, ABodyRendersRowsAndOnlyWebLinksOpen) {
    EventNotificationView* inbox = openInbox(note(5, "Links", ""), false);
    // The popup is opened with an empty body just to get a laid-out view; the bodies under test
    // are then drawn into that view directly.
    engine::ui::ScrollView* view = inbox->getMessageView();
    struct Case {
        const char* body;
        size_t rows;
        float indentUnits;  // of the first row
    };
    const Case cases[] = {
        {"two[newline]words", 2, 0},
        {"[li]bullet", 1, 1},
        {"[li2]deeper", 1, 2},
        {"short [url=https://a.org]link[/url] after", 1, 0},
        {"[url=https://a.org]alone[/url]", 1, 0},
        {"ends with a break\n", 1, 0},
    };
    // Rows take up 95% of the view, centred, and each indent unit is 5% of that width. In a view
    // 400 wide, W is 380 and left is 10, so a "[li2]" row starts at 10 + 2 * 19 = 48.
    const float W = 0.95f * view->getContentSize().width;
    const float left = 0.5f * (view->getContentSize().width - W);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The previous case's rows are taken out first, since the count below covers everything in
        // the container.
        view->getInnerContainer()->removeAllChildren();
        EventNotificationView::renderMarkup(view, c.body);
        const auto& rows = view->getInnerContainer()->getChildren();
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_NEAR(rows.front()->getPositionX(), left + c.indentUnits * 0.05f * W, 0.01f);
    }

    // The blank before a link keeps its room in the row.
    auto linkX = [&](const char* body) {
        // Gives the link's x inside the first row, or -1 when that row holds no link. The body
        // needs text before the link: a line that is nothing but a link becomes a HyperlinkLabel
        // row itself, not a row with a link inside.
        view->getInnerContainer()->removeAllChildren();
        EventNotificationView::renderMarkup(view, body);
        for (engine::Node* child : view->getInnerContainer()->getChildren().front()->getChildren())
            if (dynamic_cast<HyperlinkLabel*>(child)) return child->getPositionX();
        return -1.0f;
    };
    const float joined = linkX("Read more on[url=https://a.org]our page[/url] today.");
    const float spaced = linkX("Read more on [url=https://a.org]our page[/url] today.");
    // Rules out the -1 of a missing link, which would let the comparison below pass without
    // measuring anything.
    ASSERT_GT(joined, 0.0f);
    EXPECT_GT(spaced, joined + 2.0f);

    // Stands in for the real browser before any link is tapped and writes down each address that
    // is opened.
    test_support::RecordedBrowser browser;
    view->getInnerContainer()->removeAllChildren();
    EventNotificationView::renderMarkup(
        view,
        "[url=file:///etc/passwd]a file[/url][newline][url=javascript:alert(1)]a script[/url][newline]"
        "[url=https://example.org/pizza]the page[/url]");
    engine::testing::Harness::advance(0.1f);
    for (engine::Node* row : view->getInnerContainer()->getChildren()) {
        // Each of the three lines is only a link, so the row itself is the thing to tap. All three
        // are tapped, and the record must then hold the https address alone.
        ASSERT_NE(dynamic_cast<HyperlinkLabel*>(row), nullptr);
        input().tapNode(row);
    }
    engine::testing::Harness::advance(0.1f);
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://example.org/pizza"});
}

TEST_F(InboxTest, TheWindowShrinksToAShortMessageAndKeepsItsSizeForALongOne) {
    std::string longBody;
    for (int i = 0; i < 40; ++i) longBody += "A line of the long message[newline]";
    EventNotificationView* full = openInbox(note(6, "Long", longBody), false);
    // Kept as a copy of the size, to serve as the measure of a full window for the short message
    // and for the return to a long one.
    const engine::Size fullWindow = full->getWindow()->getContentSize();
    engine::ui::ScrollView* fullView = full->getMessageView();
    EXPECT_GT(fullView->getInnerContainerSize().height, fullView->getContentSize().height) << "a long one scrolls";

    EventNotificationView* inbox = openInbox(note(7, "Short", "One line."), false);
    engine::ui::ScrollView* view = inbox->getMessageView();
    // Asks for a clear shrink: with a full window 500 high, the short one must stay under 400.
    EXPECT_LT(inbox->getWindow()->getContentSize().height, 0.8f * fullWindow.height);
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, view->getContentSize().height) << "nothing to scroll";
    // The line still hangs at the view's top, the view above the button, the ribbon on the window's top edge.
    const engine::Rect line = worldBox(view->getInnerContainer()->getChildren().front());
    const engine::Rect shown = worldBox(view);
    EXPECT_NEAR(line.getMaxY(), shown.getMaxY(), 0.02f * shown.size.width) << "one gap below the top";
    // The view's lower edge may dip one unit below the button's top, which leaves room for
    // rounding.
    EXPECT_GT(shown.getMinY(), worldBox(findNamed(inbox, "showListButton")).getMaxY() - 1);
    EXPECT_FLOAT_EQ(inbox->getRibbon()->getPositionY(), inbox->getWindow()->getContentSize().height);

    // Opening a long message from the list gives the window its full size back.
    ServerAPI::getInstance()->setNotifications({note(6, "Long", longBody)});
    // Uses the popup that has already shrunk, so the window has to grow back from the short
    // message's size instead of starting out full.
    inbox->showMessage(note(6, "Long", longBody));
    EXPECT_FLOAT_EQ(inbox->getWindow()->getContentSize().height, fullWindow.height);
}

TEST_F(InboxTest, ThePassStartSceneClaimsBuysAndClosesByTaps) {
    engine::Director* director = engine::Director::getInstance();
    // SetUp marks the explanation as seen, so the flag is cleared here; the missing popup below
    // then shows that the start scene set it again.
    profile->setBool("zuzuz_pass_info_seen", false, false);
    engine::Scene* start = createPassStartScene("pizza_pass");
    ASSERT_NE(start, nullptr);
    // Pushed on top of the empty scene, not in place of it, so closing the pass can bring scene_
    // back, as the last line checks.
    director->pushScene(start);
    engine::testing::Harness::advance(0.5f);
    auto* pass = dynamic_cast<ZuzuzPassLayer*>(findNamed(start, "zuzuzPassLayer"));
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(findNamed(pass, "eventInfoPopup"), nullptr) << "the seeded player has seen the explanation";
    EXPECT_EQ(profile->getDay(), 8);
    // Level 5 stands at 205 tokens, so 230 - 205 = 25 are done of the 240 - 205 = 35 that the span
    // needs.
    EXPECT_EQ(textOf(pass, "topProgressLabel"), "25/35");  // 230 tokens, level 6 at 240
    const int32_t gems = profile->getGems();
    ASSERT_TRUE(input().tapNode(findNamed(pass, "chefBox4")));  // 5 gems
    engine::testing::Harness::advance(1.0f);
    EXPECT_EQ(profile->getGems(), gems + 5);
    ASSERT_TRUE(input().tapNode(findNamed(pass, "claimAllButton")));
    engine::testing::Harness::advance(1.0f);
    EXPECT_FALSE(ZuzuzPassManager::getInstance()->hasClaimableReward());
    // Read again after claiming everything, because those rewards may include gems and the next
    // difference must show the purchase alone.
    const int32_t before = profile->getGems();
    ASSERT_TRUE(input().tapNode(findNamed(pass, "skipButton")));
    engine::testing::Harness::advance(0.5f);
    // The button is found by its price, so the tap also checks the offer: 240 - 230 = 10 missing
    // tokens at 4 gems each make 40.
    ASSERT_TRUE(input().tapNode(test_support::buttonCaptioned(findNamed(pass, "skipLevelPopup"), "40 [gem]")));
    engine::testing::Harness::advance(1.0f);
    EXPECT_EQ(profile->getGems(), before - 40);
    EXPECT_EQ(textOf(pass, "currentLevelLabel"), "7");
    ASSERT_TRUE(input().tapNode(findNamed(pass, "closeButton")));
    engine::testing::Harness::advance(0.5f);
    EXPECT_EQ(director->getRunningScene(), scene_);
}

TEST_F(InboxTest, TheInboxStartSceneOpensTheRemindedMessageThenTheListAndARow) {
    engine::Scene* start = createPassStartScene("inbox");
    ASSERT_NE(start, nullptr);
    engine::testing::Harness::runScene(start);
    engine::testing::Harness::advance(2.0f);
    auto* inbox = dynamic_cast<EventNotificationView*>(findNamed(start, "eventNotificationView"));
    ASSERT_NE(inbox, nullptr) << "the bell opened the inbox";
    EXPECT_EQ(titleOf(inbox), "Truffle Festival") << "the unseen running message that ends first";
    EXPECT_TRUE(profile->isNotificationSeen(501));
    ASSERT_TRUE(input().tapNode(findNamed(inbox, "showListButton")));
    engine::testing::Harness::advance(0.3f);
    EXPECT_TRUE(inbox->isListShown());
    const std::vector<AdvButton*> rows = rowsOf(inbox);
    ASSERT_EQ(rows.size(), 3u);
    // Opening Pizza Week from the list leaves it unseen in the profile. The bubble and the second
    // ring of the bell further down depend on that.
    ASSERT_TRUE(input().tapNode(rows[2]));
    engine::testing::Harness::advance(0.3f);
    EXPECT_EQ(titleOf(inbox), "Pizza Week");
    ASSERT_TRUE(input().tapNode(findNamed(inbox, "showListButton")));
    engine::testing::Harness::advance(0.3f);
    ASSERT_TRUE(input().tapNode(findNamed(inbox, "closeInboxButton")));
    engine::testing::Harness::advance(0.3f);
    EXPECT_EQ(findNamed(start, "eventNotificationView"), nullptr);
    // The bell's bubble now reminds of the next unseen message: the coming week.
    EXPECT_NE(textOf(start, "reminderText").find("Pizza Week comes in 5 days"), std::string::npos)
        << textOf(start, "reminderText");
    // The bubble by the bell stays whole on the screen, and no button of the top row covers it.
    engine::Node* bubble = findNamed(start, "eventReminder");
    ASSERT_NE(bubble, nullptr);
    const engine::Rect box = worldBox(bubble);
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    const engine::Rect whole(0, 0, screen.width, screen.height);
    EXPECT_TRUE(whole.containsPoint(box.origin) && whole.containsPoint(engine::Vec2(box.getMaxX(), box.getMaxY())));
    for (const char* button : {"menuBox", "gardenButton", "decorateButton"})
        if (engine::Node* node = findNamed(start, button)) {
            // An overlap of no area passes, so the bubble may touch a button's edge. A button that
            // is not in the scene is skipped.
            const engine::Rect overlap = worldBox(node).intersection(box);
            EXPECT_EQ(overlap.size.width * overlap.size.height, 0.0f) << button;
        }

    IntroLayer* title = nullptr;
    // The pointer is set anew for each child and the loop stops at the first match, so it ends up
    // null when no child is an IntroLayer.
    for (engine::Node* child : start->getChildren())
        if ((title = dynamic_cast<IntroLayer*>(child))) break;
    ASSERT_NE(title, nullptr);
    // A gift box hangs its meters under the same row: the bubble moves under them, still whole on the screen.
    for (const char* code : {"PG", "VM"}) {
        title->getEventDispatcher()->dispatchCustomEvent("GOT_FUNDS_INFORM", new GotFundsRecord{code, 10});
        engine::testing::Harness::advance(0.1f);
        const engine::Rect moved = worldBox(findNamed(start, "eventReminder"));
        // The bubble has moved down, so its lower left corner is the one checked against the
        // screen.
        EXPECT_TRUE(whole.containsPoint(moved.origin)) << code;
        int meters = 0;
        for (const char* meter : {"gemMeter", "moneyMeter"})
            if (engine::Node* node = findNamed(start, meter)) {
                ++meters;
                const engine::Rect overlap = worldBox(node).intersection(moved);
                EXPECT_EQ(overlap.size.width * overlap.size.height, 0.0f) << code << " " << meter;
            }
        // Exactly one meter must appear for each code. Without this count the overlap check would
        // pass even if neither meter were found.
        EXPECT_EQ(meters, 1) << code;
        // Takes the gift box away so that the next code starts with a clear row and its meter is
        // counted alone.
        findNamed(start, "gotFunds")->removeFromParent();
    }

    // The bell rung again: the inbox opens on the coming week.
    title->onNewsButton();
    engine::testing::Harness::advance(0.5f);
    inbox = dynamic_cast<EventNotificationView*>(findNamed(start, "eventNotificationView"));
    ASSERT_NE(inbox, nullptr);
    // Truffle Festival was marked seen when the bell first opened it, so the choice now falls on
    // the upcoming message.
    EXPECT_EQ(titleOf(inbox), "Pizza Week");
    EXPECT_EQ(findNamed(start, "eventReminder"), nullptr) << "the bell takes its bubble away";
}

}  // namespace
