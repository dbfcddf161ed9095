// The counter's HUD: the quit confirmation on Escape (one at a time, a second Escape closes it, "Quit" drops the
// day's writes but keeps the snapshot and reaches the title), the software cursor, tips filling the jar, and the
// sale badge on the gem meter.
#include <filesystem>

#include "counter/CounterSceneFixture.h"
#include "counter/CounterEventButtonLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "game/money/DayLedger.h"
#include "support/FakeConfigServer.h"
#include "ui/CoinMeter.h"
#include "ui/CustomizedPopupLayer.h"

namespace {

using counter_test::CounterSceneTest;
using counter_test::Harness;

// Plays the counter's HUD in a running scene: keys, taps and the counter's own calls go in, and
// the tests read back nodes by name, the profile, the ledger and the recorded sounds. Most effects
// need time, so a step follows the input before anything is checked. Each test opens its own
// counter, and the sale badge test opens one per case, because what the badge shows depends on the
// sales, the day and the seen flags set up beforehand.
class CounterHudTest : public CounterSceneTest {
protected:
    // Lists the popups that still wait for an answer. One that is closing can remain a child of
    // the counter for a while, so counting by name alone would report a question that is already
    // answered.
    std::vector<CustomizedPopupLayer*> quitPopups(CounterLayer* counter) {
        std::vector<CustomizedPopupLayer*> popups;
        for (engine::Node* child : counter->getChildren())
            if (child->getName() == "quitPopup" && !static_cast<CustomizedPopupLayer*>(child)->isClosing())
                popups.push_back(static_cast<CustomizedPopupLayer*>(child));
        return popups;
    }
    void pressEscape() {
        input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
        step(0.4f);
    }
};

TEST_F(CounterHudTest, ASecondEscapeClosesTheQuestionAndTheDayGoesOn) {
    ownTheTablet();
    CounterLayer* counter = openCounter(5);
    ASSERT_NE(counter, nullptr);
    // The clock must be running before the first Escape, or the later check could not tell a
    // resumed day from one that never started.
    ASSERT_TRUE(stepUntilTheClockRuns(counter));
    pressEscape();
    ASSERT_EQ(quitPopups(counter).size(), 1u);
    pressEscape();
    EXPECT_TRUE(quitPopups(counter).empty()) << "the second Escape answers Resume, it asks no more";
    step(0.5f);
    // The helper leaves out closing popups, so this lookup by name is what proves that the node
    // itself has been removed.
    EXPECT_EQ(counter->getChildByName("quitPopup"), nullptr) << "gone, not only closing";

    const std::string before = counter->getClockText();
    advance(60.0f, 0.5f);
    EXPECT_TRUE(counter->isClockRunning());
    EXPECT_NE(counter->getClockText(), before) << "the clock runs on";
    EXPECT_EQ(Harness::findByName("counter"), counter);

    pressEscape();
    EXPECT_EQ(quitPopups(counter).size(), 1u) << "a third Escape asks again";
}

TEST_F(CounterHudTest, QuitDropsTheDaysWritesKeepsTheSnapshotAndReachesTheTitle) {
    CounterLayer* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    const std::string snapshot = fileIn(CounterLayer::kDaySnapshotFile);
    // Taken before the day writes anything, so that a snapshot saved again on the way out would
    // show as a newer time.
    const auto written = std::filesystem::last_write_time(snapshot);
    profile->setInt("counter_test_mark", 7, false);  // a write of the running day

    // As a new player would: Escape, Resume, Escape, Quit.
    pressEscape();
    // The first round answers Resume, so the Quit that follows is given to a second popup and
    // shows that the first one left nothing in the way.
    AdvButton* resume = buttonCaptioned(counter, "Resume");
    ASSERT_NE(resume, nullptr);
    Harness::input().tapNode(resume);
    step(0.5f);
    ASSERT_TRUE(quitPopups(counter).empty());
    pressEscape();
    AdvButton* quit = buttonCaptioned(counter, "Quit");
    ASSERT_NE(quit, nullptr);
    Harness::input().tapNode(quit);
    step(1.5f);

    EXPECT_NE(Harness::findByName("intro"), nullptr) << "the title shows";
    EXPECT_EQ(Harness::findByName("counter"), nullptr);
    EXPECT_FALSE(profile->isInProvisionalSession());
    // The default of 0 comes back only if the 7 is really gone from the profile in memory.
    EXPECT_EQ(profile->getInt("counter_test_mark", 0), 0) << "the day's write is dropped";
    // An assertion, because last_write_time throws when the file is missing and would hide the
    // plain failure.
    ASSERT_TRUE(std::filesystem::exists(snapshot));
    EXPECT_EQ(std::filesystem::last_write_time(snapshot), written) << "the snapshot stays as the day began";
}

TEST_F(CounterHudTest, TheCursorFollowsTheKitchensRequests) {
    CounterLayer* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    // Looks the sprite up afresh on every call, since a change of cursor may replace the node.
    // Comparing the pointers then tells whether a request was ignored or carried out.
    auto cursorShown = [counter] { return dynamic_cast<engine::Sprite*>(counter->getChildByName("cursor")); };
    EXPECT_EQ(counter->getCursorKind(), 0);
    engine::Sprite* arrow = cursorShown();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getGlobalZOrder(), 6.0f);

    // The pointer moves before the cursor changes, so the hand has to take over a known position
    // instead of waiting for the next move.
    counter->onMouseMove(200, 300);
    counter->setCursor(1, 30);
    engine::Sprite* hand = cursorShown();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(counter->getCursorKind(), 1);
    // The anchor is the point of the picture that lies on the pointer: near the upper left corner
    // for the hand, close to the middle for kind 2 below.
    EXPECT_EQ(hand->getAnchorPoint(), engine::Vec2(0.06f, 0.93f));
    EXPECT_EQ(hand->getPosition(), engine::Vec2(200, 300)) << "the new cursor stays where the pointer is";

    counter->setCursor(3, 30);  // a topping cursor without a topping
    // A refused request changes nothing: the same sprite stays and the kind is still 1, not 3.
    EXPECT_EQ(cursorShown(), hand);
    EXPECT_EQ(counter->getCursorKind(), 1);
    counter->setCursor(1, 30);  // the cursor already shown
    EXPECT_EQ(cursorShown(), hand);

    counter->setCursor(2, 30);
    EXPECT_EQ(counter->getCursorKind(), 2);
    EXPECT_EQ(cursorShown()->getAnchorPoint(), engine::Vec2(0.5f, 0.6f));
}

TEST_F(CounterHudTest, TipsFillTheJar) {
    CounterLayer* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(counter->getShopInterior()->getTipJar(), nullptr);
    const int32_t funds = profile->getFunds();
    counter->giveTips(1500);  // booked as an order's tip
    EXPECT_FLOAT_EQ(counter->getShopInterior()->getTipJarAmount(), 50.0f);
    EXPECT_EQ(DayLedger::getInstance().receipt().tips, 1500);
    EXPECT_EQ(profile->getFunds(), funds + 1500);
    // The first 1500 brought the jar to 50, so at that rate 3000 fills it. The 3500 given in all
    // would read about 117, but the jar stops at 100.
    counter->giveTips(2000);
    EXPECT_FLOAT_EQ(counter->getShopInterior()->getTipJarAmount(), 100.0f);
}

TEST_F(CounterHudTest, TheRedArrowNeedsTheExtraMoneyMeter) {
    CounterLayer* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    // Without the meter the call does nothing and is not remembered either, so it has to be made
    // again once the meter is there.
    counter->showRedArrow();
    EXPECT_EQ(Harness::findByName("redArrow"), nullptr);
    counter->showMoneyMeter();
    counter->showRedArrow();
    EXPECT_NE(Harness::findByName("redArrow"), nullptr);
    counter->hideRedArrow();
    counter->hideMoneyMeter();
    EXPECT_EQ(Harness::findByName("redArrow"), nullptr);
}

TEST_F(CounterHudTest, TheGemMetersSaleBadgeShowsUntilTheMeterIsTapped) {
    // One round: the sales that are on, the day, the flag set before the counter opens, whether
    // the badge shows, and the flag that the tap is expected to add.
    struct Case {
        std::initializer_list<const char*> sales;
        int day;
        const char* alreadySeen;
        bool badge;
        const char* seenAfterTap;
    };
    const Case cases[] = {
        {{}, 5, "", false, ""},
        {{"PIE_DAY_22"}, 1, "", true, "HAS_SEEN_PIE_DAY_2022_SALE"},
        {{"PIE_DAY_22"}, 5, "HAS_SEEN_PIE_DAY_2022_SALE", false, ""},
        {{"SUMMER_23"}, 2, "", false, ""},  // the summer items wait for day 3
        {{"SUMMER_23"}, 3, "", true, "HAS_SEEN_SUMMER_2022_IAP_ITEMS"},
        {{"SUMMER_23"}, 4, "HAS_SEEN_SUMMER_2022_IAP_ITEMS", false, ""},
        // Both on: the pie day's sale is the one marked seen.
        {{"PIE_DAY_22", "SUMMER_23"}, 4, "", true, "HAS_SEEN_PIE_DAY_2022_SALE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day) + ", seen " + c.alreadySeen);
        answerSeasonsOnInMidJune(c.sales);
        // Both flags are written in each round, because the profile carries over from one case to
        // the next and a tap may have set one. The comparison goes through std::string to compare
        // text, not pointers.
        for (const char* key : {"HAS_SEEN_PIE_DAY_2022_SALE", "HAS_SEEN_SUMMER_2022_IAP_ITEMS"})
            profile->setBool(key, key == std::string(c.alreadySeen), false);
        CounterLayer* counter = openCounter(c.day);
        ASSERT_NE(counter, nullptr);
        engine::Node* meter = Harness::findByName("gemMeter");
        ASSERT_NE(meter, nullptr);
        engine::Node* button = meter->getChildByName("AddCoinButton");
        ASSERT_NE(button, nullptr) << "the meter has its add button, sale or not";
        engine::Node* badge = button->getChildByName("notification");
        // A badge that was never made and one that is hidden both count as no badge, so the test
        // does not depend on which way the meter does it.
        EXPECT_EQ(badge && shownOnScreen(badge), c.badge);

        // Empties the sound record, so that the button sound found below can only come from the
        // tap.
        takeSounds();
        Harness::input().tapNode(button);
        step(0.2f);
        EXPECT_NE(takeSounds().find("Audio/Button Forward"), std::string::npos);
        EXPECT_FALSE(badge && shownOnScreen(badge)) << "a tap hides the badge";
        for (const char* key : {"HAS_SEEN_PIE_DAY_2022_SALE", "HAS_SEEN_SUMMER_2022_IAP_ITEMS"}) {
            // A flag should be set if it was set beforehand or if this tap sets it. Checking both
            // keys also catches a tap that marks the wrong sale, as when both sales are on and
            // only the pie day's may change.
            const bool expected = key == std::string(c.alreadySeen) || key == std::string(c.seenAfterTap);
            EXPECT_EQ(profile->getBool(key, false), expected) << key;
        }
    }
}

// A starter bundle bought while the counter is open: the goods are the player's already (the store's keeper saw
// to that); the counter only takes the offer's button from its column. An event without its bundle does nothing.
TEST_F(CounterHudTest, ABoughtStarterBundleTakesItsOfferFromTheColumn) {
    CounterLayer* counter = openCounter(5);
    ASSERT_NE(counter, nullptr);
    auto* column = dynamic_cast<CounterEventButtonLayer*>(Harness::findByName("eventButtons"));
    ASSERT_NE(column, nullptr);
    // A bare node is enough, since the counter finds the offer by its id.
    column->addEventButton("START_BUNDLE", engine::Node::create());
    const int32_t funds = profile->getFunds();
    const int32_t gems = profile->getGems();
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // The event's data is a pointer to the bundle's name. With null the counter cannot tell what
    // was bought, so the offer stays.
    events->dispatchCustomEvent("STARTER_BUNDLE_PURCHASED", nullptr);
    EXPECT_NE(column->findButton("START_BUNDLE"), nullptr);
    std::string bundle = "bundle_starter";
    events->dispatchCustomEvent("STARTER_BUNDLE_PURCHASED", &bundle);
    step(0.5f);
    EXPECT_EQ(column->findButton("START_BUNDLE"), nullptr);
    // Both balances were read before the events, so goods granted a second time by the counter
    // would show here.
    EXPECT_EQ(profile->getFunds(), funds) << "the counter grants nothing itself";
    EXPECT_EQ(profile->getGems(), gems);
}

}  // namespace
