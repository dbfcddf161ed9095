// The festivals' screens played with the mouse: the summer hub opened from the night's icon (a played box pays,
// the lowest waiting box opens for two gems, View leads to the summer tab) and the winter festival's gifts (two
// bought, the add-on shop without the store's overlay, the closing callback).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CalendarDates.h"
#include "core/DayReceipt.h"
#include "engine/scene/Label.h"
#include "engine/services/Director.h"
#include "events/SummerEventPopup.h"
#include "events/WinterEventRewardsPopup.h"
#include "night/NightTestSupport.h"
#include "support/CaptionedButton.h"
#include "support/FakeConfigServer.h"
#include "ui/AdvLabel.h"

namespace {

using engine::testing::Harness;

class FestivalScenes : public night_test::NightTest {
protected:
    // One event switched on from `start` to `end` (the tests' day is 15 June).
    static void switchOn(const std::string& prefix, const std::string& start, const std::string& end) {
        engine::ValueMap values;
        values[prefix + "_ENABLED"] = engine::Value(true);
        values[prefix + "_START_DATE"] = engine::Value(start);
        values[prefix + "_END_DATE"] = engine::Value(end);
        RemoteConfig* config = RemoteConfig::getInstance();
        config->clearValues();
        config->setTransport(std::make_unique<FakeConfigServer>(values));
        config->request([](bool) {});
    }
    bool clickIn(engine::Node* root, const std::string& name) {
        engine::Node* node = root ? Harness::findByName(root, name) : nullptr;
        if (!showing(node)) return false;
        input().tapNode(node);
        stepFrames(1);
        return true;
    }
};

TEST_F(FestivalScenes, TheNightsSummerIconOpensTheHubWhereBoxesPayUnlockAndViewLeadsToTheSummerTab) {
    switchOn("SUMMER_23", "6/9", "6/30");
    profile()->setDay(9);
    profile()->setGems(5);
    profile()->setFunds(1000);
    profile()->setSummer23SessionDone({3, 3, 2, 1, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0});
    profile()->setSummer23SessionUnlockDate(formatMonthDay(getServerTime()));
    profile()->setBool("summer23_received_avocado", true, false);
    // Played today already: the hub waits for the icon instead of opening by itself.
    profile()->setInt("summer23_visited_session", 9, false);
    openNight(DayReceipt(), 0);
    EXPECT_EQ(named("summerEventPopup"), nullptr);
    playReceipt();
    ASSERT_TRUE(click("summerEventIcon"));
    step(1.0f);
    auto* hub = named<SummerEventPopup>("summerEventPopup");
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(named<AdvButton>(hub, "already_visited") != nullptr, true) << "Enter names why it cannot start";

    // The played session's yellow box pays its prize into the funds.
    ASSERT_TRUE(clickIn(hub, "sessionBox2"));
    EXPECT_EQ(profile()->getFunds(), 1800);
    EXPECT_EQ(profile()->getSummer23SessionStatus()[2], 3);

    // The lowest waiting box offers its unlock; two gems open it.
    ASSERT_TRUE(clickIn(hub, "sessionBox4"));
    step(0.5f);
    engine::Node* prompt = named("unlockPrompt");
    ASSERT_NE(prompt, nullptr);
    AdvButton* pay = test_support::buttonCaptioned(prompt, "2 [gem]");
    ASSERT_NE(pay, nullptr);
    input().tapNode(pay);
    step(1.0f);
    EXPECT_EQ(profile()->getGems(), 3);
    EXPECT_EQ(profile()->getSummer23SessionStatus()[4], 1);

    // View leaves for the night's summer tab.
    ASSERT_TRUE(clickIn(hub, "shop"));
    step(1.0f);
    EXPECT_TRUE(showing("panel_SUMMER"));
}

TEST_F(FestivalScenes, TwoGiftsOpenWithHundredMintsAndClosingRunsTheCallbackOnce) {
    switchOn("WINTER_22", "12/20", "1/5");
    profile()->setWinter2022Candies(100);
    int closed = 0;
    engine::Director::getInstance()->pushScene(WinterEventRewardsPopup::createScene(nullptr, [&closed] { ++closed; }));
    step(1.0f);
    auto* popup = named<WinterEventRewardsPopup>("winterEventRewards");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(named<AdvLabel>("countdownLabel")->getString(), "") << "outside the festival's dates";
    for (int gift = 1; gift <= 2; ++gift) {
        ASSERT_TRUE(click("buy_gift")) << gift;
        step(0.5f);
        EXPECT_TRUE(showing("claimed" + std::to_string(gift)));
        EXPECT_FALSE(showing("gift" + std::to_string(gift)));
        // The gift's decoration is announced; Collect puts it away.
        ASSERT_TRUE(click("collect")) << gift;
        step(1.0f);
    }
    EXPECT_EQ(named<AdvLabel>("balanceLabel")->getString(), "40");
    EXPECT_TRUE(profile()->isWallUnlocked(39));
    EXPECT_TRUE(profile()->isFloorUnlocked(28));

    // Without the store's overlay the shop button explains where the add-on content is.
    ASSERT_TRUE(click("inapp_shop"));
    step(0.5f);
    EXPECT_NE(named("addOnPrompt"), nullptr);

    EXPECT_EQ(closed, 0);
    popup->getCloseButton()->performClick();
    step(1.0f);
    EXPECT_EQ(Harness::runningScene(), scene_) << "closing pops the festival's scene";
    EXPECT_EQ(closed, 1);
}

}  // namespace
