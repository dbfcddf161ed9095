#pragma once
// The result of judging a pizza against one ordered pizza: a penalty from 0 (perfect) to 100 and the lines
// that explain it. The counter turns it into the customer's score (100 - penalty + the order's bonus, at most
// 100) and picks the customer's comments by the lines' aspects. Plain values, copied freely.
#include <algorithm>
#include <string>
#include <vector>

struct RatingLine {
    // What a line is.
    enum Kind {
        kAmount = 1,
        kDistribution = 2,
        kSlicing = 3,
        kUnrequested = 6,
        kSeparation = 7,
        kToppingOverall = 8,
        kToppingsAverage = 9,
        kTotal = 10,
        kBooster = 11,
        kFinalTotal = 12,
        kPenalty = 13,
    };
    // What the customer may comment on.
    enum Aspect {
        kAspectDistribution = 0,
        kAspectAmount = 1,
        kAspectUnrequested = 2,
        kAspectHalves = 3,
        kAspectUnevenCuts = 4,
        kAspectNotCut = 5,
        kAspectCutCount = 6,
        kAspectNotWellDone = 7,
        kAspectWantedWheat = 8,
        kAspectWantedRegular = 9,
        kAspectOvercooked = 10,
        kAspectNotFrozen = 11,
        kAspectNone = 12,
    };

    float value = 0;  // the demerit; penalty lines carry 100, 110, 120 or 200 and count only above 100
    int kind = 0;
    int aspect = kAspectNone;
    std::string label;
    int toppingId = 30;
    bool wrongHalf = false;  // a half that got fewer than half of its spots covered
    int level = 0;           // 0 detail, 1 per topping, 2 average, 3 totals and penalties, 4 final
};

struct RatingEntry {
    float penalty = 0;
    int missing = 0;     // set by the kitchen on an order that got no pizza
    int orderCount = 0;  // set by the kitchen
    int bonus = 0;       // the order's bonus points
    int extraTip = 0;    // tip points beyond the score: a ready-made order brings one per pizza
    std::string orderCodes;
    std::string zuzuzCodes;
    std::vector<RatingLine> lines;

    // The customer's score of the pizza: 100 less the penalty plus the order's bonus, at most 100.
    float score() const { return std::min(100.0f - penalty + float(bonus), 100.0f); }
    // The first line of that kind and topping, or null.
    const RatingLine* findLine(int kind, int toppingId = -1) const {
        for (const RatingLine& line : lines)
            if (line.kind == kind && (toppingId < 0 || line.toppingId == toppingId)) return &line;
        return nullptr;
    }
};
