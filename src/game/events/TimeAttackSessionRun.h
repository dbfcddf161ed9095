#pragma once
// The running count of one timed session at the counter, without the scene: which customer comes next (and
// which of the session's visits it stands for), how many are still to be scored, the score, and whether the
// session has ended. The session scene asks it at every step, so the rules that keep a session from ending
// twice or seating a customer who never leaves are tested here.
//
// A customer list that names no visit (empty, negative or past the visits) still counts as one of the
// session's customers: it is skipped with 0 points and the next one follows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/TimeAttackLevel.h"
#include "game/events/TimeAttackScoring.h"

class TimeAttackSessionRun {
public:
    // The session's row and the number of visits its customer numbers may name.
    TimeAttackSessionRun(const TimeAttackLevel& level, size_t visitCount);

    // The visit position of the next customer (-1 for a list that names none), and one more customer started.
    int startNextCustomer();
    // Whether another customer list is left to start.
    bool hasMoreCustomers() const { return started_ < customers_.size(); }
    size_t customersStarted() const { return started_; }
    size_t customerCount() const { return customers_.size(); }
    size_t customersRemaining() const { return remaining_; }

    // The leaving customer's points (0 unserved) join the score; one customer fewer remains. Returns the points.
    float scoreCustomer(bool served, float patience, float rating);
    // A customer that never came (its list names no visit): no points, one fewer remains.
    void skipCustomer();
    float score() const { return float(double(scoreHundredths_) / 100.0); }
    TimeAttackScoring::Medal medal() const { return TimeAttackScoring::medalFor(score(), level_); }
    // "served / all", as the HUD's customers panel reads.
    std::string customersText() const;

    // True exactly once, when the last customer has been started and the session may end.
    bool finish();
    bool isFinished() const { return finished_; }

    // The amount the session's end adds to the event's session task: one finished session.
    static constexpr int32_t kFinishedSessionTaskAmount = 1;

private:
    TimeAttackLevel level_;
    std::vector<std::vector<int32_t>> customers_;
    size_t visitCount_ = 0;
    size_t started_ = 0;
    size_t remaining_ = 0;
    int64_t scoreHundredths_ = 0;
    bool finished_ = false;
};
