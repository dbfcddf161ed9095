// The title's gifts and offers: a gift arriving at the title, the one-time summer gift, and the plush that
// opens the merchandise popup.
#include <gtest/gtest.h>

#include <vector>

#include "core/RemoteConfig.h"
#include "engine/events/EventDispatcher.h"
#include "support/FakeConfigServer.h"
#include "title/TitleTestSupport.h"
#include "ui/GotFundsInformer.h"
#include "ui/ShirtMerchPopup.h"

namespace {

using engine::testing::Harness;

TEST(PlushOffer, ShowsForGrownUpsInTheUsPastDayThree) {
    struct Case {
        bool switchedOn;
        const char* country;
        int32_t age, day;
        bool shows;
    };
    // The first case meets every condition at its lowest value, age 16 and day 4. The next four
    // each spoil one: the switch, the country, the age, the day. The last shows that an unknown
    // country hides the offer however old the player and the profile are.
    for (const Case c :
         {Case{true, "US", 16, 4, true}, Case{false, "US", 16, 4, false}, Case{true, "CA", 16, 4, false},
          Case{true, "US", 15, 4, false}, Case{true, "US", 16, 3, false}, Case{true, "", 30, 40, false}}) {
        SCOPED_TRACE(std::string(c.country) + " " + std::to_string(c.age) + " " + std::to_string(c.day));
        EXPECT_EQ(IntroLayer::plushOfferShows(c.switchedOn, c.country, c.age, c.day), c.shows);
    }
}

class TitleGiftsTest : public title_test::TitleTest {
protected:
    void setRemoteConfig(const engine::ValueMap& values) {
        answerRemoteConfigWith(values);
        // Set after the answer, so whatever the answer did to the offset, server time ends up
        // equal to the local clock.
        setServerClockOffset(0);
    }
};

TEST_F(TitleGiftsTest, AGiftArrivesInItsBoxAtTheGemBadge) {
    makeReturningPlayer(5);
    profile()->setGems(125);
    IntroLayer* intro = openTitle();
    ASSERT_NE(intro, nullptr);
    // The event reports a gift that is already in the balance. The meter therefore starts at 125 -
    // 25 = 100, the amount before the gift, and has the 25 left to count up.
    intro->getEventDispatcher()->dispatchCustomEvent("GOT_FUNDS_INFORM", new GotFundsRecord{"PG", 25});
    auto* informer = dynamic_cast<GotFundsInformer*>(Harness::findByName(intro, "gotFunds"));
    ASSERT_NE(informer, nullptr);
    ASSERT_NE(informer->getGemMeter(), nullptr);
    EXPECT_EQ(informer->getMoneyMeter(), nullptr);
    EXPECT_EQ(informer->getGemMeter()->getLabel()->getString(), "100");
    EXPECT_GT(informer->getGemMeter()->getPositionX(), 0.5f * intro->getContentSize().width) << "at the badge";
}

// Gifts that come together show one after another: two boxes at once would dim the title twice, and the
// second box's dimming would cover the first box's meter.
TEST_F(TitleGiftsTest, GiftsThatComeTogetherShowOneBoxAtATime) {
    makeReturningPlayer(5);
    IntroLayer* intro = openTitle();
    ASSERT_NE(intro, nullptr);
    // Looks the boxes up afresh at each call, since a box leaves the title when it is done and a
    // kept pointer would go stale.
    auto boxes = [intro] {
        std::vector<GotFundsInformer*> shown;
        for (engine::Node* child : intro->getChildren())
            if (auto* box = dynamic_cast<GotFundsInformer*>(child)) shown.push_back(box);
        return shown;
    };
    // Both events go out with no frame between them, so the second arrives while the first box is
    // still on the title and has to queue. The kinds differ so that the meter tells the boxes
    // apart: gems for the first, money for the second.
    intro->getEventDispatcher()->dispatchCustomEvent("GOT_FUNDS_INFORM", new GotFundsRecord{"PG", 20});
    intro->getEventDispatcher()->dispatchCustomEvent("GOT_FUNDS_INFORM", new GotFundsRecord{"VM", 500});
    Harness::advance(1.0f);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes().front()->getGemMeter(), nullptr) << "the first gift comes first";

    Harness::input().tap(engine::Vec2(0.5f * intro->getContentSize().width, 0.5f * intro->getContentSize().height));
    // Long enough for the opened box to go and the next one to take its place.
    Harness::advance(GotFundsInformer::kGoneAfter + 0.5f);
    ASSERT_EQ(boxes().size(), 1u) << "the second gift never followed the first";
    EXPECT_NE(boxes().front()->getMoneyMeter(), nullptr);
    // The tap that opened the first box must not carry over to the second, which waits for a tap
    // of its own.
    EXPECT_FALSE(boxes().front()->isOpened());

    Harness::input().tap(engine::Vec2(0.5f * intro->getContentSize().width, 0.5f * intro->getContentSize().height));
    Harness::advance(GotFundsInformer::kGoneAfter + 0.5f);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(TitleGiftsTest, TheSummerGiftComesOnceAndShowsItsBox) {
    makeReturningPlayer(5);
    engine::ValueMap values;
    values["SUMMER_22_ENABLED"] = engine::Value(true);
    values["SUMMER_22_START_DATE"] = engine::Value("6/10");
    setRemoteConfig(values);
    // Read before the title opens, because opening it is what grants the gift.
    const int32_t gems = profile()->getSavedGems();
    IntroLayer* intro = openTitle();
    ASSERT_NE(intro, nullptr);
    Harness::advance(0.3f);
    EXPECT_EQ(profile()->getSavedGems(), gems + 10);
    // This mark in the profile is what stops a second grant.
    EXPECT_TRUE(profile()->getBool("SUMMER_22_STEAM_COMPENSATED", false));
    EXPECT_NE(Harness::findByName(intro, "gotFunds"), nullptr);

    // The same profile and the same configuration, with the gift still switched on: the balance
    // stays at 10 more than at the start and no box appears.
    IntroLayer* again = openTitle();
    ASSERT_NE(again, nullptr);
    Harness::advance(0.3f);
    EXPECT_EQ(profile()->getSavedGems(), gems + 10) << "once";
    EXPECT_EQ(Harness::findByName(again, "gotFunds"), nullptr);
}

TEST_F(TitleGiftsTest, APlushPressOpensTheMerchandiseAndCountsOnce) {
    makeReturningPlayer(5);
    IntroLayer* intro = openTitle();
    ASSERT_NE(intro, nullptr);
    // The button is built directly, so the test needs no country, age or switch that would make
    // the title offer it.
    intro->buildPlushButton();
    ASSERT_NE(intro->getPlushButton(), nullptr);
    // Sends the start of a press alone to the handler. The tap below is a whole press with its
    // release, and the count of 1 further down shows that the lone start was not counted.
    intro->onPlushPressed(intro->getPlushButton(), engine::ui::Widget::TouchEventType::BEGAN);
    EXPECT_EQ(Harness::findByName(intro, "merchPopup"), nullptr) << "a press opens nothing before its release";
    ASSERT_TRUE(input().tapNode(intro->getPlushButton()));
    stepFrames(1);
    EXPECT_NE(Harness::findByName(intro, "merchPopup"), nullptr);
    EXPECT_EQ(profile()->getInt("merch_popup_times_seen", 0), 1);
    // The profile keeps the time in a signed 32-bit number. Comparing both sides as unsigned
    // 32-bit values still matches once the seconds no longer fit the signed range.
    EXPECT_EQ(uint32_t(profile()->getInt("merch_popup_last_seen", 0)), uint32_t(now_));
}

}  // namespace
