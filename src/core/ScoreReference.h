#pragma once
// One row of "scoreReference.csv", kept under its score (0-100): how much of the price a customer pays for
// a pizza of that score, the tip, and the band the score falls in ("Bad", "Average", "OK", "Good",
// "Great", "Perfect").
#include <cstdint>
#include <string>

struct ScoreReference {
    int32_t penaltyPercent = 0;  // the customer pays (100 - penalty) percent
    int32_t tipBasePercent = 0;
    int32_t tipRandomRange = 0;  // a draw from 0 to this, both ends included, adds to the tip
    std::string band;
};
