// The title's time-attack button: while the event runs it opens the event window with today's session; in the
// day after the event's end it opens the boards alone, without a session to start.
#include <gtest/gtest.h>

#include <string>

#include "TitleTestSupport.h"
#include "core/CalendarDates.h"
#include "engine/base/Value.h"
#include "events/RecurringEventPopup.h"
#include "support/FakeConfigServer.h"
#include "ui/ChapterButton.h"

namespace {

using engine::testing::Harness;

class TitleTimeAttackTest : public title_test::TitleTest {
protected:
    // The time attack on the UTC calendar from `startDaysAgo` days ago to `endDaysAhead` days ahead.
    void switchOn(int startDaysAgo, int endDaysAhead) {
        constexpr int64_t kDay = 86400;
        engine::ValueMap values;
        values["STEAM_1_RECURRING_EVENT_ENABLED"] = engine::Value(true);
        values["STEAM_1_RECURRING_EVENT_START_DATE"] = engine::Value(formatMonthDayUtc(now_ - startDaysAgo * kDay));
        values["STEAM_1_RECURRING_EVENT_END_DATE"] = engine::Value(formatMonthDayUtc(now_ + endDaysAhead * kDay));
        answerRemoteConfigWith(values);
        setServerClockOffset(0);
    }
    RecurringEventPopup* pressTimeAttack() {
        auto* button = dynamic_cast<ChapterButton*>(Harness::findByName("timeAttack"));
        if (!button) return nullptr;
        button->performClick();
        stepFrames(2);
        return dynamic_cast<RecurringEventPopup*>(Harness::findByName(RecurringEventPopup::kName));
    }
};

TEST_F(TitleTimeAttackTest, WhileTheEventRunsTheButtonOpensTheWindowWithTodaysSession) {
    switchOn(1, 10);
    makeReturningPlayer(5);
    ASSERT_NE(openTitle(), nullptr);
    RecurringEventPopup* popup = pressTimeAttack();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(Harness::findByName(popup, "mainPage"), nullptr);
    EXPECT_NE(Harness::findByName(popup, "play"), nullptr);
    EXPECT_EQ(popup->getSessionIndex(), 1) << "the event's second day plays session 2";
}

TEST_F(TitleTimeAttackTest, TheDayAfterTheEndShowsTheBoardsAlone) {
    switchOn(14, 0);
    makeReturningPlayer(5);
    ASSERT_NE(openTitle(), nullptr);
    RecurringEventPopup* popup = pressTimeAttack();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Harness::findByName(popup, "mainPage"), nullptr);
    EXPECT_EQ(Harness::findByName(popup, "play"), nullptr);
    engine::Node* boards = Harness::findByName(popup, "leaderboardPage");
    ASSERT_NE(boards, nullptr);
    EXPECT_TRUE(boards->isVisible());
}

}  // namespace
