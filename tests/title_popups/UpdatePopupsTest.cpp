// The update gift, the update notice and the release notes.
#include "engine/ui/ScrollView.h"
#include "title/ReleaseNotesView.h"
#include "title/TitleScreenPopupHandler.h"
#include "title/UpdateAvailableLayer.h"
#include "title/UpdateRewardLayer.h"
#include "title_popups/TitlePopupsFixture.h"
#include "support/NodeBounds.h"
#include "ui/ScrollViewMarkup.h"

using title_popups_test::TitlePopupsTest;

// Covers what a player meets after an update: the gift with its booster, the notice that a newer
// version exists, and the release notes. The booster's end time and the notes' markup are checked
// as plain functions first, then the layers that use them are driven by touches. Each layer
// reports back through a callback, and the tests count those calls, since the title waits on them.
// The last test runs the whole path, from the raised version flag through the server's answer to
// the notes on screen.
TEST(UpdateGift, TheBoosterCarriesOverAtMostADay) {
    const uint32_t now = 1700000000;
    struct Case {
        const char* what;
        uint32_t currentEnd;
        uint32_t expected;
    };
    // The new end is now, plus the time still left held between 0 and 86400 s, plus 1800 s. A
    // booster that ended 60 s ago counts as 0 left, 600 s are kept in full, and 30 hours (108000
    // s) are cut to 86400.
    const Case cases[] = {
        {"none running", 0, now + 1800},
        {"ended a minute ago", now - 60, now + 1800},
        {"10 minutes left", now + 600, now + 600 + 1800},
        {"30 hours left", now + 30 * 3600, now + 86400 + 1800},
    };
    for (const Case& c : cases) EXPECT_EQ(title_popups::extraTipEndAfterClaim(now, c.currentEnd), c.expected) << c.what;
}

TEST_F(TitlePopupsTest, ClaimingTheGiftStartsTheBoosterAndRunsTheCallback) {
    // Ten minutes are still running when the gift is claimed, so the end expected below is 600 +
    // 1800 = 2400 s from now.
    profile()->setExtraTipEndedTime(uint32_t(now_ + 600));
    UpdateRewardLayer* gift = UpdateRewardLayer::create();
    ASSERT_NE(gift, nullptr);
    int closed = 0;
    gift->setClosedCallback([&closed] { ++closed; });
    engine::testing::Harness::runningScene()->addChild(gift);
    stepFrames(1);
    EXPECT_EQ(caption(gift->getClaimButton()), "Claim");
    input().tapNode(gift->getClaimButton());
    step(0.5f);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(profile()->getExtraTipEndedTime(), uint32_t(now_ + 600 + 1800));
}

TEST_F(TitlePopupsTest, TheUpdateNoticeClosesOnlyForATouchThatEndsOnLater) {
    struct Case {
        bool endsOnLater;
        bool closes;
    };
    // Both touches begin on Later and differ only in where they end, so a press alone must not
    // close the notice.
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        int done = 0;
        UpdateAvailableLayer* notice = UpdateAvailableLayer::create([&done] { ++done; });
        ASSERT_NE(notice, nullptr);
        engine::testing::Harness::runningScene()->addChild(notice);
        stepFrames(1);
        engine::Node* later = engine::testing::Harness::findByName("decline");
        ASSERT_NE(later, nullptr);
        EXPECT_EQ(notice->getDeclineLabel()->getString(), "Later");
        const engine::Vec2 on = later->convertToWorldSpace(
            engine::Vec2(later->getContentSize().width / 2, later->getContentSize().height / 2));
        // 200 units up lies well off the label, so the finger is lifted outside it.
        const engine::Vec2 end = c.endsOnLater ? on : on + engine::Vec2(0, 200);
        input().touchDown(on);
        input().touchMove(end);
        input().touchUp(end);
        step(0.5f);
        EXPECT_EQ(done, c.closes ? 1 : 0) << c.endsOnLater;
        if (!c.closes) {
            EXPECT_FALSE(notice->isClosing());
            // Taken away without having closed, the notice must still run its callback, once. The
            // removal also keeps the next case's search for "decline" from finding this notice's
            // label.
            notice->removeFromParent();
            stepFrames(1);
            EXPECT_EQ(done, 1) << "the loading goes on however the notice goes";
        }
    }
}

TEST(ReleaseNotesMarkup, OnlyItsOwnTagsAndWebLinksAreRead) {
    const std::vector<scroll_markup::Line> lines = scroll_markup::parse(
        "New:[li]Bigger ovens[li2]Hotter [gem] too[newline][url=https://example.org/notes]Read more[/url]"
        "[url=file:///etc/passwd]Local[/url][url=unfinished");
    // [li], [li2] and [newline] each begin a new line, which makes four with the opening "New:".
    // The lines below index into them, so the count must hold first.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].pieces.at(0).text, "New:");
    EXPECT_EQ(lines[1].bullet, 1);
    EXPECT_EQ(lines[1].pieces.at(0).text, "Bigger ovens");
    EXPECT_EQ(lines[2].bullet, 2);
    // A tag the parser does not know stays in the text as written, brackets included.
    EXPECT_EQ(lines[2].pieces.at(0).text, "Hotter [gem] too");
    ASSERT_EQ(lines[3].pieces.size(), 3u);
    EXPECT_EQ(lines[3].pieces[0].address, "https://example.org/notes");
    EXPECT_EQ(lines[3].pieces[1].text, "Local");
    EXPECT_EQ(lines[3].pieces[1].address, "") << "only web addresses become links";
    // A tag that is never closed by a bracket is kept as plain text, so none of the server's words
    // get lost.
    EXPECT_EQ(lines[3].pieces[2].text, "[url=unfinished");
    // A huge text is read only so far.
    EXPECT_LE(scroll_markup::parse(std::string(200000, 'x') + "[newline]tail").size(), 1u);
    // A long run of brackets that open no tag must not push the result past the line limit.
    EXPECT_LE(scroll_markup::parse(std::string(1000, '[') + std::string("[newline]").append(2000, 'y')).size(),
              scroll_markup::kMostLines);
}

TEST_F(TitlePopupsTest, ReleaseNotesShowTheServersWordsPlainAndOkayRemovesThem) {
    int told = 0;
    ReleaseNotesView* notes = ReleaseNotesView::create("Fixed [gem] icons[li]One[li]Two", [&told] { ++told; });
    ASSERT_NE(notes, nullptr);
    engine::testing::Harness::runningScene()->addChild(notes);
    stepFrames(1);
    std::vector<std::string> texts;
    // Only labels are gathered, so other children of the list do not disturb the comparison. Their
    // order in the container is the reading order.
    for (engine::Node* child : notes->getNotesView()->getInnerContainer()->getChildren())
        if (auto* label = dynamic_cast<AdvLabel*>(child)) texts.push_back(label->getString());
    EXPECT_EQ(texts, (std::vector<std::string>{"Fixed [gem] icons", "One", "Two"}));
    input().tapNode(notes->getOkayButton());
    stepFrames(1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(engine::testing::Harness::findByName("releaseNotes"), nullptr);
}

// A new version's entry asks the server for its release notes and shows them above the update gift.
TEST_F(TitlePopupsTest, ANewVersionShowsTheServersReleaseNotes) {
    makeReturningPlayer(5);
    // The fixture's server gives no answers by itself. This one has to be in place, and the
    // version flag raised, before the title opens and sends its request.
    server_->answers[ReleaseNotesRequest::kMessageId] = [](const ServerMessage&) {
        return std::make_unique<CheckVersionResult>(1, "Faster ovens[li]New toppings");
    };
    TitleScreenPopupHandler::raiseVersionFlag();
    ASSERT_NE(openTitle(), nullptr);
    step(1.0f);
    // Exactly one request: the title must not ask again while it waits or after the answer.
    EXPECT_EQ(server_->count(ReleaseNotesRequest::kMessageId), 1u);
    auto* notes = dynamic_cast<ReleaseNotesView*>(engine::testing::Harness::findByName("releaseNotes"));
    ASSERT_NE(notes, nullptr) << "the notes show";
    EXPECT_TRUE(test_support::shownOnScreen(notes));
}
