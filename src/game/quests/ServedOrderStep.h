#pragma once
// What serving an order books besides the customer's line: the event tasks, the daily quests, the achievement
// statistics, the day's statistics, the pizzas-made total, the dating couples' flags and a character's revenue
// goal. Every counter (the shop's, the calm shop's, the food truck's, the castle's and the timed session's) hands
// over the same record once its judging is done, with the effects its kind of counter has (`Effects::shop()` and
// its siblings): the calm counter runs no daily quests and no day statistics, and the event sessions count only
// their pizzas. The money of the order (the settlement and the tip) is the ledger's and stays with the counter,
// which shows it.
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
        // The shop's own records of a served customer: the couples' flags, the served and happy event tasks,
        // the served-customers statistic and the pizzas-made total.
        bool customerRecords = true;
        bool pizzaTask = true;              // the event task that counts pizzas
        bool pizzaTaskOnlyInEvent = false;  // ... and only while the recurring event runs
        bool pizzaQuest = true;             // the daily quest that counts pizzas
        bool dailyQuests = true;            // the other daily quests: tips, customers, happy, perfect
        bool dayStatistics = true;
        bool revenueGoal = true;   // a character waiting for the shop's revenue counts this order
        bool datersSaved = false;  // the couples' flags go to the saved profile too

        // The day's counter: everything.
        static Effects shop() { return {}; }
        // The calm shop keeps no daily quests, day statistics or revenue goals; its couples are saved at once.
        static Effects calmShop();
        // The food truck and the castle night count the pizzas for the daily quest and nothing else.
        static Effects eventSession();
        // A timed session counts its pizzas for the daily quest, and for the recurring event while it runs.
        static Effects timedSession();
    };
    // Every daters bit set together earns the achievement.
    static constexpr uint32_t kAllDaters = 15;

    static void book(const Served& served, const Effects& effects);
};
