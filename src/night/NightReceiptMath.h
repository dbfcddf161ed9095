#pragma once
// The day's profit as the night reads it off the receipt.
// stand-in: DayReceipt::getTotal and getSuppliesTotal replace these once the accounts record has them.
#include <cstdint>

#include "core/DayReceipt.h"

namespace night_receipt {

inline int32_t suppliesTotal(const DayReceipt& receipt) {
    int32_t sum = 0;
    for (const auto& [topping, cost] : receipt.supplyCosts) sum += cost;
    return sum;
}

inline int32_t total(const DayReceipt& receipt) {
    return receipt.revenue + receipt.otherIncome + receipt.tips -
           (receipt.theftLoss + receipt.infestationFine + receipt.investments + receipt.salaries + receipt.refunds +
            suppliesTotal(receipt) + receipt.rent);
}

}  // namespace night_receipt
