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
#include "support/ArtPixels.h"
#include "support/CaptionedButton.h"
#include "support/FakeConfigServer.h"
#include "ui/AdvLabel.h"
#include "ui/CaptionContrast.h"
#include "engine/scene/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "game/events/SummerSessionBook.h"
#include "support/NodeBounds.h"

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

// Every count, date and note on the grid reads at 4.5:1 on what lies under it, a locked box's grey cover laid on
// its box included; the unlock offer, the lock and the count on the lowest waiting box keep apart; the final box
// shows its prize across most of its width, over its cover.
TEST_F(FestivalScenes, TheGridsWordsReadOnTheirBoxesAndTheFinalBoxShowsItsPrize) {
    switchOn("SUMMER_23", "6/9", "6/30");
    profile()->setDay(9);
    profile()->setSummer23SessionDone({3, 3, 2, 1, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0});
    profile()->setSummer23SessionUnlockDate(formatMonthDay(getServerTime()));
    profile()->setInt("summer23_visited_session", 9, false);
    openNight(DayReceipt(), 0);
    playReceipt();
    ASSERT_TRUE(click("summerEventIcon"));
    step(2.0f);
    auto* hub = named<SummerEventPopup>("summerEventPopup");
    ASSERT_NE(hub, nullptr);
    engine::Node* offer = named(hub, "unlockOverlay");
    ASSERT_NE(offer, nullptr);

    // The colour under `label`: the box's picture, with the cover `cover` (when it lies on the box) over it.
    auto behind = [](engine::Sprite* box, engine::Node* cover, engine::Node* label) {
        engine::Color4B colour;
        EXPECT_TRUE(
            test_support::frameColourIn(box->getSpriteFrame()->getName(), test_support::shareOf(box, label), colour));
        engine::Color3B under(colour.r, colour.g, colour.b);
        if (!cover) return under;
        EXPECT_TRUE(
            test_support::frameColourIn("SummerEvent/statusbox_gray", test_support::shareOf(cover, label), colour));
        return test_support::laidOn(colour, under);
    };
    for (int i = 0; i < SummerSessionBook::kSessions; ++i) {
        SCOPED_TRACE(i);
        engine::Node* box = named(hub, "sessionBox" + std::to_string(i));
        ASSERT_NE(box, nullptr);
        auto* background = dynamic_cast<engine::Sprite*>(box->getChildByName("background"));
        ASSERT_NE(background, nullptr);
        engine::Node* cover = named(hub, "lockOverlay" + std::to_string(i));
        if (!showing(cover)) cover = nullptr;
        const engine::Rect offered = test_support::worldBox(offer);
        if (offer->getOpacity() > 0 &&
            test_support::worldBox(box).containsPoint(engine::Vec2(offered.getMidX(), offered.getMidY())))
            cover = offer;
        std::vector<engine::Node*> words;
        for (engine::Node* count :
             {box->getChildByName("amountLabel"), cover ? cover->getChildByName("coverCount") : nullptr})
            if (showing(count)) words.push_back(count);
        EXPECT_EQ(words.size(), 1u) << "one count on each box";
        for (const char* note : {"lockNote", "unlockLabel"})
            if (engine::Node* shown = cover ? cover->getChildByName(note) : nullptr; showing(shown))
                words.push_back(shown);
        for (engine::Node* word : words) {
            auto* label = dynamic_cast<engine::Label*>(word);
            ASSERT_NE(label, nullptr);
            EXPECT_GE(CaptionContrast::ratio(label->getDisplayedColor(), behind(background, cover, label)), 4.5f)
                << label->getString();
        }
    }

    ASSERT_EQ(offer->getOpacity(), 255) << "the lowest waiting box carries the offer";
    std::vector<engine::Rect> parts;
    for (const char* part : {"lock", "coverCount", "unlockLabel"}) {
        engine::Node* node = offer->getChildByName(part);
        ASSERT_TRUE(showing(node)) << part;
        for (const engine::Rect& other : parts)
            EXPECT_FALSE(test_support::overlaps(other, test_support::worldBox(node)))
                << part << " at " << test_support::worldBox(node).getMinX() << ","
                << test_support::worldBox(node).getMinY() << " " << test_support::worldBox(node).size.width << "x"
                << test_support::worldBox(node).size.height << " meets " << other.getMinX() << "," << other.getMinY()
                << " " << other.size.width << "x" << other.size.height;
        parts.push_back(test_support::worldBox(node));
    }

    engine::Node* finalCover = named(hub, "lockOverlay" + std::to_string(SummerSessionBook::kFinalSession));
    ASSERT_TRUE(showing(finalCover));
    engine::Node* prize = finalCover->getChildByName("coverPrize");
    ASSERT_TRUE(showing(prize));
    EXPECT_GE(test_support::worldBox(prize).size.width, 0.8f * test_support::worldBox(finalCover).size.width);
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

    // The balance stands on the window above the snowy scene, not across the scene's edge; the price tag on the
    // next gift is a band over its body, with the gift's lid left in view above it.
    auto* scene = named<engine::Sprite>("winterScene");
    ASSERT_NE(scene, nullptr);
    engine::Color4B under;
    if (test_support::frameColourIn(scene->getSpriteFrame()->getName(), test_support::shareOf(scene, named("balance")),
                                    under)) {
        EXPECT_LT(under.a, 8) << "the snowy scene is drawn under the balance";
    }
    engine::Node* price = named("buy_gift");
    engine::Node* next = named("gift3");
    ASSERT_TRUE(showing(price));
    ASSERT_TRUE(showing(next));
    const engine::Rect gift = test_support::shareOf(price, next);
    const engine::Rect lid(gift.getMinX(), gift.getMinY() + 0.55f * gift.size.height, gift.size.width,
                           0.2f * gift.size.height);
    engine::Color4B over;
    if (test_support::frameColourIn("Winter Festival Popup/button_yellow_normal", lid, over)) {
        EXPECT_LT(over.a, 8) << "the price tag covers the gift's lid";
    }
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
