#include "counter/CounterOrder.h"

namespace counterorder_detail {
constexpr int kVisitNumberOffset = 100000;
}  // namespace counterorder_detail

int CounterOrder::visitNumber() const {
    namespace d = counterorder_detail;
    return visit.orderId >= d::kVisitNumberOffset ? visit.orderId - d::kVisitNumberOffset : -1;
}

std::vector<RatingEntry> CounterOrder::readyMadeResults() const {
    std::vector<RatingEntry> results(visit.orders.size());
    for (RatingEntry& result : results) {
        result.orderCount = static_cast<int>(visit.orders.size());
        result.extraTip = 1;
    }
    return results;
}
