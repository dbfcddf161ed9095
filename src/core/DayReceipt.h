#pragma once
// The running day's accounts: what the shop took in, what it paid out, the supplies used per topping and how
// many customers it served. The day's ledger (game/money/DayLedger) holds the running day's record, empties it
// when a counter day starts and is its only writer while the day runs; at day end a copy goes by value to the
// night scene, whose rent the ledger books on that copy. A plain value: copying copies every field.
// Expense fields hold positive amounts; the receipt shows them negated.
#include <cstdint>
#include <map>

struct DayReceipt {
    int32_t revenue = 0;      // money received for orders
    int32_t otherIncome = 0;  // gifts, rewards, exchanges, claimed quest money
    int32_t tips = 0;
    int32_t theftLoss = 0;  // taken by the break-in before the day
    int32_t infestationFine = 0;
    int32_t investments = 0;                 // invested through a character's offer
    int32_t salaries = 0;                    // nothing books it today; stays 0
    int32_t refunds = 0;                     // paid back to customers
    int32_t customersServed = 0;             // a count, not money: not part of the total
    bool infestationDay = false;             // the day started with an infestation
    bool breakinDay = false;                 // the day started after a break-in
    std::map<int32_t, int32_t> supplyCosts;  // topping id -> money spent on it today; the dough is id 30
    int32_t rent = 0;                        // the night's rent; only the night scene's copy books it

    // The sum of every supply entry (0 for none), saturated to the 32-bit range.
    int32_t getSuppliesTotal() const;
    // The day's profit: income less every expense, the supplies and the rent. Summed in 64 bits and saturated
    // to the 32-bit range, so a huge day cannot wrap round into a loss. May be negative; nothing clamps it.
    int32_t getTotal() const;
};
