#pragma once
// The running day's accounts: what came in, what went out, and the supplies used per topping. The game-state
// manager holds one and replaces it with a fresh one when a counter day starts; the counter books into it and
// the night scene shows it. Amounts are money in hundredths. Only the record is here: the bookings and the
// totals belong to the night menu's work.
#include <cstdint>
#include <map>

struct DayReceipt {
    int32_t revenue = 0;
    int32_t otherIncome = 0;
    int32_t tips = 0;
    int32_t theftLoss = 0;
    int32_t infestationFine = 0;
    int32_t investments = 0;
    int32_t salaries = 0;
    int32_t refunds = 0;
    int32_t customersServed = 0;
    bool infestationDay = false;
    bool breakinDay = false;
    std::map<int32_t, int32_t> supplyCosts;  // topping id -> supply cost of the day
    int32_t rent = 0;
};
