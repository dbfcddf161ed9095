// The Next Day button and bankruptcy: "Next Day" from funds of 0, "Bankrupt" on its red frames from -1, a
// funds change through the night putting it right again, screens without a played day showing none, the
// out-of-funds prompt naming the day that its only button, the red "Restart", replays; the warmer's night of
// the third chapter, which waits for the warmer only while the money covers it; and the event icons that wait
// for the event buttons.
#include <gtest/gtest.h>

#include "engine/render/SpriteFrame.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "core/CSVManager.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "night/NMVItem.h"
#include "night_shop/NightShopFixture.h"
#include "support/NodeBounds.h"
#include "ui/AdvButton.h"
#include "ui/PromptLayer.h"

namespace {

using night_shop_test::turnOn;
using night_test::Harness;

class NightDayButton : public night_shop_test::NightShopTest {
protected:
    // A night at the end of the day before `nextDay`, its receipt played and the menu shown.
    NightLayer* nightAfterDay(uint32_t nextDay, int32_t funds) {
        endDayOn(nextDay, 5000);
        profile()->setFunds(funds);
        NightLayer* night = openNight(DayReceipt(), 2);
        playReceipt();
        return night;
    }

    static engine::SpriteFrame* frame(const char* name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
    }

    static std::string caption(AdvButton* button) {
        return button && button->getCaption() ? button->getCaption()->getString() : "";
    }

    static PromptLayer* bankruptPrompt() {
        return dynamic_cast<PromptLayer*>(Harness::findByName(NightLayer::BANKRUPT_PROMPT_NAME));
    }
    static AdvButton* dayButton() { return named<AdvButton>("dayButton"); }
    // Whether a sprite under `node` shows that frame.
    static bool anySpriteOf(engine::Node* node, engine::SpriteFrame* wanted) {
        for (engine::Node* child : node->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            if (sprite && sprite->getSpriteFrame() == wanted) return true;
            if (anySpriteOf(child, wanted)) return true;
        }
        return false;
    }
    // The funds changed elsewhere in the game while the night shows, as the game announces it.
    static void fundsChangeTo(int32_t funds) {
        PlayerProfile::getInstance()->setFunds(funds);
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("ZUZUZ_FUNDS_UPDATED");
    }
};

TEST_F(NightDayButton, ZeroIsNextDayAndMinusOneIsBankruptOnItsRedFrames) {
    const struct {
        int32_t funds;
        const char* caption;
        const char* normal;
    } cases[] = {
        {0, "Next Day", "ui/nextday_green_normal"},
        {-1, "Bankrupt", "ui/night_bankruptbutton_normal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.funds);
        nightAfterDay(4, c.funds);
        ASSERT_NE(dayButton(), nullptr);
        EXPECT_EQ(caption(dayButton()), c.caption);
        EXPECT_EQ(dayButton()->getRendererNormal()->getSpriteFrame(), frame(c.normal));
        EXPECT_FALSE(frame(c.normal)->isPlaceholder());

        ASSERT_TRUE(click("okayButton"));
        if (c.funds < 0) {
            EXPECT_NE(bankruptPrompt(), nullptr) << "bankrupt from the receipt";
            continue;
        }
        ASSERT_TRUE(click("dayButton"));
        EXPECT_EQ(bankruptPrompt(), nullptr);
        step(2.5f);
        EXPECT_EQ(Harness::findByName("night"), nullptr) << "on to the next day";
    }
}

TEST_F(NightDayButton, FundsChangedDuringTheNightTurnTheButtonBothWays) {
    nightAfterDay(4, 100);
    ASSERT_TRUE(click("okayButton"));
    fundsChangeTo(-1);
    EXPECT_EQ(caption(dayButton()), "Bankrupt");
    ASSERT_TRUE(click("dayButton"));
    ASSERT_NE(bankruptPrompt(), nullptr) << "Next Day opens the prompt instead of the next day";
    bankruptPrompt()->removeFromParent();

    fundsChangeTo(0);
    EXPECT_EQ(caption(dayButton()), "Next Day");
    EXPECT_EQ(dayButton()->getRendererNormal()->getSpriteFrame(), frame("ui/nextday_green_normal"));
}

TEST_F(NightDayButton, AScreenWithoutAPlayedDayNeverShowsADayButton) {
    for (const int32_t flags : {3, 11, 19}) {
        SCOPED_TRACE(flags);
        profile()->setDay(6);
        profile()->setFunds(500);
        openNight(DayReceipt(), flags);
        fundsChangeTo(-100);
        stepFrames(1);
        EXPECT_EQ(dayButton(), nullptr) << "no Next Day, and no Bankrupt below zero";
        EXPECT_EQ(bankruptPrompt(), nullptr);
    }
}

TEST_F(NightDayButton, ThePromptNamesTheDayPlayedAndItsRedRestartReplaysIt) {
    NightLayer* night = nightAfterDay(6, -250);  // night 5
    auto* okay = named<AdvButton>("okayButton");
    ASSERT_TRUE(showing(okay));
    okay->performClick();
    okay->performClick();  // a second press while the prompt shows
    PromptLayer* prompt = bankruptPrompt();
    ASSERT_NE(prompt, nullptr);
    int prompts = 0;
    for (engine::Node* child : night->getChildren()) prompts += child->getName() == NightLayer::BANKRUPT_PROMPT_NAME;
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(prompt->getTextLabel()->getString(), "You are a bankrupt! Would you like to restart day 5?");
    EXPECT_NE(Harness::findByName(prompt, "promptTitle"), nullptr);
    EXPECT_EQ(prompt->getAcceptButton(), nullptr) << "no green button";
    ASSERT_NE(prompt->getDeclineButton(), nullptr);
    EXPECT_EQ(caption(prompt->getDeclineButton()), "Restart");
    EXPECT_FALSE(frame("ui/frames/nofunds_frame")->isPlaceholder());

    prompt->getDeclineButton()->performClick();
    stepFrames(1);
    EXPECT_EQ(profile()->getDay(), 5u) << "day 5 again";
    EXPECT_EQ(profile()->getFunds(), 5000) << "with the funds it started with";
    step(2.5f);
    EXPECT_EQ(Harness::findByName("night"), nullptr);
}

TEST_F(NightDayButton, ClosingThePromptRestartsNothing) {
    nightAfterDay(6, -250);
    ASSERT_TRUE(click("okayButton"));
    ASSERT_NE(bankruptPrompt(), nullptr);
    bankruptPrompt()->getCloseButton()->performClick();
    step(1.0f);
    EXPECT_EQ(bankruptPrompt(), nullptr);
    EXPECT_EQ(profile()->getDay(), 6u);
    EXPECT_NE(Harness::findByName("night"), nullptr);
}

// From chapter-3 step 3 the night waits for the pizza warmer, but only while the funds can pay for it: the
// upgrades open with a hand on the warmer's buy button, and buying it brings Next Day. A shop that cannot pay,
// or that spends below the price tonight, goes on, and the next morning's news hands the warmer over.
TEST_F(NightDayButton, TheWarmerNightWaitsForTheWarmerOnlyWhileTheMoneyCoversIt) {
    const PlayerUpgrades upgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance());
    const UpgradeInfo warmer = upgrades.byName("ZuzuzWarmer");
    ASSERT_FALSE(warmer.name.empty());
    int32_t price = 0;
    for (const auto& [currency, amount] : warmer.price)
        if (currency == Price::kFunds) price += amount;
    ASSERT_GT(price, 0);
    enum class Then { Buys, CannotPay, SpendsElsewhere };
    const struct {
        const char* name;
        int32_t funds;
        Then then;
    } cases[] = {
        {"buys the warmer", price + 1000, Then::Buys},
        {"cannot pay", price - 1, Then::CannotPay},
        {"spends below the price", price + 1000, Then::SpendsElsewhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        profile()->setHasUpgrade("ZuzuzWarmer", false, WriteMode::Persistent);
        endDayOn(49, c.funds);
        profile()->setChapter3Progress(3);
        profile()->setFunds(c.funds);
        openNight(DayReceipt(), 2);
        playReceipt();
        ASSERT_TRUE(click("okayButton"));
        step(1.0f);
        engine::Node* hand = Harness::findByName("tutorialHand");
        if (c.then == Then::CannotPay) {
            EXPECT_TRUE(showing("dayButton")) << "a shop that cannot pay goes on";
            EXPECT_FALSE(showing(hand));
        } else {
            EXPECT_FALSE(showing("dayButton")) << "the night waits for the warmer";
            auto* row = named<NMVItem>(named("panel_UPGRADES"), "ZuzuzWarmer");
            ASSERT_NE(row, nullptr);
            ASSERT_TRUE(showing(row)) << "the upgrades open on the warmer";
            ASSERT_TRUE(showing(hand)) << "a hand shows where the warmer is";
            EXPECT_TRUE(test_support::worldBox(row->getBuyButton())
                            .containsPoint(hand->getParent()->convertToWorldSpace(hand->getPosition())))
                << "the hand points at the warmer's buy button";
        }
        if (c.then == Then::Buys) {
            input().tapNode(named<NMVItem>(named("panel_UPGRADES"), "ZuzuzWarmer")->getBuyButton());
            step(0.5f);
            engine::Node* card = named("purchasePreview");
            ASSERT_NE(card, nullptr) << "the warmer's purchase card";
            engine::Node* pay = named(card, "priceButton");
            ASSERT_TRUE(showing(pay));
            input().tapNode(pay);
            step(1.5f);
            EXPECT_TRUE(upgrades.has("ZuzuzWarmer"));
            EXPECT_EQ(profile()->getFunds(), c.funds - price);
            EXPECT_EQ(Harness::findByName("tutorialHand"), nullptr) << "the hand leaves with the purchase";
        } else if (c.then == Then::SpendsElsewhere) {
            fundsChangeTo(price - 1);
            step(1.5f);
            EXPECT_EQ(Harness::findByName("tutorialHand"), nullptr);
        }
        ASSERT_TRUE(showing("dayButton")) << "Next Day shows";
        ASSERT_TRUE(click("dayButton"));
        step(2.5f);
        ASSERT_NE(Harness::findByName("news"), nullptr) << "on to the morning's news";
        EXPECT_TRUE(upgrades.has("ZuzuzWarmer")) << "the warmer is the shop's by the morning";
    }
}

TEST_F(NightDayButton, EventIconsWaitForTheEventButtonsAndSkipBankruptOrSoldShops) {
    turnOn({"STEAM_1_RECURRING_EVENT"});
    const struct {
        const char* name;
        uint32_t nextDay;
        int32_t funds;
        bool sold;
        bool icon;
    } cases[] = {
        {"day 3", 3, 500, false, true},
        {"day 2", 2, 500, false, false},
        {"bankrupt", 3, -1, false, false},
        {"sold", 3, 500, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::resetLogOnce();
        endDayOn(c.nextDay, 500);
        profile()->setFunds(c.funds);
        profile()->setPizzeriaSold(c.sold);
        openNight(DayReceipt(), 2);
        // The time attack's icon waits under the menu button, hidden until the receipt's reveal ends.
        engine::Node* icon = Harness::findByName(Harness::runningScene(), "recurringEventIcon");
        EXPECT_EQ(icon != nullptr, c.icon);
        if (icon) {
            EXPECT_FALSE(icon->isVisible()) << "no icon yet";
        }
        EXPECT_FALSE(anySpriteOf(Harness::runningScene(), frame("ui/summer_event_icon")));
        EXPECT_FALSE(frame("ui/recurring_event_icon")->isPlaceholder());
        EXPECT_FALSE(frame("ui/summer_event_icon")->isPlaceholder());
    }
}

}  // namespace
