#include "game/events/TimeAttackSessionRun.h"

#include <cmath>

TimeAttackSessionRun::TimeAttackSessionRun(const TimeAttackLevel& level, size_t visitCount)
    : level_(level), visitCount_(visitCount) {
    // The row numbers its customers from 1; each customer stands for one visit.
    for (int32_t number : level.entries) customers_.push_back({number - 1});
    remaining_ = customers_.size();
}

int TimeAttackSessionRun::startNextCustomer() {
    if (!hasMoreCustomers()) return -1;
    const int position = TimeAttackScoring::visitPositionFor(customers_[started_], visitCount_);
    ++started_;
    return position;
}

float TimeAttackSessionRun::scoreCustomer(bool served, float patience, float rating) {
    const float points = TimeAttackScoring::customerPoints(served, patience, rating);
    // Points are whole hundredths already: the sum is kept in hundredths, so no float drift cuts it short.
    scoreHundredths_ += static_cast<int64_t>(std::llround(double(points) * 100.0));
    if (remaining_ > 0) --remaining_;
    return points;
}

void TimeAttackSessionRun::skipCustomer() {
    if (remaining_ > 0) --remaining_;
}

std::string TimeAttackSessionRun::customersText() const {
    return std::to_string(customers_.size() - remaining_) + " / " + std::to_string(customers_.size());
}

bool TimeAttackSessionRun::finish() {
    if (finished_ || hasMoreCustomers()) return false;
    finished_ = true;
    return true;
}
