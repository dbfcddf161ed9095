// The night where chapter 1's festival ends: "Final Day" pays its gems once, then a grown-up without an
// account gets the reminder, and the night goes on to the title.
#include <gtest/gtest.h>

#include "night/NightTestSupport.h"
#include "ui/FestivalRewardPopup.h"
#include "ui/SignUpReminderPopup.h"

namespace {

using engine::testing::Harness;

class FinalDayTest : public night_test::NightTest {
protected:
    // A grown-up's night before chapter 2 starts, with chapter 1 at the festival's last day.
    void leaveTheLastNight() {
        profile()->setPlayerBirthDate(int32_t(night_test::kNightTestNoon - (30 * 365 + 30) * 86400LL));
        endDayOn(6, 5000);
        profile()->setChapter2StartedDay(6);
        profile()->setChapter1Progress(22);
        openNight(DayReceipt(), 2);
        playReceipt();
        ASSERT_TRUE(click("okayButton"));
        ASSERT_TRUE(click("dayButton"));
    }
};

TEST_F(FinalDayTest, TheRewardComesOnceBeforeTheReminder) {
    const int32_t gems = profile()->getGems();
    leaveTheLastNight();
    auto* reward = dynamic_cast<FestivalRewardPopup*>(Harness::findByName("festivalReward"));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(Harness::findByName("signUpReminder"), nullptr) << "the reminder waits for the reward";
    reward->getCollectButton()->performClick();
    EXPECT_EQ(profile()->getSavedGems(), gems + 10);
    auto* reminder = dynamic_cast<SignUpReminderPopup*>(Harness::findByName("signUpReminder"));
    ASSERT_NE(reminder, nullptr);
    reminder->getCloseButton()->performClick();
    step(2.5f);
    EXPECT_NE(Harness::findByName("intro"), nullptr) << "the title";

    leaveTheLastNight();
    EXPECT_EQ(Harness::findByName("festivalReward"), nullptr) << "paid once";
    EXPECT_NE(Harness::findByName("signUpReminder"), nullptr);
}

}  // namespace
