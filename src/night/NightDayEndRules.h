#pragma once
// What a day's end settles that needs no scene: the daily quests the day's receipt earns a step in (their
// targets follow the chapter), the difficulty's step after a poor or a very good day, and the funnel points
// the first nights report. The night scene applies these when it opens at a day's end; the tests check them
// as tables.
#include <cstdint>
#include <vector>

#include "core/DayReceipt.h"

class NightDayEndRules {
public:
    // The daily-quest kinds a day's end pays.
    static constexpr int32_t kQuestDayProfit = 24;
    static constexpr int32_t kQuestDayCustomer = 25;
    static constexpr int32_t kQuestDayRefund = 26;

    // The regular daily quest of that kind (its first row), 0 when the table has none.
    static int32_t questIdForType(int32_t questType);
    // The quest's target in the current chapter: its per-chapter targets, the last one past their end; 0 for
    // an unknown quest or one without targets.
    static int32_t questTargetForChapter(int32_t questId);
    // The daily-quest kinds the day earns a step in: its profit and its customers at the chapter's targets,
    // and a day without refunds.
    static std::vector<int32_t> questsEarned(const DayReceipt& receipt);
    // The difficulty's change after the day before `night`: from night 8 on a poor day lowers it and a very
    // good one raises it; 0 otherwise.
    static int32_t difficultyStep(int32_t night, int32_t dayTotal);
    // Funnel points of the first nights: at the receipt's end, on leaving the receipt and on leaving the night;
    // -1 for none.
    static int32_t receiptDoneFunnelPoint(int32_t night);
    static int32_t leaveReceiptFunnelPoint(int32_t night);
    static int32_t leaveNightFunnelPoint(int32_t night);
};
