// The Next Day button and bankruptcy: "Next Day" from funds of 0, "Bankrupt" on its red frames from -1, a
// funds change through the night putting it right again, screens without a played day leaving it alone, the
// out-of-funds prompt naming the day that its only button, the red "Restart", replays; and the event icons
// that wait for the event buttons.
#include <gtest/gtest.h>

#include "core/LanguageUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Scale9Sprite.h"
#include "night_shop/NightShopFixture.h"
#include "support/CapturedLog.h"
#include "ui/AdvButton.h"
#include "ui/PromptLayer.h"

namespace {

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
        NightLayer* night = nightAfterDay(4, c.funds);
        ASSERT_NE(night->dayButton, nullptr);
        EXPECT_EQ(caption(night->dayButton), c.caption);
        EXPECT_EQ(night->dayButton->getRendererNormal()->getSpriteFrame(), frame(c.normal));
        EXPECT_FALSE(frame(c.normal)->isPlaceholder());

        night->onReceiptContinueTouched();
        if (c.funds < 0) {
            EXPECT_NE(bankruptPrompt(), nullptr) << "bankrupt from the receipt";
            continue;
        }
        night->onNextDayTouched();
        EXPECT_EQ(bankruptPrompt(), nullptr);
        step(2.5f);
        EXPECT_EQ(Harness::findByName("night"), nullptr) << "on to the next day";
    }
}

TEST_F(NightDayButton, FundsChangedDuringTheNightTurnTheButtonBothWays) {
    NightLayer* night = nightAfterDay(4, 100);
    night->addFunds(-101);
    EXPECT_EQ(profile()->getFunds(), -1);
    EXPECT_EQ(caption(night->dayButton), "Bankrupt");
    night->onNextDayTouched();
    ASSERT_NE(bankruptPrompt(), nullptr) << "Next Day opens the prompt instead of the next day";
    bankruptPrompt()->removeFromParent();

    night->addFunds(1);
    EXPECT_EQ(caption(night->dayButton), "Next Day");
    EXPECT_EQ(night->dayButton->getRendererNormal()->getSpriteFrame(), frame("ui/nextday_green_normal"));
}

TEST_F(NightDayButton, AScreenWithoutAPlayedDayNeverChangesItsButton) {
    for (const int32_t flags : {3, 11, 19}) {
        SCOPED_TRACE(flags);
        NightLayer* night = openShop(6, 500);
        night->openFlags = flags;
        AdvButton* button = AdvButton::create("ui/nextday_green_normal", "ui/nextday_green_pressed", "");
        button->setTitle("Next Day", getFontName("en", true), 0.45f, engine::Color4B::WHITE, engine::Color4B::WHITE);
        night->addChild(button);
        night->dayButton = button;
        night->addFunds(-600);
        night->updateNextDayButton(-100);
        EXPECT_EQ(caption(button), "Next Day");
        EXPECT_EQ(button->getRendererNormal()->getSpriteFrame(), frame("ui/nextday_green_normal"));
    }
}

TEST_F(NightDayButton, ThePromptNamesTheDayPlayedAndItsRedRestartReplaysIt) {
    NightLayer* night = nightAfterDay(6, -250);  // night 5
    night->showBankruptPrompt();
    night->showBankruptPrompt();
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
    NightLayer* night = nightAfterDay(6, -250);
    night->showBankruptPrompt();
    ASSERT_NE(bankruptPrompt(), nullptr);
    bankruptPrompt()->getCloseButton()->performClick();
    step(1.0f);
    EXPECT_EQ(bankruptPrompt(), nullptr);
    EXPECT_EQ(profile()->getDay(), 6u);
    EXPECT_NE(Harness::findByName("night"), nullptr);
}

TEST_F(NightDayButton, EventIconsWaitForTheEventButtonsAndSkipBankruptOrSoldShops) {
    turnOn({"STEAM_1_RECURRING_EVENT"});
    const struct {
        const char* name;
        uint32_t nextDay;
        int32_t funds;
        bool sold;
        bool logged;
    } cases[] = {
        {"day 3", 3, 500, false, true},
        {"day 2", 2, 500, false, false},
        {"bankrupt", 3, -1, false, false},
        {"sold", 3, 500, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::resetLogOnce();
        test_support::CapturedLog log;
        log.start();
        endDayOn(c.nextDay, 500);
        profile()->setFunds(c.funds);
        profile()->setPizzeriaSold(c.sold);
        NightLayer* night = openNight(DayReceipt(), 2);
        log.stop();
        EXPECT_EQ(log.contains("recurring event's icon"), c.logged);
        EXPECT_EQ(night->eventIcon, nullptr);
        EXPECT_FALSE(frame("ui/recurring_event_icon")->isPlaceholder());
        EXPECT_FALSE(frame("ui/summer_event_icon")->isPlaceholder());
    }
}

}  // namespace
