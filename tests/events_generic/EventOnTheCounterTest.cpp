// The generic event played on a day-5 counter by the player's taps: the event's button with its countdown and
// badge, the track it opens, collecting and buying there, its "i" page and "Claim All", and the badge after
// closing; and the event's deep links, which open the popup while the button shows and are used up either way.
#include <gtest/gtest.h>

#include <string>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/NumberFormat.h"
#include "counter/CounterLayer.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "events/GenericEvent2Popup.h"
#include "events_generic/GenericEventFixture.h"
#include "kitchen/KitchenHostScene.h"
#include "support/CaptionedButton.h"
#include "ui/AdvLabel.h"
#include "ui/PopupView.h"

namespace events_generic_test {
namespace {

class EventOnTheCounter : public GenericEventTest {
protected:
    // A day-5 shop with Easter on: the pizzas' first reward reached, the eggs' lane at nothing.
    engine::Scene* openCounter() {
        profile->resetProgress(true);
        profile->setDay(5);
        profile->setGems(10);
        KitchenHostScene::giveStartingKit();
        switchOn("EASTER_23");
        seed(0, 5, 0, 10);
        profile->save();
        engine::Scene* counter = CounterLayer::createScene(false, false);
        engine::testing::Harness::runScene(counter);
        step(1.0f);
        return counter;
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
};

TEST_F(EventOnTheCounter, TheButtonOpensTheTrackWhereTheTapsCollectAndBuyAndTheBadgeFollows) {
    engine::Scene* counter = openCounter();
    engine::Node* button = findNamed(counter, "genericEventButton");
    ASSERT_NE(button, nullptr);
    engine::Node* badge = button->getChildByTag(42);
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->isVisible()) << "the pizzas' first reward waits";
    auto* countdown = dynamic_cast<AdvLabel*>(findNamed(button, "countdownLabel"));
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getString(), formatCountdown(getNextOccurrenceTime("6/20") - kNow, true));

    input().tapNode(button);
    step(0.5f);
    auto* popup = dynamic_cast<GenericEvent2Popup*>(findNamed(running(), "genericEvent2Popup"));
    ASSERT_NE(popup, nullptr);

    const int32_t funds = profile->getFunds();
    input().tapNode(findNamed(findNamed(popup, "lane0"), "tier0"));
    step(0.5f);
    EXPECT_TRUE(profile->getGenericEventCollected(0, 10)[0]);
    EXPECT_EQ(profile->getFunds(), funds + 500);
    EXPECT_FALSE(badge->isVisible()) << "nothing waits now";

    // The eggs' first reward is the lane's next: the tap offers it for gems.
    input().tapNode(findNamed(findNamed(popup, "lane1"), "tier0"));
    step(0.5f);
    AdvButton* buy = test_support::buttonCaptioned(findNamed(popup, "purchaseDialog"), "5 [gem]");
    ASSERT_NE(buy, nullptr);
    input().tapNode(buy);
    step(0.5f);
    EXPECT_EQ(profile->getGems(), 5);
    EXPECT_EQ(profile->getGenericEventTaskProgress(19), 1);
    EXPECT_TRUE(profile->getGenericEventCollected(19, 10)[0]);

    input().tapNode(popup->getCloseButton());
    step(1.0f);
    EXPECT_EQ(running(), counter);
    EXPECT_FALSE(badge->isVisible());
    profile->setGenericEventTaskProgress(17, 3);  // a happy guest's reward comes in
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("GENERIC_EVENT_CHECK");
    EXPECT_TRUE(badge->isVisible());
}

TEST_F(EventOnTheCounter, TheInfoButtonExplainsTheEventAndClaimAllTakesWhatWaits) {
    engine::Scene* counter = openCounter();
    engine::Node* button = findNamed(counter, "genericEventButton");
    ASSERT_NE(button, nullptr);
    input().tapNode(button);
    step(0.5f);
    auto* popup = dynamic_cast<GenericEvent2Popup*>(findNamed(running(), "genericEvent2Popup"));
    ASSERT_NE(popup, nullptr);

    input().tapNode(findNamed(popup, "infoButton"));
    step(0.5f);
    auto* page = dynamic_cast<PopupView*>(findNamed(popup, "eventInfoPopup"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getTitleLabel()->getString(), CSVManager::getInstance()->getPopupLine("easter_event_title"));
    input().tapNode(page->getCloseButton());
    step(1.0f);
    EXPECT_EQ(findNamed(popup, "eventInfoPopup"), nullptr);

    const int32_t funds = profile->getFunds();
    input().tapNode(findNamed(popup, "claimAllButton"));
    step(0.5f);
    EXPECT_TRUE(profile->getGenericEventCollected(0, 10)[0]) << "the pizzas' first reward";
    EXPECT_EQ(profile->getFunds(), funds + 500);
    EXPECT_EQ(findNamed(popup, "purchaseDialog"), nullptr) << "nothing is bought";
    input().tapNode(popup->getCloseButton());
    step(1.0f);
    EXPECT_EQ(running(), counter);
    EXPECT_FALSE(button->getChildByTag(42)->isVisible());
}

TEST_F(EventOnTheCounter, TheEventsDeepLinksOpenThePopupAndEveryLinkIsUsedUp) {
    engine::Scene* counter = openCounter();
    struct Case {
        const char* link;
        bool opens;
    };
    for (const Case& c : {Case{"lunar23", false}, Case{"easter23", true}, Case{"stpatricks23", true}}) {
        profile->setString("deep_link", c.link, false);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("DEEP_LINK_WINTER_21");
        step(0.5f);
        EXPECT_EQ(running() != counter, c.opens) << c.link;
        EXPECT_EQ(profile->getString("deep_link", "?"), "") << c.link;
        if (running() != counter) {
            // The running event is the long one: either link opens its track.
            EXPECT_NE(findNamed(running(), "genericEvent2Popup"), nullptr) << c.link;
            engine::Director::getInstance()->popScene();
            step(0.5f);
        }
    }
}

}  // namespace
}  // namespace events_generic_test
