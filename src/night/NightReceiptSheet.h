#pragma once
// The day's receipt as the night reads it out, without a scene: the account lines a day gives and their
// amounts (expenses shown below zero), the supplies breakdown (the dough, then each topping with a cost, by
// id), the total with a sold pizzeria's sale, the remark under it (a tip on the first sixteen days, the sale's
// remark for a sold pizzeria), and the pauses of the line-by-line reveal. The receipt paper draws a sheet;
// the tests check sheets and reveal timings as tables.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DayReceipt.h"

class NightReceiptSheet {
public:
    // Selling the pizzeria pays this much, shown on the receipt and added to its total.
    static constexpr int32_t kPizzeriaSale = 20000000;
    // The first revealed line shows this many seconds after the receipt opens.
    static constexpr float kRevealStart = 1.0f;
    // The remark follows the total's amount after this pause.
    static constexpr float kRemarkPause = 0.5f;

    struct Line {
        std::string key;    // "revenue" ... "supplies", "dough", "topping_<id>"
        std::string label;  // translated
        int32_t amount = 0;
    };

    // From revenue down to the supplies, in the paper's order; only the lines the day has.
    std::vector<Line> accounts;
    // The supplies breakdown: the dough (always), then every topping with a cost.
    std::vector<Line> breakdown;
    int32_t total = 0;
    // Translated, "" for none.
    std::string remark;

    // The sheet of a day's receipt, for a pizzeria sold or not, on game day `gameDay` (the tips' day).
    static NightReceiptSheet of(const DayReceipt& receipt, bool sold, int32_t gameDay);
    // The translated caption of an account line, "" for an unknown key.
    static std::string lineLabel(const std::string& key);

    // Seconds between revealed line `index` and the one before, for a reveal of `lineCount` lines; `index`
    // equal to `lineCount` is the pause before the total's amount.
    static float revealStep(int32_t lineCount, int32_t index);
    // When each part shows, counted from the receipt's start.
    struct Reveal {
        std::vector<float> lines;
        float totalAmount = 0.0f;
        float remark = 0.0f;
    };
    static Reveal revealTimes(int32_t lineCount);
};
