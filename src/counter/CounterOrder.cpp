/*
 * Answers two questions from the visit alone: its table number (order id 100007 gives 7, 99999
 * gives -1) and its ready-made results, none when it has no orders.
 */
#include "counter/CounterOrder.h"

int CounterOrder::visitNumber() const {
    return visit.orderId >= kVisitNumberOffset ? visit.orderId - kVisitNumberOffset : -1;
}

std::vector<RatingEntry> CounterOrder::readyMadeResults() const {
    std::vector<RatingEntry> results(visit.orders.size());
    for (RatingEntry& result : results) {
        result.orderCount = static_cast<int>(visit.orders.size());
        result.extraTip = 1;
    }
    return results;
}
