#pragma once
// What the counter's day has counted so far: the customers gone and served, every judged pizza's score, whether
// everyone left happy, the refusal the player may still make and the pause it buys, and the recipe book's count
// of the pizzas made. The counter keeps one per day; the day's end books it into the profile and the boards.
#include <vector>

#include "core/MadePizzaEntry.h"
#include "game/ZuzuzOrder.h"

struct CounterDayTally {
    // Customers who walked out, and orders served.
    int customersGone = 0;
    int ordersFinished = 0;
    // The score of every pizza judged today.
    std::vector<float> ratings;
    bool allCustomersHappy = true;
    // The history of pizzas made, read from the profile when the day begins and written back when it ends.
    std::vector<MadePizzaEntry> madePizzas;
    // The first order of the first day is guided; the first customer to leave ends the guidance.
    bool firstOrderHints = true;
    // The Valentine visit's answer was given with its ready-made order; the day's later judging knows it.
    bool valentineAnswerGiven = false;

    // The player turns an order down: one refusal fewer, and the next customer keeps away a little longer.
    void refuse();
    bool canRefuse() const { return refusalsLeft_ > 0; }
    bool refusedLastOrder() const { return refusedLastOrder_; }
    // A customer has walked out: the extra seconds before the next one comes (after a refusal, once).
    float takeArrivalDelay();

    // The recipe book counts the pizzas of an order paid in full, one line per pizza code (any slicing), the
    // toppings written with `codeOf`.
    void countMadePizzas(const std::vector<ZuzuzOrder>& orders, const ZuzuzOrder::ToppingCodeOf& codeOf);
    // How many of the day's ratings count for "Best Day Pizzas": those of 90 or more.
    int bestDayPizzas() const { return countBestDayPizzas(ratings); }
    static int countBestDayPizzas(const std::vector<float>& ratings);

private:
    int refusalsLeft_ = 1;
    bool refusedLastOrder_ = false;
};
