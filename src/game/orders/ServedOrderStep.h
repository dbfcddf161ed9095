#pragma once
// What serving an order books besides the customer's line: the event tasks, the daily quests, the achievement
// statistics, the day's statistics, the pizzas-made total, the dating couples' flags and a character's revenue
// goal. Every counter hands over the same record once its judging is done; the effects a counter does not have
// (the calm counter runs no daily quests and no day statistics) are switched off in its `Effects`. The money of
// the order (the settlement and the tip) is the ledger's and stays with the counter, which shows it.
#include <cstdint>

class ServedOrderStep {
public:
    // The served order, as judged.
    struct Served {
        int pizzas = 0;             // the results handed over
        float score = 0;            // the order's score, 0 to 100
        int tip = 0;                // the order's tip before the price factor
        int basePrice = 0;          // the order's price before the price factor
        int datersBit = 0;          // 1 to 4 for a dating couple's visit, else 0
        bool okAndPatient = false;  // a score of "OK" or better with at least 0.7 of the patience left
        bool happy = false;         // the customer left happy
        bool perfect = false;       // a score in the "Perfect" band
    };
    // Which of the effects the counter has.
    struct Effects {
        bool dailyQuests = true;
        bool dayStatistics = true;
        bool revenueGoal = true;   // a character waiting for the shop's revenue counts this order
        bool datersSaved = false;  // the couples' flags go to the saved profile too
    };
    // Every daters bit set together earns the achievement.
    static constexpr uint32_t kAllDaters = 15;

    static void book(const Served& served, const Effects& effects);
};
