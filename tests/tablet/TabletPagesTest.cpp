// The tablet's three pages as the player reads them: the quest rows (claimable, claimed, tip amounts, a fresh
// set for an empty slot, the claim and its flights), the reviews (the rating written, the windows, the shop's
// name) and the delivery cards (pizza lines, reward, accepting one, the warmer's explanation, the lesson's
// demonstration order).
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "TabletFixture.h"
#include "core/RemoteConfig.h"
#include "game/seasons/ZuzuzPassManager.h"
#include "game/reviews/ReviewSystem.h"
#include "engine/ui/ScrollView.h"
#include "support/FakeConfigServer.h"
#include "support/NodeBounds.h"
#include "support/TopmostHit.h"
#include "counter/DeliveryEventListener.h"
#include "engine/scene/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/TextField.h"
#include "quests/DuvireViewItem.h"
#include "ui/AdvLabel.h"
#include "core/PlayerProfile.h"
#include "game/RestaurantTitle.h"

namespace {

using engine::testing::Harness;

std::string labelText(engine::Node* root, const std::string& name) {
    auto* label = dynamic_cast<engine::Label*>(root ? Harness::findByName(root, name) : nullptr);
    return label ? label->getString() : std::string("<none>");
}

class TabletQuests : public tablet_test::TabletTest {
protected:
    // The slot number is the row's index. at() throws on a slot without a row instead of reading
    // past the end.
    engine::Node* row(MypadLayer* tablet, int slot) { return tablet->getQuestRows().at(size_t(slot)); }
    // Looks the button up on each call, so a test keeps no pointer across a refresh of the row. It
    // gives null if the row has no such button, and most callers use the result unchecked.
    AdvButton* claimOf(MypadLayer* tablet, int slot) {
        return dynamic_cast<AdvButton*>(row(tablet, slot)->getChildByName("claim"));
    }
};

// With the amounts of fillSlots, slot 1 stands at 5 of 5 and slot 3 at 20 of 20 but already
// claimed, while slots 2 and 4 have nothing done. One opening of the page thus shows a claimable,
// a claimed and a running row side by side.
TEST_F(TabletQuests, RowsShowWhatEachSlotReached) {
    fillSlots();
    profile->setDailyQuestCurrentAmount(1, 5);  // reached while the tablet was closed
    profile->setDailyQuestCurrentAmount(3, 20);
    profile->setDailyQuestState(3, QuestManager::kClaimed);
    MypadLayer* tablet = open("Quests");
    ASSERT_TRUE(tablet);
    ASSERT_EQ(tablet->getQuestRows().size(), 5u);

    // Only the amount was set above, so the change of state comes from opening the tablet, which
    // compares amount and total and writes the result to the profile.
    EXPECT_EQ(profile->getDailyQuestState(1), QuestManager::kReached) << "stored as claimable";
    EXPECT_TRUE(claimOf(tablet, 1)->isEnabled());
    EXPECT_FALSE(claimOf(tablet, 4)->isEnabled()) << "a running quest cannot be claimed";

    // The claimed row: half opacity, "Complete" with its check, no bar, its button disabled.
    EXPECT_EQ(claimOf(tablet, 3)->getOpacity(), 127);
    EXPECT_FALSE(claimOf(tablet, 3)->isEnabled());
    EXPECT_TRUE(row(tablet, 3)->getChildByName("complete"));
    EXPECT_TRUE(row(tablet, 3)->getChildByName("check"));
    EXPECT_FALSE(row(tablet, 3)->getChildByName("bar"));

    // The stored total is 1500, shown divided by 100 as 15. Slot 1 counts customers, so its 5 of 5
    // is shown undivided.
    EXPECT_EQ(labelText(row(tablet, 2), "amounts"), "0/15") << "tips are kept in hundredths";
    EXPECT_EQ(labelText(row(tablet, 1), "amounts"), "5/5");
}

// One empty slot is enough to replace all five quests. The 4 customers already served in slot 1
// act as a marker: that slot was not empty, so its amount can fall to 0 only if the whole set was
// drawn again.
TEST_F(TabletQuests, AnEmptySlotDrawsAFreshSetForEverySlot) {
    fillSlots();
    // The type "NONE" with a total of 0 is how the profile stores an empty slot. It has to be
    // there before the tablet opens, since opening is what draws the new set.
    profile->setDailyQuest(3, 0, "NONE", 0);
    profile->setDailyQuestCurrentAmount(1, 4);
    MypadLayer* tablet = open("Quests");
    ASSERT_TRUE(tablet);
    for (int slot = 0; slot < 5; ++slot) EXPECT_NE(quests->getQuest(slot).type, QuestManager::kTypeNone) << slot;
    EXPECT_EQ(profile->getDailyQuestCurrentAmount(1), 0u) << "the old set is gone";
}

// Slot 1 holds the quest of serving 5 customers, whose row in the fixture's table pays SC:800,
// hence the 800 added to the funds. The claim is also what the lesson waits for at step 16, so the
// same click must move the step on.
TEST_F(TabletQuests, ClaimingPaysRefreshesTheRowAndHandsTheLessonOn) {
    fillSlots();
    profile->setDailyQuestCurrentAmount(1, 5);
    const int funds = profile->getFunds();
    TutorialSystem::getInstance()->step = 16;
    MypadLayer* tablet = open("Quests");
    ASSERT_TRUE(tablet);
    claimOf(tablet, 1)->performClick();
    EXPECT_EQ(profile->getFunds(), funds + 800);
    EXPECT_NE(TutorialSystem::getInstance()->step, 16);
    // The payment is checked straight after the click, but the row's new look only after two
    // frames, which give the page time to refresh it.
    Harness::stepFrames(2);
    EXPECT_EQ(profile->getDailyQuestState(1), QuestManager::kClaimed);
    EXPECT_EQ(claimOf(tablet, 1)->getOpacity(), 127);
    // performClick skips the touch handling, so this second click asks the claim itself to refuse
    // a quest already in the claimed state, whatever the button looks like.
    claimOf(tablet, 1)->performClick();
    EXPECT_EQ(profile->getFunds(), funds + 800) << "a claimed quest pays once";
}

// The copies in flight are children of the running scene, not of the tablet layer, and are counted
// there by their name. An amount up to ten gives one copy each, a larger one stops at ten, and
// zero launches nothing.
TEST_F(TabletQuests, TokenFlightsAreCappedAtTen) {
    MypadLayer* tablet = open();
    ASSERT_TRUE(tablet);
    auto flying = [] {
        int count = 0;
        for (engine::Node* child : running()->getChildren()) count += child->getName() == "flying_reward";
        return count;
    };
    struct Case {
        int amount, copies;
    };
    for (const Case& c : {Case{25, 10}, Case{3, 3}, Case{0, 0}}) {
        tablet->playRewardFlight(engine::Vec2(600, 300), c.amount, "ui/zuzuz_pass_token");
        Harness::stepFrames(1);
        EXPECT_EQ(flying(), c.copies) << c.amount;
        // Long enough for the last copy to land. Copies left over from one case would be counted
        // in the next.
        Harness::advance(6.0f);
        EXPECT_EQ(flying(), 0) << "each copy removes itself on arrival";
    }
}

// Mid-June with the truffle season on: the quest page holds its three extra slots, eight rows in all.
class TabletSeasonQuests : public TabletQuests {
protected:
    // The order matters: the base set-up makes the profile, the tables and the quest manager, then
    // the clock, the season table and the remote settings are put in place, and only then are the
    // seasons loaded from them. The closing check stops a test at once if the season did not
    // start, as its rows would otherwise be missing for no visible reason.
    void SetUp() override {
        TabletQuests::SetUp();
        // The calendar fields count years from 1900 and months from 0, so month 5 is June. An
        // isdst of -1 lets mktime work out summer time for the machine's own zone, which keeps the
        // hour at local noon.
        std::tm noon{};
        noon.tm_year = 2023 - 1900;
        noon.tm_mon = 5;
        noon.tm_mday = 15;
        noon.tm_hour = 12;
        noon.tm_isdst = -1;
        const int64_t now = static_cast<int64_t>(mktime(&noon));
        // The lambda holds a copy of the moment, so the clock stands still at it however long the
        // test runs.
        setLocalClock([now] { return now; });
        tables.members["zuzuzPass.csv"] =
            "season#topping#number#content#levels#t1#k1#i1#a1\n"
            "truffle01#tr#1#truffle_content#1#100#OTHER#FUNDS#500\n"
            "truffle01####1##OTHER#GEMS#1\n";
        CSVManager::getInstance()->loadZuzuzPass();
        // The dates are month and day, from 6/1 to 7/1, so the fixed 15 June falls well inside
        // them. The season id must be the one the pass manager knows as the truffle season, which
        // is why its constant is used here.
        engine::ValueMap values;
        values["ZUZUZ_PASS_1_ID"] = engine::Value(std::string(ZuzuzPassManager::kTruffleSeasonId));
        values["ZUZUZ_PASS_1_ENABLED"] = engine::Value(true);
        values["ZUZUZ_PASS_1_START_DATE"] = engine::Value(std::string("6/1"));
        values["ZUZUZ_PASS_1_END_DATE"] = engine::Value(std::string("7/1"));
        // The fake server has to be in place before the request, which then answers with the
        // values above instead of going to the network.
        RemoteConfig::getInstance()->setTransport(std::make_unique<FakeConfigServer>(values));
        RemoteConfig::getInstance()->request([](bool) {});
        setServerClockOffset(0);
        ZuzuzPassManager::getInstance()->loadSeasons();
        ASSERT_EQ(quests->getSlotCount(), QuestManager::kAllSlots);
    }
    // The clock and its offset are shared by the whole program. Without this reset, later tests
    // would go on living in mid-June.
    void TearDown() override {
        TabletQuests::TearDown();
        setLocalClock(nullptr);
        setServerClockOffset(0);
    }

    // A slow finger drag over the page by `rise` points (up shows the rows further down), held still before
    // it lifts so the page does not fly on, then the page settles.
    static void dragPage(const engine::Rect& page, float rise) {
        // Starting half the distance below the middle keeps the finger's path centred on the page.
        // For a page 400 high and a rise of 120, it runs from 60 below the middle to 60 above it;
        // a negative rise runs the same path downwards.
        const engine::Vec2 from(page.getMidX(), page.getMidY() - rise / 2);
        input().touchDown(from);
        // The way is split into 20 small moves with two frames before each, so the page sees a
        // slow drag rather than one jump.
        for (int i = 1; i <= 20; ++i) {
            Harness::stepFrames(2);
            input().touchMove(from + engine::Vec2(0, rise * float(i) / 20));
        }
        Harness::stepFrames(30);
        input().touchUp(from + engine::Vec2(0, rise));
        Harness::advance(2.0f);
    }
};

// Checks the layout first, with the rows measured where the page opened, and then the scrolling,
// by dragging as a finger would and noting which rows were seen whole. The layout part can compare
// rows that are out of view because boxes in world coordinates exist for them all the same.
TEST_F(TabletSeasonQuests, EightRowsScrollEachIntoViewAndNoneShowsOutsideThePage) {
    // The five regular slots and the three extra ones, each holding a row of its table.
    fillSlots();
    // Type, rarity and total follow the two rows of the premium table; the first of them is used
    // twice to fill three slots. The slots are filled before opening, so the page finds no empty
    // one.
    profile->setDailyQuest(5, 4, "SERVE_CUSTOMERS", 25);
    profile->setDailyQuest(6, 4, "SERVE_CUSTOMERS", 25);
    profile->setDailyQuest(7, 5, "PUT_CHEESE", 25);
    MypadLayer* tablet = open("Quests");
    ASSERT_TRUE(tablet);
    Harness::advance(1.0f);
    ASSERT_EQ(tablet->getQuestRows().size(), 8u);
    for (int slot = 0; slot < 8; ++slot) EXPECT_NE(quests->getQuest(slot).type, QuestManager::kTypeNone) << slot;
    engine::ui::ScrollView* page = tablet->getQuestScroll();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isClippingEnabled()) << "what scrolls past the page's edge is cut off";
    EXPECT_GT(page->getInnerContainerSize().height, page->getContentSize().height) << "eight rows need scrolling";
    // The visible window stays where it is while the rows move through it, so it is measured once
    // and used for all the drags below.
    const engine::Rect view = test_support::worldBox(page);

    // The rows stand apart, below the header, on what the page scrolls over.
    const engine::Rect inner = test_support::worldBox(page->getInnerContainer());
    const engine::Rect header = test_support::worldBox(Harness::findByName(page, "header"));
    // Two opposite corners inside the content mean that the whole row is inside. The inner loop
    // starts at a + 1, so each pair of rows is compared once and no row with itself.
    for (int a = 0; a < 8; ++a) {
        const engine::Rect box = test_support::worldBox(row(tablet, a));
        EXPECT_TRUE(inner.containsPoint(box.origin) && inner.containsPoint(engine::Vec2(box.getMaxX(), box.getMaxY())))
            << "row " << a << " lies outside the page's content";
        EXPECT_FALSE(test_support::overlaps(box, header)) << "row " << a << " under the header";
        for (int b = a + 1; b < 8; ++b)
            EXPECT_FALSE(test_support::overlaps(box, test_support::worldBox(row(tablet, b)))) << a << " and " << b;
    }

    // Dragged down the page and back, each row comes into view whole, its claim button on top.
    std::set<int> seen;
    // Boxes are measured anew on each call, because a drag has moved the rows. A row cut by the
    // page's edge is passed over, not failed: it counts as seen only when it is whole, and only
    // then must its claim button be reachable by a touch at its centre.
    const auto look = [&] {
        for (int slot = 0; slot < 8; ++slot) {
            const engine::Rect box = test_support::worldBox(row(tablet, slot));
            if (!view.containsPoint(box.origin) || !view.containsPoint(engine::Vec2(box.getMaxX(), box.getMaxY())))
                continue;
            seen.insert(slot);
            AdvButton* claim = claimOf(tablet, slot);
            // Inside a lambda a failed ASSERT leaves only the lambda, so the test itself carries
            // on and fails at its end.
            ASSERT_TRUE(claim);
            std::string why;
            EXPECT_TRUE(test_support::TopmostHit::reaches(claim, engine::InputSimulator::nodeCentre(claim), &why))
                << why;
        }
    };
    look();
    EXPECT_TRUE(seen.count(0)) << "the page opens on the first row";
    EXPECT_FALSE(seen.count(7)) << "the last row waits below";
    // Each drag moves about 0.3 of the page's height, a short step so that rows are not carried
    // past between two looks. The limit of 12 makes a page that does not scroll fail the count
    // below instead of looping for ever.
    for (int drag = 0; drag < 12 && seen.size() < 8; ++drag) {
        dragPage(view, 0.3f * view.size.height);
        look();
    }
    EXPECT_EQ(seen.size(), 8u) << "every row can be reached";
    // Row 0 was seen at the start, so the set must be emptied for the way back to prove anything.
    seen.clear();
    for (int drag = 0; drag < 12 && !seen.count(0); ++drag) {
        dragPage(view, -0.3f * view.size.height);
        look();
    }
    EXPECT_TRUE(seen.count(0)) << "and the first again";
}

class TabletReviews : public tablet_test::TabletTest {
protected:
    // Adds a review to the history the tablet reads, without a review id. The tablet builds its
    // cards on opening, so reviews have to be added first; the base set-up has emptied the list.
    void review(int stars, int window, const std::string& name = "Keh") {
        ZuzuzRecipe record;
        record.stars = stars;
        record.windowStyle = uint8_t(window);
        record.reviewerName = name;
        ZuzuzReviewHistory::getInstance()->records.push_back(record);
    }
    // The base set-up puts the player back in chapter 1, where the reviews app is not there yet,
    // so the progress has to be raised after it. The rating of 3 is a known start that shows
    // whether opening the tablet wrote a new one.
    void SetUp() override {
        TabletTest::SetUp();
        profile->setChapter2Progress(1);
        profile->setOverallRating(3);
    }
};

// Opening the tablet stores the mean of the stars, rounded. Stars 5, 4 and 4 give 13 / 3 = 4.33,
// stored as 4; 5 and 4 give 4.5, stored as 5. With no reviews there is no mean, and the old rating
// of 3 stays.
TEST_F(TabletReviews, TheRatingIsWrittenOnlyWithReviews) {
    struct Case {
        std::vector<int> stars;
        uint32_t rating;
        const char* count;
    };
    for (const Case& c : {Case{{}, 3, "0 Reviews"}, Case{{5, 4, 4}, 4, "3 Reviews"}, Case{{5, 4}, 5, "2 Reviews"}}) {
        // Both are set back for each case, or the reviews and the rating written by the case
        // before would decide this one.
        ZuzuzReviewHistory::getInstance()->records.clear();
        profile->setOverallRating(3);
        for (int s : c.stars) review(s, 1);
        MypadLayer* tablet = open();
        ASSERT_TRUE(tablet);
        EXPECT_EQ(profile->getOverallRating(), c.rating) << c.count;
        engine::Node* page = tablet->getPage(MypadLayer::kPieChart);
        EXPECT_EQ(labelText(page, "review_count"), c.count);
        // The two frames let the closed tablet leave the stage before the next case opens its own.
        tablet->close();
        Harness::stepFrames(2);
    }
}

// Window kind 12 gives the brown frame and kind 9 the blue one, each found by its sprite's name.
// The bracketed name looks like the game's icon markup and must come out as plain letters.
TEST_F(TabletReviews, CardsShowStarsAWindowPerKindAndTheNameAsWritten) {
    review(4, 12, "[gem] Pies");
    review(2, 9);
    MypadLayer* tablet = open();
    ASSERT_TRUE(tablet);
    engine::Node* page = tablet->getPage(MypadLayer::kPieChart);
    ASSERT_TRUE(page);
    EXPECT_TRUE(Harness::findByName(page, "MyPad Layer Sprites/review_pizzawindow_brown")) << "kind 12";
    EXPECT_TRUE(Harness::findByName(page, "MyPad Layer Sprites/review_pizzawindow_blue"));
    auto* name = dynamic_cast<engine::Label*>(Harness::findByName(page, "name"));
    ASSERT_TRUE(name);
    // Searches within the label, so other text around the name does not matter.
    EXPECT_NE(name->getString().find("[gem] Pies"), std::string::npos) << "brackets shown, no icon";
}

TEST_F(TabletReviews, ALongReviewGrowsItsCardAndPushesTheNextOneAlong) {
    test_support::MemoryTables lines;
    lines.members["reviews.csv"] =
        "score#text#reviewer_name#character_id#variant#kind_and_conditions\n"
        "4#Good crust.#Ada###\n"
        "4#The crust was thin and crisp, the sauce tasted of summer tomatoes, the cheese stretched from the box to "
        "the table and back again, and the delivery came while the pizza was still far too hot to eat, so we waited "
        "and talked about it and then ate every slice.#Ben###\n";
    // The source has to be set before loading, which reads the table through it. A review's id is
    // its row in this table: 0 is the short text, 1 the long one.
    ReviewSystem::getInstance()->setTableSource(lines.source());
    ReviewSystem::getInstance()->loadReviews(ReviewSystem::kTableName);
    struct Written {
        int reviewId;
        const char* name;
    };
    // The long review is written between two short ones, so it has a neighbour on both sides to
    // push away.
    for (const Written& w : {Written{0, "Ada"}, Written{1, "Ben"}, Written{0, "Cy"}}) {
        review(4, 1, w.name);
        ZuzuzReviewHistory::getInstance()->records.back().reviewId = w.reviewId;
    }
    MypadLayer* tablet = open();
    ASSERT_TRUE(tablet);
    engine::Node* page = tablet->getPage(MypadLayer::kPieChart);
    ASSERT_TRUE(page);
    std::vector<engine::Node*> cards;
    // Walks the whole page, since the cards may lie at any depth. It is a std::function because a
    // lambda held by auto could not call itself by name.
    std::function<void(engine::Node*)> collect = [&](engine::Node* at) {
        if (at->getName() == "review_card") cards.push_back(at);
        for (engine::Node* child : at->getChildren()) collect(child);
    };
    collect(page);
    ASSERT_EQ(cards.size(), 3u);
    const auto nameOf = [](engine::Node* card) { return labelText(card, "name"); };
    engine::Node* shortCard = nullptr;
    engine::Node* longCard = nullptr;
    // Ben's card is the long one. The other two both land in shortCard and the later one stays,
    // which is fine as they carry the same text.
    for (engine::Node* card : cards) (nameOf(card) == "Ben" ? longCard : shortCard) = card;
    ASSERT_TRUE(shortCard && longCard);
    EXPECT_GT(longCard->getContentSize().height, 1.3f * shortCard->getContentSize().height) << "the long card grew";

    // Each review's text lies inside its card, under its stars and name.
    for (engine::Node* card : cards) {
        SCOPED_TRACE(nameOf(card));
        const engine::Rect box = test_support::worldBox(card);
        const engine::Rect text = test_support::worldBox(Harness::findByName(card, "text"));
        EXPECT_GE(text.getMinY(), box.getMinY());
        EXPECT_LE(text.getMaxY(), box.getMaxY());
        EXPECT_LE(text.getMaxX(), box.getMaxX());
        EXPECT_FALSE(test_support::overlaps(text, test_support::worldBox(Harness::findByName(card, "name"))));
        EXPECT_FALSE(test_support::overlaps(text, test_support::worldBox(Harness::findByName(card, "full_star"))));
    }
    // The cards stand apart: the long one moved its neighbours rather than running into them.
    for (size_t a = 0; a < cards.size(); ++a)
        for (size_t b = a + 1; b < cards.size(); ++b)
            EXPECT_FALSE(test_support::overlaps(test_support::worldBox(cards[a]), test_support::worldBox(cards[b])))
                << nameOf(cards[a]) << " and " << nameOf(cards[b]);
}

// The end of typing is played by calling the field's event handler directly, so no keyboard is
// needed. Each check reads the title from the profile again, which shows what was stored and not
// just what the field displays.
TEST_F(TabletReviews, ARenameIsStoredAndAnEmptyNameRestoresTheOldOne) {
    MypadLayer* tablet = open();
    ASSERT_TRUE(tablet);
    engine::ui::TextField* field = tablet->getShopNameField();
    ASSERT_TRUE(field);
    const std::string before = RestaurantTitle(*PlayerProfile::getInstance()).get();
    EXPECT_EQ(field->getString(), before);

    // An empty name is never stored: the handler puts the old title back into the field and leaves
    // the profile as it was.
    field->setString("");
    tablet->onShopNameEvent(field, engine::ui::TextField::EventType::DETACH_WITH_IME);
    EXPECT_EQ(field->getString(), before);
    EXPECT_EQ(RestaurantTitle(*PlayerProfile::getInstance()).get(), before);

    tablet->getEditPencil()->performClick();
    // The pencil is hidden while the name is being edited and comes back when the keyboard closes.
    EXPECT_FALSE(tablet->getEditPencil()->isVisible());
    field->setString("Tony's [Pies]");
    tablet->onShopNameEvent(field, engine::ui::TextField::EventType::DETACH_WITH_IME);
    EXPECT_EQ(RestaurantTitle(*PlayerProfile::getInstance()).get(), "Tony's [Pies]") << "stored as typed";
    EXPECT_TRUE(tablet->getEditPencil()->isVisible());
    Harness::stepFrames(1);
    EXPECT_TRUE(field->isMaxLengthEnabled());
    EXPECT_LE(field->getMaxLength(), MypadLayer::kMaxShopNameLetters) << "a name never grows past the sign";
}

// Stands in for the counter and notes the ids of the deliveries it hears about. A test only has to
// construct it, before the tap on Accept, and its list then shows both how often it was told and
// of which order.
class HeardStarts : public DeliveryEventListener {
public:
    void onDeliveryStarted(int id) override { started.push_back(id); }
    std::vector<int> started;
};

class TabletDeliveries : public tablet_test::TabletTest {
protected:
    // The base set-up locks the delivery app, so it is unlocked after it. The topping table must
    // be loaded before the loop, which looks up each code there to find the key name that
    // ownership is stored under.
    void SetUp() override {
        TabletTest::SetUp();
        profile->setDuvireUnlocked();
        game->loadToppings("toppings.csv");
        for (const char* code : {"tms", "ch"})
            profile->setHasTopping(game->getToppingByCode(code).keyName, true, WriteMode::Active);
    }
};

// Three pizzas of two kinds make a total of x3 over two lines, x2 and x1. The reward is kept in
// hundredths, so 1250 is 12.50 and the card shows 12.
TEST_F(TabletDeliveries, ACardCountsItsPizzasByNameAndShowsWholeFunds) {
    DuvireViewItem* card =
        DuvireViewItem::create(1, 1250, 0.5f, {"Margherita", "Pepperoni", "Margherita"}, 2, nullptr, "");
    ASSERT_TRUE(card);
    EXPECT_EQ(labelText(card, "count"), "x3");
    EXPECT_EQ(labelText(card->getChildByName("line0"), "times"), "x2");
    EXPECT_EQ(labelText(card->getChildByName("line1"), "times"), "x1");
    EXPECT_EQ(labelText(card->getChildByName("line2"), "times"), "<none>") << "an empty third line";
    EXPECT_EQ(labelText(card, "amount"), "12");

    struct Case {
        int status;
        bool reward, accept, progress, completed, enabled;
    };
    for (const Case& c : {Case{0, true, false, true, false, true}, Case{2, true, true, false, false, true},
                          Case{3, true, true, false, false, false}, Case{4, false, false, false, true, true}}) {
        // The same card goes through all the cases, so each status must also hide what the one
        // before it showed: going from 0 to 2, the progress panel has to give way to the reward
        // and the button.
        card->setStatus(c.status);
        EXPECT_EQ(card->getRewardPanel()->isVisible(), c.reward) << c.status;
        EXPECT_EQ(card->getAcceptButton()->isVisible(), c.accept) << c.status;
        EXPECT_EQ(card->getProgressPanel()->isVisible(), c.progress) << c.status;
        EXPECT_EQ(card->getCompletedLabel()->isVisible(), c.completed) << c.status;
        EXPECT_EQ(card->isEnabled(), c.enabled) << c.status;
    }
}

// Accepting reorders the cards but not the manager's orders: the card moves to the front while its
// order stays at index 1, which is also the id the listener hears. The two other offers become
// missed.
TEST_F(TabletDeliveries, AcceptingOneOfThreeMovesItFirstAndTellsTheCounterOnce) {
    // The base set-up takes the warmer away, and without it the page shows its explanation instead
    // of cards.
    profile->activateUpgrade(WriteMode::Active, "ZuzuzWarmer");
    DeliveryManager* deliveries = DeliveryManager::getInstance();
    deliveries->generateOrders(600);
    ASSERT_EQ(deliveries->getOrders().size(), 3u);
    HeardStarts counter;
    MypadLayer* tablet = open();
    ASSERT_TRUE(tablet);
    ASSERT_EQ(tablet->getDuvireItems().size(), 3u);
    DuvireViewItem* second = tablet->getDuvireItems()[1];
    second->getAcceptButton()->performClick();
    EXPECT_EQ(counter.started, std::vector<int>{1});
    EXPECT_EQ(deliveries->getOrders()[1].state, DeliveryOrder::kAccepted);
    // The same pointer is now at the front, so the card was moved and not built anew, and it may
    // still be used below.
    EXPECT_EQ(tablet->getDuvireItems().front(), second);
    EXPECT_EQ(second->getStatus(), DuvireViewItem::kAccepted);
    for (DuvireViewItem* other : {tablet->getDuvireItems()[1], tablet->getDuvireItems()[2]})
        EXPECT_EQ(other->getStatus(), DuvireViewItem::kMissed);
    // The list changes at once, but the cards need time to slide to their new places before their
    // positions can be compared.
    Harness::advance(1.0f);
    EXPECT_LT(second->getPositionX(), tablet->getDuvireItems()[1]->getPositionX());
    // This card is already missed, so its button must start nothing, even when clicked directly.
    tablet->getDuvireItems()[1]->getAcceptButton()->performClick();
    EXPECT_EQ(counter.started.size(), 1u) << "one order at a time";
}

// Nothing takes the warmer away here because the base set-up has done so. The orders are generated
// first to show that the missing warmer, and not an empty list, decides what the page holds.
TEST_F(TabletDeliveries, WithoutTheWarmerThePageExplainsItEvenWithOrders) {
    DeliveryManager::getInstance()->generateOrders(600);
    MypadLayer* tablet = open();
    ASSERT_TRUE(tablet);
    EXPECT_TRUE(tablet->getDuvireItems().empty());
    EXPECT_TRUE(Harness::findByName(tablet->getPage(MypadLayer::kDuVire), "warmer_text"));
}

// The last argument opens the tablet in demonstration mode, which shows a single card although
// three real orders wait. Accepting it changes the card and moves the lesson on from step 5, but
// no listener is told and all real orders stay on offer.
TEST_F(TabletDeliveries, TheLessonsDemonstrationOrderChangesNoRealOrder) {
    profile->activateUpgrade(WriteMode::Active, "ZuzuzWarmer");
    DeliveryManager* deliveries = DeliveryManager::getInstance();
    deliveries->generateOrders(600);
    HeardStarts counter;
    MypadLayer* tablet = open("", false, false, true);
    ASSERT_TRUE(tablet);
    ASSERT_EQ(tablet->getDuvireItems().size(), 1u);
    TutorialSystem::getInstance()->step = 5;
    tablet->getDuvireItems().front()->getAcceptButton()->performClick();
    EXPECT_EQ(tablet->getDuvireItems().front()->getStatus(), DuvireViewItem::kAccepted);
    EXPECT_NE(TutorialSystem::getInstance()->step, 5);
    EXPECT_TRUE(counter.started.empty());
    for (const DeliveryOrder& order : deliveries->getOrders()) EXPECT_EQ(order.state, DeliveryOrder::kOffered);
}

}  // namespace
