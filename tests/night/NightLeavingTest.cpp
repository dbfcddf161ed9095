// Leaving the night: on from the receipt or into bankruptcy, Next Day (held on night 1 until pepperoni is
// bought), a story chapter's start through the title, Restart Day from the day's snapshot, and what each way
// out does with a provisional session still open.
#include <gtest/gtest.h>

#include "core/SharedConstants.h"
#include "core/StorePlatform.h"
#include "engine/services/Director.h"
#include "night/NightTestSupport.h"
#include "platform/StoreClient.h"
#include "platform/StoreUserStats.h"
#include "ui/PromptLayer.h"
#include "core/PlayerProfile.h"
#include "game/toppings/PlayerToppings.h"

namespace {

using night_test::Harness;

class NightLeaving : public night_test::NightTest {
protected:
    // After the fade (1 s) the next scene is built.
    void waitForTheNextScene() { step(2.5f); }
    // Looks the node up by name in the scene now running, so it turns false only once the fade has
    // replaced the night.
    static bool nightIsOn() { return Harness::findByName("night") != nullptr; }
};

TEST_F(NightLeaving, FundsOfZeroGoOnAndMinusOneIsBankrupt) {
    for (const int32_t funds : {0, -1}) {
        SCOPED_TRACE(funds);
        endDayOn(3, 1000);
        openNight(DayReceipt(), 2);
        playReceipt();
        // Set after the receipt has played, so that nothing booked while opening the night shifts
        // the amount and Okay decides on exactly 0 or -1.
        profile()->setFunds(funds);
        ASSERT_TRUE(click("okayButton"));
        EXPECT_EQ(showing("menuFrame"), funds == 0);
        EXPECT_EQ(Harness::findByName("bankruptPrompt") != nullptr, funds < 0);
        if (funds == 0) {
            ASSERT_TRUE(click("dayButton"));
            waitForTheNextScene();
            EXPECT_FALSE(nightIsOn()) << "on to the next day";
        }
    }
}

// Day 2 on the profile means night 1 has just ended. The hold needs both pepperoni not yet bought
// and funds that can pay for it, hence the 100000.
TEST_F(NightLeaving, NextDayIsInertOnNightOneUntilPepperoniIsBought) {
    endDayOn(2, 100000);
    ASSERT_FALSE(PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance())
                     .isAvailable(NightLayer::PEPPERONI_ID));
    NightLayer* night = openNight(DayReceipt(), 2);
    EXPECT_TRUE(night->isToppingPurchaseRequired());
    playReceipt();
    EXPECT_FALSE(showing("tutorialHand")) << "the menu and its hand wait for the receipt to close";
    EXPECT_FALSE(showing("RESULTS"));
    ASSERT_TRUE(click("okayButton"));
    EXPECT_FALSE(showing("dayButton"));
    // click reports false when there is no such button to press, so the hold shows as a missing
    // button and not as a press without effect.
    EXPECT_FALSE(click("dayButton")) << "nothing to press";
    EXPECT_TRUE(showing("RESULTS"));
    EXPECT_TRUE(showing("tutorialHand"));
    // Waits as long as a real departure would take, so a scene change started by the click would
    // be noticed here.
    waitForTheNextScene();
    EXPECT_TRUE(nightIsOn());
}

// With funds of 0 the purchase is impossible, and holding the player for it would leave no way on
// to the next day.
TEST_F(NightLeaving, OneWhoCannotPayForPepperoniIsNotHeldOnNightOne) {
    endDayOn(2, 0);
    NightLayer* night = openNight(DayReceipt(), 2);
    EXPECT_FALSE(night->isToppingPurchaseRequired());
    playReceipt();
    ASSERT_TRUE(click("okayButton"));
    EXPECT_TRUE(showing("dayButton"));
}

// endDayOn(4, 2500) leaves the profile on day 4 with a provisional session open over day 3's
// start. Restarting drops that session, so the day goes from 4 back to 3 and the funds from -300
// to 2500.
TEST_F(NightLeaving, RestartBringsBackTheDayAndItsFunds) {
    endDayOn(4, 2500);
    profile()->setFunds(-300);  // the day went badly
    openNight(DayReceipt(), 2);
    playReceipt();
    ASSERT_TRUE(click("okayButton"));
    auto* prompt = dynamic_cast<PromptLayer*>(Harness::findByName("bankruptPrompt"));
    ASSERT_NE(prompt, nullptr);
    prompt->getDeclineButton()->performClick();  // the prompt's red "Restart"
    EXPECT_EQ(profile()->getDay(), 3u);
    EXPECT_EQ(profile()->getFunds(), 2500);
    EXPECT_FALSE(profile()->isInProvisionalSession());
    waitForTheNextScene();
    EXPECT_FALSE(nightIsOn()) << "the day is replayed from its news";
}

TEST_F(NightLeaving, RestartingTheFirstDayEarnsYouTriedAndLaterDaysDoNot) {
    initSteam();
    runSteamCallbacks();
    const std::string storeName = achievementNameMap().at("ACH_YOU_TRIED");
    platform::StoreUserStats& stats = platform::StoreClient::getInstance().userStats();
    // The order matters: an achievement stays unlocked once earned, so night 2, which must not
    // earn it, has to run before night 1, which does.
    for (const uint32_t nextDay : {3u, 2u}) {
        SCOPED_TRACE(nextDay);
        endDayOn(nextDay, 500);
        profile()->setFunds(-1);  // out of funds: the day can only be played again
        openNight(DayReceipt(), 2);
        playReceipt();
        ASSERT_TRUE(click("okayButton"));
        auto* prompt = dynamic_cast<PromptLayer*>(Harness::findByName("bankruptPrompt"));
        ASSERT_NE(prompt, nullptr);
        prompt->getDeclineButton()->performClick();
        // Starts as false so that a failed lookup counts as not earned.
        bool achieved = false;
        stats.getAchievement(storeName, achieved);
        EXPECT_EQ(achieved, nextDay == 2) << "night " << nextDay - 1;
        waitForTheNextScene();
    }
    shutdownSteam();
}

TEST_F(NightLeaving, AChapterStartGoesToTheTitleWithTheReminderForGrownUpsWithoutAnAccount) {
    struct Case {
        int32_t age;
        bool reminder;
    };
    // A game that has seen the title before: the title's repairs of old saves are behind it.
    for (const char* repaired : {"HAS_MIGRATED_TO_SHORTER_CHAPTER_1", "HAS_MIGRATED_TO_SHORTER_CHAPTER_2"})
        profile()->setBool(repaired, true, true);
    // The two ages sit on either side of the limit: 15 gets no reminder and 16 does.
    for (const Case c : {Case{15, false}, Case{16, true}}) {
        SCOPED_TRACE(c.age);
        // The extra 30 days outweigh the leap days that 365-day years leave out. For 16 that is
        // 5870 days back, past the sixteenth birthday but well short of the seventeenth. The LL
        // suffix keeps the product in 64 bits before the cast.
        profile()->setPlayerBirthDate(int32_t(night_test::kNightTestNoon - (c.age * 365 + 30) * 86400LL));
        ASSERT_EQ(profile()->getPlayerAge(), c.age);
        endDayOn(6, 5000);
        // The start day equals the profile's current day, 6, which is what sends Next Day to the
        // title.
        profile()->setChapter2StartedDay(6);  // the story's next chapter starts tomorrow
        openNight(DayReceipt(), 2);
        playReceipt();
        ASSERT_TRUE(click("okayButton"));
        ASSERT_TRUE(click("dayButton"));
        EXPECT_EQ(Harness::findByName("signUpReminder") != nullptr, c.reminder);
        // The reminder stands between the button and the title, so it is closed before waiting; at
        // 15 there is none and the block is skipped.
        if (auto* reminder = dynamic_cast<PopupView*>(Harness::findByName("signUpReminder")))
            reminder->getCloseButton()->performClick();
        waitForTheNextScene();
        EXPECT_NE(Harness::findByName("intro"), nullptr) << "the title";
    }
}

TEST_F(NightLeaving, NextDayCommitsASessionLeftOpenBelowTheRent) {
    endDayOn(5, 800);
    profile()->setFunds(650);  // the day's takings, still provisional
    // Without an open session to begin with, the check after Next Day would pass without proving
    // that anything was committed.
    ASSERT_TRUE(profile()->isInProvisionalSession());
    openNight(DayReceipt(), 2);
    playReceipt();
    ASSERT_TRUE(click("okayButton"));
    ASSERT_TRUE(click("dayButton"));
    EXPECT_FALSE(profile()->isInProvisionalSession());
    // Reads the saved values and not the live ones: 650 replaces the 800 the day began with, and
    // day 5 is stored with it.
    EXPECT_EQ(profile()->getSavedFunds(), 650) << "the day's end is kept";
    EXPECT_EQ(profile()->getSavedDay(), 5u);
}

// The counterpart of Next Day: from the same start of 800 and 650, quitting discards the session,
// so the funds return to 800 and the day from 5 to 4.
TEST_F(NightLeaving, QuittingFromEscapeDropsTheOpenSession) {
    endDayOn(5, 800);
    profile()->setFunds(650);
    openNight(DayReceipt(), 2);
    playReceipt();
    input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
    stepFrames(1);
    auto* prompt = dynamic_cast<PromptLayer*>(Harness::findByName("quitPrompt"));
    ASSERT_NE(prompt, nullptr);
    // "Quit" is the red (decline, left) button.
    ASSERT_NE(prompt->getDeclineButton(), nullptr);
    prompt->getDeclineButton()->performClick();
    stepFrames(1);
    EXPECT_FALSE(profile()->isInProvisionalSession());
    EXPECT_EQ(profile()->getFunds(), 800) << "the day's provisional takings are gone";
    EXPECT_EQ(profile()->getDay(), 4u);
    waitForTheNextScene();
    EXPECT_NE(Harness::findByName("intro"), nullptr);
}

}  // namespace
