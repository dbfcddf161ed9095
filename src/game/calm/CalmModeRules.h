#pragma once
// The rules of the calm mode that need no scene: what a served order is worth, what a new best is, which of
// the four dating couples an order helps, and where the endless sun stands. The calm counter
// (ZenCounterLayer) asks them after every order and every frame; they touch neither the profile nor a scene,
// so they are tested with tables of cases.
#include <cstdint>
#include <string>
#include <vector>

#include "game/orders/RatingEntry.h"

class CSVManager;
class GameManager;

class CalmModeRules {
public:
    // An order averaging below this earns nothing; from it on, its whole average.
    static constexpr float kPassingAverage = 60.0f;
    // A pizza from this score on counts one more "Superb Pizzas" step.
    static constexpr float kSuperbPizza = 90.0f;
    // The four couples' orders set one bit each; all four make 15.
    static constexpr int32_t kAllDaters = 15;
    // Once chapter 2 has begun a tenth of the complaints go unsaid.
    static constexpr int kUnsaidComplaintPercent = 10;

    // The lowest scores of the "Average", "OK" and "Good" bands of the score table.
    struct Floors {
        float average = 0;
        float ok = 0;
        float good = 0;
        static Floors fromTable(const CSVManager& tables);
    };

    // What one served order is worth.
    struct OrderScore {
        float average = 0;
        int32_t points = 0;
        int32_t pizzas = 0;          // the results judged
        int32_t superbPizzas = 0;    // pizzas at kSuperbPizza or more
        int32_t goodDeliveries = 0;  // for a delivery-app visit: pizzas at the "Good" floor or more
        int32_t badDeliveries = 0;   // ... and below the "Average" floor
        // The complaint the customer is handed ("" for none).
        std::string reactionText;
    };

    // The order's results judged: the average of the pizzas' scores (the visit's fixed score, when it has one
    // of 0 or more, instead), its points, the counts above and the complaint, said only below the "Average"
    // floor and, once chapter 2 has begun, dropped one time in ten (a draw from the shared generator); the
    // complaint in the words of `catalogue`'s customer reactions.
    static OrderScore scoreOrder(const GameManager& catalogue, const std::vector<RatingEntry>& results,
                                 float fixedScore, bool delivery, bool chapter2Started, const Floors& floors);
    // 0 below kPassingAverage, else the average's whole part.
    static int32_t pointsFor(float average);
    // A score total is a new best only when it passes the stored one.
    static bool isNewBest(int32_t total, int32_t best) { return total > best; }
    // The couples' flags after serving order `orderNumber`: the couple's bit set while not all four are.
    static int32_t datersFlagsAfter(int32_t flags, int32_t orderNumber);

    // The sun of the endless day: it sinks from full to empty over one cycle and climbs back over the next.
    struct Sun {
        float light = 1.0f;    // 1 full day, 0 night
        bool reversed = true;  // the meter runs backwards while the sun sinks
    };
    static Sun sunAt(float elapsed, float cycleLength);
};
