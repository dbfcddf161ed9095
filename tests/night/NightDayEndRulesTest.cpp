// What a day's end settles, without a scene: the daily quests' targets by chapter and the quests a day's
// receipt earns, the difficulty's step after a poor or a very good day, and the funnel points of the first
// nights.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "night/NightDayEndRules.h"
#include "night/NightTestSupport.h"

namespace {

using Rules = NightDayEndRules;

class DayEndRules : public night_test::NightRulesTest {};

TEST_F(DayEndRules, QuestTargetsFollowTheChapterAndStopAtTheLastOne) {
    // The id is checked first because an unknown id yields a target of 0, which would make the
    // comparisons below misleading.
    const int32_t id = Rules::questIdForType(Rules::kQuestDayCustomer);
    ASSERT_GT(id, 0);
    const std::vector<int32_t> targets = {6, 8, 10, 12, 14};  // the table's row
    EXPECT_EQ(Rules::questTargetForChapter(id), targets[0]);
    // Chapter progress selects the entry in the row: before this call the customer target is the
    // first one, 6, and progress 1 moves it to the second, 8.
    profile()->setChapter2Progress(1);
    EXPECT_EQ(Rules::questTargetForChapter(id), targets[1]);
    EXPECT_EQ(Rules::questTargetForChapter(987654), 0) << "an unknown quest";
    EXPECT_EQ(Rules::questTargetForChapter(Rules::questIdForType(Rules::kQuestDayRefund)), 0)
        << "one target, none by chapter";
}

TEST_F(DayEndRules, ADayEarnsTheQuestsWhoseTargetsItReaches) {
    const int32_t profit = Rules::questTargetForChapter(Rules::questIdForType(Rules::kQuestDayProfit));
    const int32_t customers = Rules::questTargetForChapter(Rules::questIdForType(Rules::kQuestDayCustomer));
    // Both targets must be above zero, or the case with no revenue and no customers would reach
    // them and earn more than the refund quest.
    ASSERT_GT(profit, 0);
    ASSERT_GT(customers, 0);
    const struct {
        const char* name;
        int32_t revenue, customers, refunds;
        // Compared as a whole vector, so the order counts as well: profit, customers, refunds.
        std::vector<int32_t> earned;
    } cases[] = {
        {"every target",
         profit,
         customers,
         0,
         {Rules::kQuestDayProfit, Rules::kQuestDayCustomer, Rules::kQuestDayRefund}},
        {"one short of each", profit - 1, customers - 1, 1, {}},
        {"only no refunds", 0, 0, 0, {Rules::kQuestDayRefund}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DayReceipt receipt;
        receipt.revenue = c.revenue;
        receipt.customersServed = c.customers;
        receipt.refunds = c.refunds;
        EXPECT_EQ(Rules::questsEarned(receipt), c.earned);
    }
}

// Both limits are exclusive: on night 8 a total of 499 gives -20, 500 and 2000 give 0, and 2001
// gives 10. Night 7 gives 0 for a total of 0 and of 5000 alike, and a loss of 100 on night 30
// costs the same 20 as 499 does.
TEST(DayEndRulesTable, TheDifficultyMovesAfterNightSevenOnlyOnPoorAndVeryGoodDays) {
    const struct {
        int32_t night, total, step;
    } cases[] = {{8, 499, -20}, {8, 500, 0}, {8, 2000, 0}, {8, 2001, 10}, {7, 0, 0}, {7, 5000, 0}, {30, -100, -20}};
    for (const auto& c : cases)
        EXPECT_EQ(Rules::difficultyStep(c.night, c.total), c.step) << "night " << c.night << " total " << c.total;
}

TEST(DayEndRulesTable, FunnelPointsOfTheFirstNights) {
    struct Case {
        int32_t night, receiptDone, leaveReceipt, leaveNight;
    };
    // -1 means that the moment has no funnel point: nights 5 and 6 have one only for leaving the
    // receipt, and night 8 has none.
    const Case cases[] = {{1, 22, 23, 25}, {2, 47, 48, 49}, {3, 53, 54, 55}, {4, 57, 58, 59},
                          {5, -1, 61, -1}, {6, -1, 63, -1}, {7, 65, 66, 67}, {8, -1, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.night);
        EXPECT_EQ(Rules::receiptDoneFunnelPoint(c.night), c.receiptDone);
        EXPECT_EQ(Rules::leaveReceiptFunnelPoint(c.night), c.leaveReceipt);
        EXPECT_EQ(Rules::leaveNightFunnelPoint(c.night), c.leaveNight);
    }
}

}  // namespace
